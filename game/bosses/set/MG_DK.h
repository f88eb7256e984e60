#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/core/LMinigame.h"
#include "game/core/LogicNodes.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class BoxCollider;
class Collider;
class Object;
class Rigidbody;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class CharacterDrawerUserDefinedSkinDecorator;

/// The barrel course's level-logic node: while it runs the heroes walk it with narrow navigation
/// agents, empty hands and the course's colours; `end` gives all of that back. The node follows no
/// exit of its own: the level moves on through its GoOnEnable and the course's triggers.
class MG_DK : public LMinigame {
 public:
  engine::Ref<Character> gorm, valix;
  bool isInitialized = false;
  float gormRadius = 0.5f, valixRadius = 0.5f;
  engine::Ref<CharacterDrawerUserDefinedSkinDecorator> skinGorm, skinValix;

  void Awake() override;
  void Execute() override;
  /// Saves the heroes' agent radii and narrows them (once per node).
  void Initialize();
  /// The course is over: joining allowed, radii back, the HUD shown, the chosen colours again.
  void end();
  void SetDifficulty() {}

  static void Register(engine::TypeRegistry& reg);
};

class MG_DKdamager;

/// A junction of the barrel course: it can emit barrels at random intervals and, while `working`,
/// turns every barrel entering its trigger towards `dirTarget`; it may switch between working and
/// idle at random intervals. Its clocks run on real time.
class MG_DKbivio : public engine::Component {
 public:
  engine::Ref<engine::Object> dirTarget;
  engine::Ref<MG_DKdamager> damagerModel;
  bool genera = false;
  engine::Vector2 minMaxRandomGeneration{0.0f};
  engine::Vector2 minMaxRandomTimeWorking{0.0f};
  bool working = true;
  float _t = 0.0f, _timeout = 0.0f;
  float _tWorking = 0.0f, _timeoutWorking = 0.0f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  /// One barrel from the template at the junction, heading for `dirTarget`; the copy, or none.
  MG_DKdamager* GenerateDamager();

  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] engine::Vector3 Heading() const;
};

/// One barrel of the course: it travels straight at constant speed, shows its rolling or falling
/// look by its direction, and breaks on a fighter (a climber loses the raw damage, down to 1 at
/// least, and stays on his ladder; anyone else takes an ordinary hit) or when struck.
class MG_DKdamager : public engine::Component, public IDamagerItem, public IDamageableItem {
 public:
  float damage = 1.0f;
  engine::Vector3 direction{0.0f};
  float speed = 1.0f;
  engine::Ref<engine::Object> rotate, falling, exploding;
  std::string hitSound;
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::BoxCollider> collider;
  engine::Vector3 _lastDir{0.0f};
  bool exploded = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void ApplyDamage(float damage, const engine::Vector3& pushVector) override;
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  [[nodiscard]] float GetDamageValue() const override { return damage; }
  void Explode();
  void Destroy();
  /// Rolling or falling, by the direction (Update calls it when the direction changed).
  void ChooseLook();

  static void Register(engine::TypeRegistry& reg);
};

/// Where the barrel course ends: it gives the heroes back what the course took (`MG_DK::end`),
/// clears the barrels still on their way and goes on by its GoOnEnable.
class LVL_SET_CourseEnd : public LTrigger {
 public:
  engine::Ref<MG_DK> course;
  void Execute() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
