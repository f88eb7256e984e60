#pragma once
#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/base/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class BoxCollider;
class Collider;
class Rigidbody;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The supermarket's shopping cart: the heroes' blows push it, it runs over the enemies in its way
/// (the ones it finishes count for the achievement), bounces off the obstacles tagged "CartObstacle"
/// and stops on the limits of its range.
class DamagerCart : public engine::Component, public IDamagerItem, public IDamageableItem {
 public:
  float damage = 1.0f;
  float forceMultiplier = 1.0f;
  engine::Vector2 xConstraints{0.0f}, zConstraints{0.0f};
  bool stopOnHitEnemy = false;
  std::string constraintsSound, hitSound, movingSound;
  engine::EventInstance _eventInstance;
  float maxVolume = 1.0f;
  std::string nameSpeedParamater = "speed";
  float speedParamMultiplier = 0.2f;
  engine::AnimationCurve volumeCurve;
  float speed = 0.0f;
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::BoxCollider> collider;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void ApplyDamage(float damage, const engine::Vector3& pushVector) override;
  /// damage x current speed x 15.
  [[nodiscard]] float GetDamageValue() const override { return damage * speed * 15.0f; }
  [[nodiscard]] engine::Vector3 GetPosition() const override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void Stop();
  void ApplyLimits();
};

}  // namespace qor
