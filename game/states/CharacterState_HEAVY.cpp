/*
 * Drives how heavy enemies take blows, get knocked down, die, and are thrown or throw each other.
 * The heavy hit state picks a reaction object for an ordinary blow and updates it each frame,
 * while strong blows and used-up health lead on to the stunned or dead state. The stunned states
 * share a knock-down count kept in the character's stats, which sets the health given back and
 * decides when the enemy dies for good. A throw joins two states: the thrown one moves through
 * run-up, flight and landing, and the thrower watches it to know when to let go. Several of them
 * switch the navigation agent off while they move or hold the body themselves.
 */
#include "game/states/CharacterState_HEAVY.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterAttack_SPECIAL.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/core/RayCastManager.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

using V3 = engine::Vector3;
using Anim = CharacterAnimation::Animation;
using HH = CharacterState_HITTED_HEAVY;

namespace {
constexpr const char* kGrunt = "event:/ENEMIES/GENERAL GUYS/GRUNT/EnemyGrunt";

V3 Normalised(const V3& v) {
  // A vector of almost no length gives zero instead of a division by zero, so callers may pass the
  // difference of two equal positions.
  const float len = glm::length(v);
  return len > 0.00001f ? v / len : V3(0.0f);
}

void Grunt(Character& c) {
  if (AudioManager* audio = AudioManager::instance()) audio->PlayOneShot(kGrunt, c.gameObject());
}

void ToggleAgent(Character& c, bool on) {
  if (engine::NavMeshAgent* agent = c.agent(); agent && agent->enabled() != on) agent->SetEnabled(on);
}

/// A copy of the effect template `name` at `position`, under play so that it freezes with it.
void Effect(const char* name, const V3& position) {
  // A missing template costs only the effect: it is logged and the caller carries on.
  engine::Object* tpl = engine::Resources::LoadTemplate(name);
  if (!tpl) {
    engine::Log::Errorf("Effect template '{}' not found in resources", name);
    return;
  }
  engine::Object* fx = engine::Object::Instantiate(tpl);
  fx->transform().SetPosition(position);
  if (Game::exists())
    if (Game* g = Game::instance()) g->AddToBeatEmUp(fx->transform());
}

void Shake(float duration, float strength) {
  if (CameraManager* cam = CameraManager::Current()) cam->Shake(duration, strength, true);
}

}  // namespace

// ---- heavy hit ----------------------------------------------------------------------------------

void HH::HitSimple::Begin(HH* parent) {
  HitType::Begin(parent);
  enemy::PlayClip(*parent, Anim::HITTED, _clip, 8.0f);
}
void HH::HitSimple::Update() {
  if (!Playing(*_parentState, Anim::HITTED)) _parentState->ChangeState<CharacterState_IDLE>();
}

void HH::HitPungiball::Begin(HH* parent) {
  HitType::Begin(parent);
  // The clip speed comes from the attack when it is of this type; otherwise it is 12.
  const auto* slaps = dynamic_cast<const CharacterAttack_VEROR*>(_attack.Get());
  enemy::PlayClip(*parent, Anim::HITTED, "stunned", slaps ? slaps->animSpeed() : 12.0f);
}
void HH::HitPungiball::Update() {
  _hitTime += engine::Time::deltaTime();
  // Checked before the replay below, so the time left there is above zero and the speed is at
  // least 4.
  if (_hitTime >= _hitTimeMax) {
    _parentState->ChangeState<CharacterState_IDLE>();
    return;
  }
  if (Playing(*_parentState, Anim::HITTED)) return;
  if (CharacterDrawer* d = _parentState->drawer()) d->StopAnimation();
  // The replay slows down as time runs out: with 1.5 s left floor(2.5) is 2 and the speed 8, with
  // 0.4 s left it is 4.
  enemy::PlayClip(*_parentState, Anim::HITTED, "stunned", 4.0f * std::floor(_hitTimeMax - _hitTime + 1.0f));
}

// `hit` must not be null. The assignment destroys the previous reaction, so a reaction must not
// call this from its own Update and then go on using its members.
void HH::BeginHit(std::unique_ptr<HitType> hit) {
  _currentHit = std::move(hit);
  _currentHit->Begin(this);
  engine::Log::Infof("Enemy {}: reaction {}", enemy::Who(*this), _currentHit->Name());
}

