#pragma once
#include <array>
#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class WheelCollider;
class ParticleSystem;
}  // namespace engine

namespace qor {

class CarController;

/// The buggy's engine loop. Only the human buggy drives its "RPM" and "Pitch" and changes gears;
/// computer buggies (the enemy path) keep the values they start with.
class CarAudio : public engine::Component {
 public:
  static inline const std::string kEnemyPath = "event:/VEHICLE/Dunebuggy/BuggyEnemies";
  std::string car_engine_path = kEnemyPath;
  float RPM = 0;
  bool m_StartedSound = false;
  bool isPlayer = true;
  float pitch = 0;
  int marcia = 1;
  int marciaCount = 6;
  std::array<float, 7> MarciaMaxSpeeds{22, 50, 65, 70, 73, 75, 88};
  bool useGear = true;

  void StopSound() { m_StartedSound = false; }
  /// One frame of the engine sound (separate so tests can feed speeds).
  void Step(float dt, float speedMph, float bodySpeed, float accel, bool flying);
  [[nodiscard]] engine::EventInstance& engineEvent() { return audio_engine_event; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::EventInstance audio_engine_event;
  engine::Ref<CarController> m_CarController;
};

/// The horn car's engine loop (the highway chase): the same "RPM" and "Pitch" as the buggy's for the
/// human car, but it has no gearbox to step through.
class HornsCarAudio : public CarAudio {
 public:
  HornsCarAudio() { useGear = false; }
  static void Register(engine::TypeRegistry& reg);
};

/// One wheel's skid loop (parameter "Intensity") and tyre smoke; the car physics drives them.
class WheelEffects : public engine::Component {
 public:
  std::string car_skid_path = "event:/VEHICLE/Dunebuggy/SkidLOOP";
  bool PlayingAudio = false;

  void PlayAudio();
  void StopAudio();
  void UpdateSkidIntensity(float value);
  void EmitTyreSmoke() {}
  void EndSkidTrail() {}

  void Start() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::EventInstance audio_skid_event;
  engine::Ref<engine::WheelCollider> m_WheelCollider;
  engine::Ref<engine::ParticleSystem> skidParticles;
};

}  // namespace qor
