#pragma once
#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class Collider;
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class CharacterDrawer;

enum class MotorbikeState { WAIT = 0, SX = 1, DX = 2, TURN = 3, DESTROYED = 4 };

/// An enemy motorbike of the airport: it rides to a random point ahead of or behind the camera,
/// turns (its "turn" clip), maybe pauses, and rides back, running down any fighter it meets while
/// riding. Beaten below zero hit points it falls over and its rider jumps off as a fighter of his
/// own. The common biker and the fat enemy's bike share this design; the few values that differ are
/// the virtuals below.
class AirportMotorbike : public engine::Component, public IDamagerItem {
 public:
  MotorbikeState state = MotorbikeState::WAIT;
  engine::Ref<CharacterDrawer> spriteDrawer;
  engine::Ref<engine::Object> fakeBiler;
  engine::Vector3 m_sprite_scale{1.0f};
  engine::Ref<Character> biker;
  float speed = 15.0f;
  float tSpeed = 0.0f;
  std::string soundHit = "event:/VEHICLE/Motorbike/Motokiller";
  engine::Vector3 goalPos{0.0f};
  engine::Vector3 moveVector{0.0f};
  float hp = 10.0f;
  engine::EventInstance motoEngine;
  bool isTurnAnimationStarted = true;
  bool isTurnAnimationFinished = true;
  float waitTimer = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  [[nodiscard]] float GetDamageValue() const override;
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  /// Takes `damage` off the hit points (the push is not used); below zero the bike falls.
  void ApplyDamage(float damage, const engine::Vector3& pushVector);
  [[nodiscard]] bool riding() const { return state == MotorbikeState::SX || state == MotorbikeState::DX; }

  static void Register(engine::TypeRegistry& reg);

 protected:
  [[nodiscard]] virtual const char* rideClip() const = 0;
  [[nodiscard]] virtual float turnShift() const = 0;
  /// Moves the bike by the turn-end shift and mirrors the drawer (in the class's own order).
  virtual void ShiftAndMirror() = 0;
  /// What becomes of the fallen bike's picture.
  virtual void LeaveFallenPicture(engine::Object& drawer) = 0;
  void Mirror();
  [[nodiscard]] float facing() const;

 private:
  void WaitStep();
  void TurnEnd();
  void Fall();
};

/// The common biker's bike: the fallen picture stays on screen when `isPersistant`, otherwise it
/// blinks away.
class LVL_AIRPORT_ENEMY_MOTORBIKE : public AirportMotorbike {
 public:
  bool isPersistant = false;
  static void Register(engine::TypeRegistry& reg);

 protected:
  [[nodiscard]] const char* rideClip() const override { return "throttle"; }
  [[nodiscard]] float turnShift() const override { return 2.0f; }
  void ShiftAndMirror() override;
  void LeaveFallenPicture(engine::Object& drawer) override;
};

/// The fat enemy's bike (the airport boss rides it): its fallen picture stays where it fell.
class LVL_AIRPORT_ENEMYFAT_MOTORBIKE : public AirportMotorbike {
 public:
  static void Register(engine::TypeRegistry& reg);

 protected:
  [[nodiscard]] const char* rideClip() const override { return "ride"; }
  [[nodiscard]] float turnShift() const override { return 1.4f; }
  void ShiftAndMirror() override;
  void LeaveFallenPicture(engine::Object&) override {}
};

/// A hit box of a common bike: blows that reach it go to the bike.
class LVL_AIRPORT_ENEMY_MOTORBIKE_DAMAGE : public engine::Component, public IDamageableItem, public IGameElement {
 public:
  engine::Ref<LVL_AIRPORT_ENEMY_MOTORBIKE> motorbike;
  void ApplyDamage(float damage, const engine::Vector3& pushVector) override;
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  static void Register(engine::TypeRegistry& reg);
};

/// A hit box of the fat enemy's bike.
class LVL_AIRPORT_ENEMYFAT_MOTORBIKE_DAMAGE : public engine::Component, public IDamageableItem, public IGameElement {
 public:
  engine::Ref<LVL_AIRPORT_ENEMYFAT_MOTORBIKE> motorbike;
  void ApplyDamage(float damage, const engine::Vector3& pushVector) override;
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
