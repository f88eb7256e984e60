#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/core/PoolManager.h"

namespace engine {
class BoxCollider;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The pooled spark of a blow: each pull plays one of its four clips "HitFX0".."HitFX3" at random.
class HitFX : public TimePoolable {
 public:
  IPoolable* PullFromPool() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<engine::SpriteAnimator> _animator;
};

/// Pooled smoke along the floor: each pull plays `animName`.
class FloorWindFX : public TimePoolable {
 public:
  std::string animName = "SmokeFloor1Slow";

  IPoolable* PullFromPool() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<engine::SpriteAnimator> _animator;
};

/// A one-shot explosion placed in a scene: plays `animName` once, unrotated, then switches itself off
/// (a looping clip never ends, so it stays).
class ExplosionFX : public engine::Component {
 public:
  std::string animName;

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<engine::SpriteAnimator> _animator;
};

/// Keeps releasing pooled effects of `templates` at random points of its box collider, pausing
/// between `freq.x` and `freq.y` seconds; without a box collider it does nothing. Switching it off
/// ends the releases for good.
class SpawnerFX : public engine::Component {
 public:
  std::vector<std::string> templates;
  engine::Vector2 freq{1.0f, 1.0f};
  /// Measure the box again before every release (a spawner that moves).
  bool updatePosition = false;

  void Start() override;

  [[nodiscard]] const engine::Vector3& boxMin() const { return _min; }
  [[nodiscard]] const engine::Vector3& boxMax() const { return _max; }

  static void Register(engine::TypeRegistry& reg);

 private:
  void MeasureBox();
  static engine::Routine Spawn(engine::Ref<SpawnerFX> self);

  engine::Vector3 _min{0.0f};
  engine::Vector3 _max{0.0f};
  engine::Ref<engine::BoxCollider> _bCollider;
};

/// Registers the hit and ground effects (the footstep puff too).
void RegisterHitAndGroundFX(engine::TypeRegistry& reg);

}  // namespace qor
