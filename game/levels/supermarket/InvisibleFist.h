#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class BoxCollider;
class Collider;
class Rigidbody;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// A hidden hazard of the supermarket: a hero's blow from the right side sends it sweeping from
/// `startPos` to `endPos` (about its rest place) in 0.8 s, knocking every enemy in its way; the
/// enemies it finishes count for the supermarket's achievement.
class InvisibleFist : public engine::Component, public IDamagerItem, public IDamageableItem {
 public:
  enum class ActivationHitDirection { LEFTtoRIGHT = 0, RIGHTtoLEFT = 1, BOTH = 2 };
  ActivationHitDirection ActivationHitDir = ActivationHitDirection::BOTH;
  float damage = 5.0f;
  float force = 3.0f;
  engine::Vector3 startPos{1.0f, 0.0f, 0.0f};
  engine::Vector3 endPos{-1.0f, 0.0f, 0.0f};
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::BoxCollider> collider;
  std::string sound, hitSound;
  engine::Ref<engine::SpriteAnimator> animator;
  std::string nameAnimation;
  bool _hitting = false;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void ApplyDamage(float damage, const engine::Vector3& pushVector) override;
  [[nodiscard]] float GetDamageValue() const override { return damage; }
  [[nodiscard]] engine::Vector3 GetPosition() const override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Sweep();
};

}  // namespace qor
