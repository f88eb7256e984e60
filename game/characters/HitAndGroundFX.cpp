/*
 * Plays and places short-lived visual effects. The two pooled effects start their clip on each
 * pull from the pool, while the explosion starts its clip once and switches its object off when
 * the clip is over. The spawner runs a routine that pulls a random template, puts it at a random
 * point of a measured box and sleeps before the next pass.
 */
#include "game/characters/HitAndGroundFX.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/FootStepFX.h"

namespace qor {

namespace {

/// The animator on the effect's own object, found once.
engine::SpriteAnimator* AnimatorOf(engine::Component& fx, engine::Ref<engine::SpriteAnimator>& cache) {
  // Without an animator the cache stays empty, so the search is repeated on the next call and null
  // is returned; callers test for that.
  if (!cache.Get()) cache = fx.gameObject()->GetComponent<engine::SpriteAnimator>();
  return cache.Get();
}

// Orders the two ends first, so a reversed pair such as (3, 1) draws from the same range as (1,
// 3).
float Between(float a, float b) { return a < b ? engine::Random::Range(a, b) : engine::Random::Range(b, a); }

}  // namespace

// ---- hit spark ---------------------------------------------------------------------------------

IPoolable* HitFX::PullFromPool() {
  engine::SpriteAnimator* a = AnimatorOf(*this, _animator);
  TimePoolable::PullFromPool();  // awake first: a sleeping animator cannot start a clip
  // The upper end is exclusive for whole numbers: a draw of 2 plays "HitFX2", and 4 is not drawn.
  if (a) a->Play("HitFX" + std::to_string(engine::Random::Range(0, 4)));
  return this;
}

void HitFX::Register(engine::TypeRegistry& reg) { reg.Class<HitFX>("HitFX").Base<TimePoolable>(); }

// ---- floor smoke -------------------------------------------------------------------------------

IPoolable* FloorWindFX::PullFromPool() {
  engine::SpriteAnimator* a = AnimatorOf(*this, _animator);
  TimePoolable::PullFromPool();
  if (a) a->Play(animName);
  return this;
}

void FloorWindFX::Register(engine::TypeRegistry& reg) {
  reg.Class<FloorWindFX>("FloorWindFX").Base<TimePoolable>().Field("animName", &FloorWindFX::animName);
}

// ---- explosion ---------------------------------------------------------------------------------

void ExplosionFX::Start() {
  transform().SetRotation(glm::identity<engine::Quaternion>());
  if (engine::SpriteAnimator* a = AnimatorOf(*this, _animator)) a->Play(animName);
}

void ExplosionFX::Update() {
  engine::SpriteAnimator* a = _animator.Get();
  // Relies on the handle filled by Start. Without an animator nothing ends the effect here and the
  // object stays active.
  if (a && !a->IsPlaying(animName)) gameObject()->SetActive(false);
}

void ExplosionFX::Register(engine::TypeRegistry& reg) {
  reg.Class<ExplosionFX>("ExplosionFX").Base<engine::Component>().Field("animName", &ExplosionFX::animName);
}

// ---- spawner -----------------------------------------------------------------------------------

void SpawnerFX::MeasureBox() {
  const engine::BoxCollider* box = _bCollider.Get();
  if (!box) return;
  // The object's rotation and scale are left out on purpose: the box is placed, not turned.
  const engine::Vector3 centre = transform().position() + box->center;
  // With the centre at x 10 and a size of 4, x runs from 8 to 12.
  _min = centre - box->size * 0.5f;
  _max = centre + box->size * 0.5f;
}

void SpawnerFX::Start() {
  _bCollider = gameObject()->GetComponent<engine::BoxCollider>();
  if (!_bCollider.Get()) return;
  // Measured before the routine starts, because with updatePosition off this is the only
  // measurement.
  MeasureBox();
  StartRoutine(Spawn(engine::Ref<SpawnerFX>(this)));
}

engine::Routine SpawnerFX::Spawn(engine::Ref<SpawnerFX> self) {
  for (;;) {
    // Fetched anew on each pass: the spawner may have gone during the wait, so no plain pointer is
    // kept across it.
    SpawnerFX* s = self.Get();
    if (!s) co_return;
    if (s->updatePosition) s->MeasureBox();
    if (!s->templates.empty()) {
      const std::string& name =
          s->templates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(s->templates.size())))];
      // A missing template is logged by the pool; this pass then places nothing.
      if (TimePoolable* fx = PoolManager::instance()->Get<TimePoolable>(name))
        fx->transform().SetPosition(
            {Between(s->_min.x, s->_max.x), Between(s->_min.y, s->_max.y), Between(s->_min.z, s->_max.z)});
    }
    // Drawn afresh on each pass, and also reached when there are no templates, so the loop still
    // pauses.
    co_await engine::WaitForSeconds(Between(s->freq.x, s->freq.y));
  }
}

void SpawnerFX::Register(engine::TypeRegistry& reg) {
  reg.Class<SpawnerFX>("SpawnerFX")
      .Base<engine::Component>()
      .Field("templates", &SpawnerFX::templates)
      .Field("freq", &SpawnerFX::freq)
      .Field("updatePosition", &SpawnerFX::updatePosition);
}

void RegisterHitAndGroundFX(engine::TypeRegistry& reg) {
  HitFX::Register(reg);
  FloorWindFX::Register(reg);
  ExplosionFX::Register(reg);
  SpawnerFX::Register(reg);
  reg.Class<FootStepFX>("FootStepFX")
      .Base<TimePoolable>()
      .Field("animNames", &FootStepFX::animNames)
      .Field("windVector", &FootStepFX::windVector);
}

}  // namespace qor