void HH::SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea* area) {
  _attack = attack;
  std::unique_ptr<HitType> hit;
  // The attack's type is tested before its direction, so such an attack gets the timed reaction
  // even when it points downwards. A missing area falls through to the default clip.
  if (dynamic_cast<CharacterAttack_VEROR*>(attack))
    hit = std::make_unique<HitPungiball>(attack);
  else if (area && area->direction.y < -0.1f)
    hit = std::make_unique<HitSimple>(LowClip(), "HitSimpleDown");
  else
    hit = std::make_unique<HitSimple>(defaultHitAnimationName);
  Character* c = character();
  if (!c) return;
  if (const Character* attacker = attack ? attack->character() : nullptr)
    c->SetDirection(Normalised(attacker->GetPosition() - c->GetPosition()));
  BeginHit(std::move(hit));
  Grunt(*c);
}

// There are three outcomes: a plain hit, death, or a knock-down into the stunned state. The base
// class runs first because the later steps read the push it leaves in _pushVector.
void HH::Initialize(IDamagerItem* damager, const V3& pushVector, DamagerHitType hitType) {
  CharacterState_HITTED::Initialize(damager, pushVector, hitType);
  Character* c = character();
  if (!c) return;
  // A null damager fails the cast as well, so anything that is not a character gives a plain hit
  // facing against the push. A SLIDE hit skips this branch whoever dealt it.
  if (!dynamic_cast<Character*>(damager) && hitType != DamagerHitType::SLIDE) {
    c->SetDirection(-pushVector);
    BeginHit(std::make_unique<HitSimple>(defaultHitAnimationName));
    Grunt(*c);
    return;
  }
  CharacterStats* stats = c->stats();
  if (!stats || stats->health <= 0.0f) {
    Die();
    return;
  }
  // Copied before the change of state, so the value does not depend on this state once another has
  // taken its place.
  const V3 push = _pushVector;
  if (CharacterState_STUNNED* stun = ChangeState<CharacterState_STUNNED>()) {
    stun->AddPushForce(push, -1.0f);
    ++stats->stunnedCount;  // on top of the stunned state's own count
  }
}

void HH::Update() {
  _hitTime += engine::Time::deltaTime();
  Character* c = character();
  const CharacterStats* stats = c ? c->stats() : nullptr;
  if (!stats) return;
  // Health that runs out during a reaction leads to the stunned state, not straight to death; the
  // knock-down count is judged there.
  if (stats->health <= 0.0f) {
    const V3 push = _pushVector;
    if (CharacterState_STUNNED* stun = ChangeState<CharacterState_STUNNED>()) stun->AddPushForce(push, -1.0f);
    return;
  }
  UpdatePushVector();
  if (_currentHit) _currentHit->Update();
}

void HH::Die() {
  // Character and push are both fetched before the state changes, because the loot is dropped
  // after it.
  Character* c = character();
  const V3 push = _pushVector;
  if (CharacterState_DEAD* dead = ChangeState<CharacterState_DEAD>()) dead->AddPushForce(push);
  if (c) enemy::DropLoot(*c);
}

// ---- heavy stun ------------------------------------------------------------------------------------

void CharacterState_STUNNED_FAT::KnockDown(const char* clip) {
  enemy::PlayClip(*this, Anim::DEAD, clip);
  Character* c = character();
  if (!c) return;
  enemy::DropLoot(*c);
  if (CharacterStats* s = c->stats()) {
    ++s->stunnedCount;
    // The count is raised first, so the divisor is not zero on the first knock-down. With
    // maxHealth 90, counts of 1, 2 and 3 give back 90, 45 and 30.
    s->health = s->maxHealth / static_cast<float>(s->stunnedCount);
    engine::Log::Infof("Enemy {}: stunned (knock-down {})", enemy::Who(*this), s->stunnedCount);
  }
  _attackable = true;
}

void CharacterState_STUNNED_FAT::Begin() { KnockDown("stunned"); }

// Judges the count once per stun, guarded by _changed. It runs from Update rather than Begin, so a
// count added by the caller right after the state change is included. A count of 2 lets the enemy
// get up again, 3 sends him to the dead state.
bool CharacterState_STUNNED_FAT::DieIfBeaten() {
  if (_changed) return false;
  _changed = true;
  Character* c = character();
  const CharacterStats* s = c ? c->stats() : nullptr;
  if (!s || s->stunnedCount <= 2) return false;
  enemy::PlayClip(*this, Anim::DEAD, "fall");
  ChangeState<CharacterState_DEAD>();
  return true;
}

void CharacterState_STUNNED_FAT::Update() {
  _stunnedTime += engine::Time::deltaTime();
  if (_stunnedTime > 2.0f && _stunnedTime < 100.0f) {
    // Jumping past the upper limit of 100 keeps this block from asking for idle a second time
    // should Update run again.
    _stunnedTime = 200.0f;
    ChangeState<CharacterState_IDLE>();
    return;
  }
  DieIfBeaten();
}

