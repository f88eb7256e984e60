#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
class ParticleSystem;
class Rigidbody;
class Sprite;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class CharacterDrawer;

/// The lab's elevator ride: the shaft behind the platform scrolls up faster and faster with the
/// motor's sound; damaged by the fat enemy's landing it falls with shaking, smoke and flickering
/// light; at the bottom everyone on it is knocked down, the screen blacks out and comes back with
/// the fat enemy fallen through the floor grid.
class LVL_LAB_Elevator : public engine::Component {
 public:
  engine::Ref<engine::Object> background;
  float backgroundSpeed = 0.0f;
  bool isMoving = false, isBroken = false;
  std::vector<engine::Ref<engine::ParticleSystem>> damagedParticles, damagedParticles2;
  engine::Tween speed;
  engine::EventInstance elevatorSoundEvent;
  engine::Ref<CharacterDrawer> enemyFatDrawer;
  engine::Tween shakeTween;

  void StartElevator();
  void Damaged();
  void FadeOut();
  void FadeIn();
  void FadeOutFlicker();
  void FadeInFlicker();
  void StopFareCoseStraneCicciobombo();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void Crash();
  void StopSound();
};

/// The door at the elevator's stop: the cabin settles, the door slides away, lamps and the green
/// button blink. Replayed every time the component is enabled.
class LVL_LAB_ElevatorDoor : public engine::Component {
 public:
  engine::Ref<engine::Object> door, elevator;
  engine::Ref<engine::Object> greenButton;
  std::vector<engine::Ref<engine::Object>> redLamps;

  void StartElevatoDoor();
  void OnEnable() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Lamps();
  void Show(bool button, bool lamps);
};

/// An enemy's jump onto the elevator (plain, strong or fat landing), then its chart.
class LVL_LAB_EnemyJump : public engine::Component {
 public:
  engine::Ref<Character> character;
  bool isJumpCompleted = false;
  bool isStrong = false, isFat = false;

  void Jump(const engine::Vector3& pos);
  void EndJump();
  void StartAI();
  void DestroyRigidbody();
  void OnCollisionEnter(const engine::Collision& c) override;
  static void Register(engine::TypeRegistry& reg);

 private:
  bool _addedBody = false;
  engine::Routine Pose();
  void HitAround(float radius);
};

/// An enemy put on a ramp at the shaft's side who runs along it and drops onto the platform.
class LVL_LAB_EnemyRunAndJump : public engine::Component {
 public:
  engine::Ref<Character> character;
  engine::Ref<engine::Rigidbody> character_rigidbody;
  bool dx = true;
  std::string platform_name;
  bool isJumpCompleted = false;

  void Jump(const std::string& platform, bool fromRight);
  void StartAI();
  void DestroyRigidbody();
  void OnCollisionEnter(const engine::Collision& c) override;
  static void Register(engine::TypeRegistry& reg);

 private:
  bool _addedBody = false;
  static engine::Routine Run(engine::Ref<LVL_LAB_EnemyRunAndJump> self);
};

/// The physics body an entrance gives a fighter (mass 0.1, rotation frozen, falling); true when it
/// was added rather than an existing body turned loose.
bool LabGiveBody(engine::Object* o, engine::Ref<engine::Rigidbody>* out = nullptr);
/// Takes the entrance's body back: removed when added, else kinematic and still again.
void LabTakeBody(engine::Object* o, bool added);
/// The sorting order of the sorting group on a fighter's drawer.
void LabDrawOrder(Character* c, int order);

}  // namespace qor
