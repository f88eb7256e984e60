/*
 * Moves the bullets, runs the boss's gun and handles the heroes' aiming marks. The gun's coroutine
 * and CrossSight::Shoot both create bullets through Bullet::Fire, and the faction tells them
 * apart: the gun reacts only to GOOD ones. Shots reach listeners through OnShoot and hits on the
 * gun through OnHit. The marks move on unscaled time and the bullets on scaled time, so slow
 * motion slows the shots but not the aiming.
 */
#include "game/bosses/train/TrainBossShooting.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/InputState.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

// ---- the bullet ----------------------------------------------------------------------------------

engine::Vector3 Bullet::GetPosition() const { return transform().position(); }

// Returns null when there is no template or its copy has no Bullet; in the second case the copy is
// destroyed again. The direction is not normalised here, so its length multiplies the speed.
Bullet* Bullet::Fire(const engine::Object* tmpl, Character::Faction faction, float maxTime, const engine::Vector3& at,
                     const engine::Vector3& dir, float speed) {
  if (!tmpl) return nullptr;
  engine::Object* copy = engine::Object::Instantiate(tmpl, nullptr);
  auto* b = copy->GetComponent<Bullet>();
  if (!b) {
    engine::Log::Error("Bullet: the template '" + tmpl->name + "' carries no Bullet");
    engine::Object::Destroy(copy);
    return nullptr;
  }
  // The fields and position are set before the copy is activated, so it never runs with the
  // template's values.
  b->faction = faction;
  b->maxTime = maxTime;
  b->direction = dir;
  b->speed = speed;
  copy->transform().SetPosition(at);
  copy->SetActive(true);
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->AddToBeatEmUp(copy->transform());
  return b;
}

// Only the first call counts. The object lives on while it bursts, so code that looks for bullets
// must check `exploded`.
void Bullet::Explode() {
  if (exploded) return;
  exploded = true;
  _burst = 0.0f;
}

void Bullet::Update() {
  const float dt = engine::Time::deltaTime();
  if (exploded) {
    if ((_burst += dt) >= 0.25f) engine::Object::Destroy(gameObject());
    return;
  }
  // With a unit direction, a speed of 20 and a maxTime of 2, the bullet covers about 40 units
  // before it is removed.
  transform().Translate(direction * speed * dt, true);
  if ((_life += dt) >= maxTime) engine::Object::Destroy(gameObject());
}

