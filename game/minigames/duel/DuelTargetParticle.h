#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class TypeRegistry;
}  // namespace engine

namespace qor {

struct DuelTarget;

/// The ring over a duel target: a circle of sparks the size of the on-target radius and four marks
/// on it, shown while the heroes aim.
class DuelTargetParticle : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> circle, top, right, bot, left;

  /// Moves to the target's aim point, sizes the ring to `radius`, places the marks and shows itself.
  void SetTarget(const DuelTarget& target, float radius);
  /// The radius the ring was last given.
  [[nodiscard]] float radius() const { return _radius; }

  static void Register(engine::TypeRegistry& reg);

 private:
  float _radius = 0.0f;
};

}  // namespace qor
