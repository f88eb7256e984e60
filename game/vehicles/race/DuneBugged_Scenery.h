#pragma once
// The race's scenery: body colours, the crowd, arrows, obstacles, oil patches and sandy ground.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class MeshRenderer;
class Sprite;
class ParticleSystem;
class Collider;
struct Collision;
}  // namespace engine

namespace qor {

/// Paints a buggy's body and roof renderers with the scene's two colours.
class DuneBugged_Color : public engine::Component {
 public:
  engine::Color coloreCarrozzeria{1, 1, 1, 1};
  engine::Color coloreCappottina{1, 1, 1, 1};
  std::vector<engine::Ref<engine::MeshRenderer>> renderersCarrozzeria;
  std::vector<engine::Ref<engine::MeshRenderer>> renderersCappottina;
  void Start() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Gives every renderer below it a random opaque colour.
class DuneBugged_ColorRandomizer : public engine::Component {
 public:
  void Start() override;
  static void Register(engine::TypeRegistry& reg);
};

/// One spectator: cheers (a five-step body animation) and, where it can, sits down and stands up.
class DuneBugged_Crowd : public engine::Component {
 public:
  enum class DuneBugged_Crowd_Side { DIAGONAL = 0, FRONT = 1, BACK = 2 };
  DuneBugged_Crowd_Side side = DuneBugged_Crowd_Side::DIAGONAL;
  bool isMale = true;
  bool canSit = true;
  bool isSitting = false;
  std::vector<std::string> bodyAnimation;
  std::vector<std::string> legsAnimation;
  int iBodyAnimationIndex = 0;
  engine::Vector3 standingOffset{0.0f};
  engine::Ref<engine::Sprite> bodySprite;
  engine::Ref<engine::Sprite> legsSprite;

  /// Whether a spectator with this draw (0..5) stays in the stands: about five in six do.
  [[nodiscard]] static bool Shows(float draw) { return draw > 0.9f; }
  /// Chooses the sprites for `side` (FRONT keeps the scene's and returns false).
  bool SetUp();
  void BodyStep();
  void StandUp();
  void SitDown();

  /// Uniform in lo..hi, and a whole number in lo..hiExclusive-1, from the spectator's own draws.
  float Between(float lo, float hi);
  int Pick(int lo, int hiExclusive);

  void Start() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  std::uint32_t rng_ = 1;
};

/// Points at a target: in the HUD it copies the target's rotation, in the world it looks at it.
class DuneBugged_DirectionArrow : public engine::Component {
 public:
  engine::Ref<engine::Object> myDuneBuggy;
  engine::Ref<engine::Object> target;
  bool isGui = false;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// A trackside obstacle: shakes and sprays when a buggy hits it.
class DunebuggedObstacle : public engine::Component {
 public:
  engine::Ref<engine::Object> mySprite;
  engine::Ref<engine::ParticleSystem> myParticleSystem;
  bool easy = true, normal = true, hard = true;
  void Hit();
  void OnCollisionEnter(const engine::Collision& collision) override;
  static void Register(engine::TypeRegistry& reg);
};

/// Sandy ground: a narrower steering limit while a buggy's bottom is inside, and a rumble for humans.
class DuneBuggedGroundMaterial : public engine::Component {
 public:
  /// The steering limit outside any sandy ground.
  static constexpr float kOpenSteerAngle = 45;
  float steerAngle = 15;
  float drag = 0, angularDrag = 0;
  float vibrationDistance = 2.5f;
  float vibrationForce = 0.5f;
  engine::Vector3 lastPos{0.0f};

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);
};

/// An oil patch: a buggy steering through it spins the way it steers, and its wheels spray oil.
class DuneBuggedObstacle_Oil : public engine::Component {
 public:
  /// Our physics has no ceiling on spin: a skid on oil is held to the turn rate a body usually keeps.
  static constexpr float kMaxSpin = 7;
  float steerAngle = 15;
  float drag = 0, angularDrag = 0;
  float vibrationDistance = 2.5f;
  float vibrationForce = 0.5f;
  engine::Vector3 lastPos{0.0f};
  /// Where the spray starts relative to each wheel.
  engine::Vector3 particleShift{-55, -55, 0};

  void OnTriggerStay(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