namespace LVL_TRAINBOSS {

namespace {
/// Every live bullet of `faction` within `radius` of `at`.
template <typename F>
void ForBullets(const engine::Vector3& at, float radius, Character::Faction faction, F&& f) {
  for (engine::Collider* c : engine::Physics::OverlapSphere(at, radius, ~0u)) {
    Bullet* b = c ? c->gameObject()->GetComponent<Bullet>() : nullptr;
    // A bullet with several colliders turns up more than once in the overlap. If `f` explodes it,
    // this test drops the repeats.
    if (b && b->faction == faction && !b->exploded) f(b);
  }
}
}  // namespace

// ---- the gatling ---------------------------------------------------------------------------------

void Gatling::Start() {
  // The rest position must be stored before Fire starts, since each recoil is measured from it and
  // returns to it.
  _originalPosition = transform().localPosition();
  StartRoutine(Fire());
}

void Gatling::Update() {
  // Capped at 1, so a very long frame lands on `direction` instead of overshooting it.
  const float k = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
  _lerpDirection += (direction - _lerpDirection) * k;
  if (engine::Object* m = muzzle.Get()) m->SetActive(!paused);
  // A hero's shot at the gun.
  const engine::Object* box = hitBoxOrigin.Get();
  ForBullets(box ? box->transform().position() : transform().position(), 1.0f, Character::Faction::GOOD, [this](Bullet* b) {
    // Exploded before the event goes out, so the same bullet is not reported again next frame.
    // This check does not look at `paused`: the gun can be hit while it is silent.
    b->Explode();
    OnHit.Raise(b);
  });
}

// Loops for good; pausing skips the shot but not the loop. A running tick takes 0.05 s of recoil
// plus 0.05 to 0.1 s of waiting, so there are about 8 ticks a second.
engine::Routine Gatling::Fire() {
  for (;;) {
    co_await engine::WaitFor(Game::stopOnPause());
    // A zero direction, the default, means the gun has not been aimed yet, and nothing is fired.
    if (!paused && glm::dot(direction, direction) >= 1e-10f) {
      if (engine::Random::Range(0, 2) == 1) {
        const engine::Object* m = mouth.Get();
        const engine::Vector3 at = m ? m->transform().position() : transform().position();
        // shotsFired goes up only when a bullet was really made.
        if (Bullet::Fire(bulletTemplate.Get(), Character::Faction::EVIL, 2.0f, at, direction,
                         static_cast<float>(engine::Random::Range(20, 25))))
          ++shotsFired;
        if (AudioManager* audio = AudioManager::instance())
          audio->PlayEvent("event:/LEVELS/WESTERN/ENVIROMENT/Gatling_Shot", transform().position(), 1.0f);
      }
      // Recoil: a short shake, back in place.
      transform().SetLocalPosition(_originalPosition + engine::Random::insideUnitSphere() * 0.05f);
      co_await engine::WaitForSeconds(0.05f);
      transform().SetLocalPosition(_originalPosition);
    }
    co_await engine::WaitForSeconds(engine::Random::Range(0.05f, 0.1f));
  }
}

// ---- the cross sight -----------------------------------------------------------------------------

engine::Vector3 CrossSight::Offset(float t) {
  // Both parts are 0 at t = 0, so the wobble begins on the target. It stays within 3 across and 2
  // up, which Step doubles to 6 and 4.
  return {2.0f * std::cos(t) * std::sin(0.25f * t) * std::sin(0.3f * t) - std::sin(0.4f * t) * std::cos(0.2f * t),
          2.0f * std::sin(1.2f * t + 10.0f) * std::sin(0.3f * t), 0.0f};
}

void CrossSight::Step() {
  // Unscaled, so the wobble keeps its pace in slow motion. Show does not reset _time, so the
  // wobble carries on from where it stopped.
  _time += engine::Time::unscaledDeltaTime() * 5.0f;
  const engine::Vector3 off = Offset(_time);
  const engine::Object* t = target.Get();
  // A lost target leaves the mark circling the origin. For the colour, a _steer of (1, 0) with an
  // offset of (0.2, 0.1) gives (1.4, 0.2), about 1.41 from the point, which is red.
  transform().SetPosition((t ? t->transform().position() : engine::Vector3(0.0f)) + _steer + 2.0f * off);
  // Red while the mark is within 1.6 of its point.
  if (engine::BaseSprite* s = crossSprite.Get())
    s->SetColor(glm::length(_steer + 2.0f * off) <= 1.6f ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1));
}

void CrossSight::Update() {
  if (_state != STATE::ON) return;
  Step();
  const Character* c = character.Get();
  const CharacterStats* s = c ? c->stats() : nullptr;
  // A mark must not outlive its hero's part in the fight: it goes when he is gone, ignorable or
  // out of health.
  if (!c || c->IsIgnorable() || (s && s->health <= 0.0f)) Hide();
}

void CrossSight::Show() {
  _steer = engine::Vector3(0.0f);
  // Placed before it is activated, so it does not appear for a moment at its old position.
  Step();
  gameObject()->SetActive(true);
  _state = STATE::ON;
}

void CrossSight::Hide() {
  gameObject()->SetActive(false);
  _state = STATE::OFF;
}

void CrossSight::ProcessInput(InputState& input) {
  if (_state == STATE::OFF) {
    // Returns after showing, so the press that brings the mark up cannot also fire.
    if (input.attack0 == InputState::ButtonState::DOWN) Show();
    return;
  }
  Character* c = character.Get();
  if (CharacterState* st = c ? c->currentState() : nullptr)
    if (dynamic_cast<CharacterState_IDLE*>(st)) {
      const bool cover = c->interactions() && c->interactions()->stealthMode;
      st->PlayAnimationByName(CharacterAnimation::Animation::CUSTOM, cover ? "stealth_gun_aim" : "gun_intro", 0.0f);
    }
  if (input.attack0 == InputState::ButtonState::DOWN) {
    // Shoot aims at the mark's position and raises OnShoot while the state is still ON; only then
    // is the mark put away.
    Shoot();
    gameObject()->SetActive(false);
    _state = STATE::OFF;
  }
}

