#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

class TypeRegistry;

/// One live particle, as the buffer read and write calls see it.
struct Particle {
  /// Local or world position, by the system's simulation space.
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  Color startColor{1.0f};
  float startSize = 1.0f;
  /// Seconds left; a particle written back with 0 or less dies at the next step.
  float remainingLifetime = 1.0f;
  float startLifetime = 1.0f;
  std::uint32_t randomSeed = 0;
};

/// Where particle positions live.
enum class ParticleSimulationSpace { Local, World };
/// Where new particles start: a point, inside a sphere, or inside a circle in the XY plane; they fly
/// outward from the centre (from a point: in a random direction).
enum class ParticleShape { Point, Sphere, Circle };

/// A CPU particle system drawn as camera-facing quads in its own mesh. Simulated once a frame in
/// the Animation phase with the scaled frame time, while its object is active and it is enabled.
class ParticleSystem : public MeshRenderer {
 public:
  // Scene data (registered fields), settable directly or through the setters below.
  bool playOnAwake = true;
  bool looping = true;
  /// Seconds of one emission cycle; a system that does not loop stops emitting after it.
  float duration = 5.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor{1.0f};
  /// Multiplies the particle gravity (SetGravity, default (0, -9.81, 0)).
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  bool emissionEnabled = true;
  /// Particles per second while playing.
  float rateOverTime = 10.0f;
  /// Particles per world unit the system's object moves while playing.
  float rateOverDistance = 0.0f;
  ParticleShape shape = ParticleShape::Sphere;
  float shapeRadius = 1.0f;
  /// Fixed seed of the system's random numbers; 0 takes one from the object's identity.
  int randomSeed = 0;

  ParticleSystem();
  ~ParticleSystem() override;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  /// Starts (or resumes) emitting and simulating.
  void Play();
  /// Stops emitting; live particles run out their lives unless `clear`.
  void Stop(bool clear = false);
  /// Freezes the simulation; Play resumes.
  void Pause();
  /// Removes every live particle.
  void Clear();
  /// Emits `count` particles at once (also while stopped), up to the maximum count.
  void Emit(int count);

  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isPaused() const { return paused_; }
  /// Playing and still producing (not stopped, cycle not over).
  [[nodiscard]] bool isEmitting() const { return playing_ && emitting_; }
  [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  [[nodiscard]] float time() const { return time_; }

  void SetEmissionEnabled(bool on) { emissionEnabled = on; }
  void SetRateOverTime(float r) { rateOverTime = r < 0 ? 0 : r; }
  void SetRateOverDistance(float r) { rateOverDistance = r < 0 ? 0 : r; }
  void SetStartSize(float s) { startSize = s; }
  void SetStartColor(const Color& c) { startColor = c; }
  void SetStartLifetime(float s) { startLifetime = s; }
  void SetStartSpeed(float s) { startSpeed = s; }
  void SetMaxParticles(int n);
  void SetShapeRadius(float r) { shapeRadius = r < 0 ? 0 : r; }
  void SetGravityModifier(float g) { gravityModifier = g; }
  void SetSimulationSpace(ParticleSimulationSpace s);

  /// Copies the live particles into `buffer` (grown when shorter, never shrunk) and returns their
  /// number; the buffer can be kept and reused every frame.
  int GetParticles(std::vector<Particle>& buffer) const;
  /// Makes the first `count` entries of `buffer` the live particles (clamped to the buffer and the
  /// maximum count); the mesh follows at once.
  void SetParticles(const std::vector<Particle>& buffer, int count);

  /// The material's "_MainTex", or a soft round dot when it has none (so particles are not squares).
  [[nodiscard]] std::shared_ptr<Texture> drawTexture() const override;
  /// The soft round dot drawn by default (32x32, white, alpha falling off to the edge).
  [[nodiscard]] static const std::shared_ptr<Texture>& DefaultTexture();

  /// Moves the simulation on by `dt` seconds (the frame loop calls it; tests may too).
  void Simulate(float dt);
  /// Steps every active, enabled system (the frame hook).
  static void SimulateAll(float dt);
  /// Gravity that gravityModifier scales (world units per second squared).
  static void SetGravity(const Vector3& g);
  [[nodiscard]] static Vector3 gravity();

  static void Register(TypeRegistry& reg);

 private:
  void Spawn(int count);
  void RebuildMesh();
  [[nodiscard]] float Random01();

  std::vector<Particle> particles_;
  std::mt19937 random_;
  float time_ = 0;
  double emitAccumulator_ = 0;
  Vector3 lastPosition_{0.0f};
  bool hasLastPosition_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool autoPlayed_ = false;
  int registryIndex_ = -1;
};

}  // namespace engine