void CharacterState_STUNNED_MUSCLED::Begin() { KnockDown("fall"); }

void CharacterState_STUNNED_MUSCLED::Update() {
  _stunnedTime += engine::Time::deltaTime();
  Character* c = character();
  if (c && _stunnedTime > 2.0f) {
    // Getting up takes two passes: the first shifts the body and starts the clip, later ones wait
    // for that clip to end before going idle.
    if (!_standingUp) {
      // The shift is 3 units against the facing: looking right moves him to the left.
      c->Move(V3(c->direction().x >= 0.0f ? -3.0f : 3.0f, 0.0f, 0.0f));
      enemy::PlayClip(*this, Anim::DEAD, "standup");
      _standingUp = true;
    } else if (!Playing(*this, Anim::DEAD)) {
      ChangeState<CharacterState_IDLE>();
      return;
    }
  }
  DieIfBeaten();
}

// ---- fat death ----------------------------------------------------------------------------------------

void CharacterState_DEAD_ENEMYFAT::Update() {
  CharacterState_DEAD_ENEMY::Update();
  // Each ground contact adds one, so the body stops moving by itself after the third.
  if (_smokes > 2) return;
  Character* c = character();
  if (!c) return;
  ToggleAgent(*c, false);
  const float dt = engine::Time::deltaTime();
  const V3 left(-1.0f, 0.0f, 0.0f);
  // Vertical and sideways forces share one scale: a _moveForce of 0.4 over a 0.02 s frame gives
  // 0.4 units, directed against the facing.
  c->Move((V3(0.0f, 1.0f, 0.0f) * _bounceForce + left * c->direction().x * _moveForce) * dt * 50.0f);
  _bounceForce -= 0.5f * dt;
  // The lower bound stops the slide at zero; without it the body would start sliding the other
  // way.
  _moveForce = std::clamp(_moveForce - 0.5f * dt, 0.0f, 1.0f);
  if (!LevelManager::exists()) return;
  V3 pos = c->transform().position();
  // The search starts 2 units above the body, so the floor can still be found when this frame's
  // move has sunk him slightly into it.
  const V3 ground = LevelManager::instance()->rayCastManager().GetGroundPointFromPosition(pos + V3(0.0f, 2.0f, 0.0f));
  if (!(ground.y > pos.y)) return;
  pos.y = ground.y;
  c->transform().SetPosition(pos);
  // The fall is turned upwards and keeps 45 percent: a force of -0.4 becomes 0.18, so each bounce
  // is weaker.
  _bounceForce = std::fabs(_bounceForce * 0.45f);
  Effect("SmokeOnFloorFX_Small", pos + left * c->direction().x * 2.0f);
  Shake(0.2f, 0.15f);
  ++_smokes;
}

// ---- thrown fat -----------------------------------------------------------------------------------------

CharacterAttack_ENEMYFAT_RUNCHARGE* CharacterState_THROWED_FAT::FindCharge() const {
  Character* c = character();
  CharacterAttackManager* m = c ? c->attacks() : nullptr;
  // Null when there is no attack of that name or it is of another type; callers have to check.
  return m ? dynamic_cast<CharacterAttack_ENEMYFAT_RUNCHARGE*>(m->GetByName("Charge")) : nullptr;
}

void CharacterState_THROWED_FAT::BeginThrow(const V3& direction) {
  PlayAnimationByName(Anim::THROW, "throwed");
  // Set before SyncDirection, which turns the fighter by the input's look vector.
  _inputState.lookVector = direction;
  SyncDirection();
  Character* c = character();
  if (!c) return;
  ToggleAgent(*c, false);
  // The height before the flight, which Update compares with to detect the landing.
  _originalY = c->transform().position().y;
  if (CharacterDrawer* d = drawer()) d->ToggleShadow(false);
  _attack = FindCharge();
  engine::Log::Infof("Enemy {}: thrown", enemy::Who(*this));
}

void CharacterState_THROWED_FAT::Land() {
  // Used below without a null check, so call this only with a character present, as Update does.
  Character* c = character();
  if (CharacterDrawer* d = drawer()) d->ToggleShadow(true);
  ToggleAgent(*c, true);
  Shake(0.2f, 1.4f);
  // Plays in the same THROW slot that the END phase waits on, so the clip's end releases the enemy
  // to idle.
  PlayAnimationByName(Anim::THROW, "stop");
  _state = STATE::END;
  Effect("SmokeOnFloorFX_Big", c->transform().position());
  if (auto* charge = dynamic_cast<CharacterAttack_ENEMYFAT_RUNCHARGE*>(_attack.Get())) charge->PEHPEH(2.0f, true);
  engine::Log::Infof("Enemy {}: landed", enemy::Who(*this));
}

