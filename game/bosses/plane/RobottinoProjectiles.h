#pragma once
#include <memory>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/PoolManager.h"
#include "game/items/ItemInterfaces.h"
#include "game/items/PickableItem.h"

namespace engine {
class Object;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// The robot's pooled bullet: it arcs 32 to 46 units to the left and, where it hits nobody, leaves a
/// tin can at the can template's place; a fighter it touches is knocked back.
class Robottino_Bullet : public engine::Component, public IPoolable, public IDamagerItem {
 public:
  float damage = 8.0f;
  engine::Ref<engine::Object> RoboTinTemplate;
  engine::Tween twMove;
  engine::Ref<Character> tCharacter;

  IPoolable* PullFromPool() override { return this; }
  IPoolable* PushInPool() override;
  /// Clones the can template where it stands and hops the clone 2.5 to 4 units to its right.
  void SpawnRoboTin();
  [[nodiscard]] float GetDamageValue() const override { return damage; }
  [[nodiscard]] engine::Vector3 GetPosition() const override;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);
};

/// A tin can the robot's bullets leave: picked up like any item, but thrown it homes in a high arc
/// on its `target` (the sniper, later the robot) whatever way it was aimed, and hurts it on arrival.
class RoboTin : public PickableItem {
 public:
  /// Its damage when it explodes: 10, at the can's place.
  class RoboTinDamager : public IDamagerItem {
   public:
    explicit RoboTinDamager(RoboTin* can) : parent(can) {}
    engine::Ref<RoboTin> parent;
    [[nodiscard]] float GetDamageValue() const override { return 10.0f; }
    [[nodiscard]] engine::Vector3 GetPosition() const override;
  };

  /// Where a thrown can flies: the object carrying the sniper or the robot.
  engine::Ref<engine::Object> target;
  float timer = 10.0f;
  std::shared_ptr<RoboTinDamager> _explosionDamagerItem;

  void Throw(const engine::Vector3& force) override;
  /// Ends a flight whose target is gone: a hit sound and the can is destroyed.
  void Hit();
  /// Knocks back every fighter within 3 units and blows up.
  void Explode();
  /// The can is flying at its target.
  [[nodiscard]] bool flying() const { return _flying; }

  /// A homing can hurts only its target, on arrival: nobody it passes on the way.
  void ProcessHits(float) override {}
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Flight();
  bool _flying = false;
};

}  // namespace qor