void CrossSight::Steer(const engine::Vector3& move) {
  if (_state != STATE::ON) return;
  const float step = steerSpeed * engine::Time::unscaledDeltaTime();
  // Each axis is clamped on its own, so the reach is a square. A full push at the default speed of
  // 6 moves the mark 3 units in half a second and meets the limit of 4 after about 0.67 s.
  _steer.x = std::clamp(_steer.x + move.x * step, -steerReach, steerReach);
  _steer.y = std::clamp(_steer.y + move.z * step, -steerReach, steerReach);
}

void CrossSight::Shoot() {
  Character* c = character.Get();
  if (!c) return;
  if (CharacterState* st = c->currentState()) st->PlayAnimationByName(CharacterAnimation::Animation::CUSTOM, "gun_shoot", 0.0f);
  engine::Vector3 hand = c->transform().position() + engine::Vector3(0.0f, 2.0f, 0.0f);
  // A drawer without a hand point for this frame leaves the shot at the chest, not at the origin.
  engine::Vector3 point(0.0f);
  if (CharacterDrawer* d = c->drawer(); d && d->GetHandPosition(0, point)) hand = point;
  const engine::Vector3 to = transform().position() - hand;
  // Normalising a vector of almost no length would give an unusable direction, so a mark right on
  // the hand fires along +x.
  const engine::Vector3 dir = glm::length(to) > 1e-5f ? glm::normalize(to) : engine::Vector3(1.0f, 0.0f, 0.0f);
  Bullet* b = Bullet::Fire(bulletTemplate.Get(), Character::Faction::GOOD, 10.0f, hand, dir,
                           static_cast<float>(engine::Random::Range(20, 35)));
  // Run by Game and not by the sight, whose object ProcessInput switches off as soon as Shoot
  // returns.
  if (Game* g = Game::exists() ? Game::instance() : nullptr) g->StartRoutine(BackToIdle(), engine::LifeToken(this));
  if (AudioManager* audio = AudioManager::instance())
    audio->PlayEvent("event:/LEVELS/WESTERN/ENVIROMENT/GunShot", c->transform().position(), 1.0f);
  // `b` is null when Fire could not make a bullet, so listeners must allow for that.
  OnShoot.Raise(b);
}

engine::Routine CrossSight::BackToIdle() {
  co_await engine::WaitForSeconds(1.0f);
  // Looked up after the wait, as the hero may be gone by then.
  if (Character* c = character.Get())
    if (CharacterStateMachine* sm = c->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
}

}  // namespace LVL_TRAINBOSS

void Bullet::Register(engine::TypeRegistry& reg) {
  reg.Class<Bullet>("Bullet")
      .Base<engine::Component>()
      .Field("faction", &Bullet::faction)
      .Field("speed", &Bullet::speed)
      .Field("direction", &Bullet::direction)
      .Field("damage", &Bullet::damage);
  using G = LVL_TRAINBOSS::Gatling;
  reg.Class<G>("QOR.LVL_TRAINBOSS.Gatling")
      .Base<engine::Component>()
      .Field("mouth", &G::mouth)
      .Field("hitBoxOrigin", &G::hitBoxOrigin)
      .Field("bulletTemplate", &G::bulletTemplate)
      .Field("muzzle", &G::muzzle);
  using S = LVL_TRAINBOSS::CrossSight;
  // `character` and `target` are not registered, so whoever sets up the sight must assign them:
  // without a character Shoot does nothing and Update hides the mark.
  reg.Class<S>("QOR.LVL_TRAINBOSS.CrossSight")
      .Base<engine::Component>()
      .Field("crossSprite", &S::crossSprite)
      .Field("steerSpeed", &S::steerSpeed)
      .Field("steerReach", &S::steerReach)
      .Field("bulletTemplate", &S::bulletTemplate);
}

}  // namespace qor