void CharacterState_THROWED_FAT::Update() {
  SyncDirection();
  Character* c = character();
  if (!c) return;
  const V3 d = Normalised(c->direction());
  const float dt = engine::Time::deltaTime();
  CharacterDrawer* drawer = this->drawer();
  switch (_state) {
    case STATE::BEGIN:
      if (!Playing(*this, Anim::THROW)) {
        // The run-up covers 2 units here and 2 for each of the two clip events, 6 in all when each
        // event is seen once.
        c->Move(d * 2.0f);
        PlayAnimationByName(Anim::THROW, "throwing");
        _state = STATE::FLY;
        break;
      }
      if (drawer && drawer->HasEvent("POS0")) c->Move(d * 2.0f);
      if (drawer && drawer->HasEvent("POS1")) c->Move(d * 2.0f);
      break;
    case STATE::FLY: {
      _flyTime += dt;
      c->Move(d * 20.0f * dt);
      c->Move(V3(0.0f, -_flyTime, 0.0f));
      // The first moments deal no blows: with 0.02 s frames they begin on the third, at 0.06 s.
      if (_flyTime > 0.05f) {
        // Looked up again when BeginThrow found nothing or the attack has gone since.
        if (!_attack.Get()) _attack = FindCharge();
        // Without a charge attack the flight deals no blows.
        if (auto* charge = dynamic_cast<CharacterAttack_ENEMYFAT_RUNCHARGE*>(_attack.Get())) charge->PEHPEH(1.0f, true);
      }
      // Falling more than 0.8 below the starting height is the usual landing; the 1.5 s limit ends
      // a flight that never gets that low.
      if (_flyTime > 1.5f || c->transform().position().y < _originalY - 0.8f) Land();
      break;
    }
    case STATE::END:
      if (!Playing(*this, Anim::THROW)) ChangeState<CharacterState_IDLE>();
      break;
  }
}

// ---- throwers ---------------------------------------------------------------------------------------------

void CharacterState_THROW_MUSCLED::Begin() {
  Character* c = character();
  if (!c) return;
  ToggleAgent(*c, false);
  // Update puts the thrower back here every frame, so nothing can push him away during the throw.
  _originalPosition = c->transform().position();
}

void CharacterState_THROW_MUSCLED::BeginWith(CharacterState_THROWED_FAT* flight, const V3& direction,
                                             const char* clip) {
  // Both links are cleared first, so a throw without a flight does not keep watching an earlier
  // one.
  _fat.Reset();
  _fatThrowedstate.reset();
  if (flight)
    if (Character* fat = flight->character()) {
      _fat = fat;
      // The state is remembered only if it is the fat enemy's current one. That also makes the
      // static_cast in Update valid, since the stored pointer is known to be a
      // CharacterState_THROWED_FAT.
      if (CharacterStateMachine* sm = fat->stateMachine(); sm && sm->currentState() == flight)
        _fatThrowedstate = sm->currentStateShared();
    }
  PlayAnimationByName(Anim::THROW, clip);
  _inputState.lookVector = direction;
  SyncDirection();
}

void CharacterState_THROW_MUSCLED::BeginFront(CharacterState_THROWED_FAT* flight, const V3& direction) {
  BeginWith(flight, direction, "throw_front");
}

void CharacterState_THROW_MUSCLED::BeginBack(CharacterState_THROWED_FAT* flight, const V3& direction) {
  BeginWith(flight, direction, "throw_back");
}

void CharacterState_THROW_MUSCLED::Update() {
  SyncDirection();
  Character* c = character();
  if (!c) return;
  c->transform().SetPosition(_originalPosition);
  // The flight counts only while its fat enemy is there, switched on and still in it.
  bool flying = false;
  if (Character* fat = _fat.Get(); fat && fat->isActiveAndEnabled())
    if (std::shared_ptr<CharacterState> s = _fatThrowedstate.lock();
        s && fat->stateMachine() && fat->stateMachine()->currentState() == s.get())
      flying = static_cast<CharacterState_THROWED_FAT*>(s.get())->IsFlying();
  // The thrower is released by whichever comes first, the end of his clip or the start of the
  // flight. With no flight to watch, only the clip counts.
  if (Playing(*this, Anim::THROW) && !flying) return;
  // The agent comes back on before idle, undoing what Begin switched off.
  ToggleAgent(*c, true);
  ChangeState<CharacterState_IDLE>();
}

}  // namespace qor
