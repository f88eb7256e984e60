/*
 * Moves an attacker across the level while it strikes, draining its special charge as it goes.
 * Begin resets the attack and fixes a travel direction from the sideways input, then Exec advances
 * by the frame's delta time through the phases until _state becomes END. Clip events and clip ends
 * drive the kick, while the slide also depends on a decaying force. Movement comes before the hit
 * steps, so the strike area is placed where the body now stands.
 */
#include "game/characters/CharacterAttack_CHARGING.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_GORM.h"

namespace qor {

using V3 = engine::Vector3;
using Anim = CharacterAnimation::Animation;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// An empty clip name leaves the slot as it is, so a missing hit clip makes the next Playing test
// fail and the phase ends.
void BindAndPlay(CharacterDrawer* d, Anim slot, const std::string& clip, float fps) {
  if (!d || clip.empty()) return;
  d->SetAnimationClipName(slot, clip, true);
  d->PlayAnimation(slot, fps, 0.0f);
}

bool Playing(const CharacterDrawer* d, Anim slot) { return d && d->IsAnimationPlaying(slot); }

/// The sideways move input of the attacker's state, which the attack then faces and follows.
float SidewaysInput(Character* me) {
  CharacterState* st = me ? me->currentState() : nullptr;
  return st ? st->inputState().moveVector.x : 0.0f;
}

// Overwrites the move input, so SidewaysInput has to be read before this call.
void FaceAlong(Character* me, const V3& dir) {
  CharacterState* st = me ? me->currentState() : nullptr;
  if (!st) return;
  st->inputState().moveVector = dir;
  st->inputState().lookVector = dir;
  st->SyncDirection();
}

const std::string& NameOf(const Character* c) {
  static const std::string none = "(none)";
  return c && c->gameObject() ? c->gameObject()->name : none;
}
}  // namespace

// ---- running kick -------------------------------------------------------------------------------

void CharacterAttack_RUNKICK::Begin(bool dontAddCharge) {
  CharacterAttack::Begin(dontAddCharge);
  _state = STATE::ATTACK;
  _speed = 10.0f;
  BindAndPlay(drawer(), _animationGroup, animationClipName_attack, 12.0f);
  Character* me = character();
  const float x = SidewaysInput(me);
  // Reduced to a sign: an input of 0.3 travels as fast as 1.0, and no input kicks on the spot.
  _direction = x > 0.0f ? V3(1.0f, 0.0f, 0.0f) : x < 0.0f ? V3(-1.0f, 0.0f, 0.0f) : V3(0.0f);
  FaceAlong(me, _direction);
  _attackFrames = false;
  recordHitsInfos = true;
  ClearHitsInfos();
  if (!targetAreas.empty()) targetAreas[0].damage = 20.0f;
  points = 2.0f;
  engine::Log::Infof("Special: {} running kick ({})", NameOf(me), name());
}

void CharacterAttack_RUNKICK::Exec() {
  Character* me = character();
  if (!me) return;
  const float dt = engine::Time::deltaTime();
  CharacterDrawer* d = drawer();
  switch (_state) {
    case STATE::ATTACK:
      me->Move(_direction * 10.0f * dt);
      // Looked for in the run-up alone; without this event the window stays shut and the kick
      // strikes nobody.
      if (d && d->HasEvent("BEGIN")) _attackFrames = true;
      if (!Playing(d, _animationGroup)) {
        BindAndPlay(d, _animationGroup, animationClipName_hit, 12.0f);
        _state = STATE::HIT;
      }
      break;
    case STATE::HIT:
      me->Move(_direction * _speed * dt);
      // Loses a share of the speed per frame: at dt 1/60 the share is 0.05, so 10 becomes 9.5. The
      // clamp keeps a frame longer than 1/3 s from turning the speed negative.
      _speed -= _speed * Clamp01(3.0f * dt);
      if (d && d->HasEvent("END")) _attackFrames = false;
      if (!Playing(d, _animationGroup)) _state = STATE::END;
      break;
    default:
      break;
  }
  if (!_attackFrames || targetAreas.empty()) return;
  // Half the current speed, so the push starts at 5 and weakens as the kick slows.
  targetAreas[0].pushRange = engine::Vector2(_speed * 0.5f, _speed * 0.5f);
  PerformAttack(true);
  targetAreas[0].UpdateWorldPosition(*me, false);
  PerformAttackOnOtherColliders(targetAreas[0], 2.0f);
  // Costs 30 charge per second of open window; reaching 0 does not end the kick.
  if (CharacterStats* s = me->stats())
    s->specialAttackCharge = std::clamp(s->specialAttackCharge - 30.0f * dt, 0.0f, 100.0f);
}

// ---- shoulder slide -----------------------------------------------------------------------------

void CharacterAttack_SHOVE::Begin(bool dontAddCharge) {
  CharacterAttack::Begin(dontAddCharge);
  _state = STATE::ATTACK;
  _shoveState = SHOVE_STATE::SLIDE;
  // The force below grows with the run: 1 s gives 15, while runs under 1/3 s get 5 and runs over
  // 4/3 s get 20.
  _stopTime = 0.0f;
  // The run his walk measured (one clock: the walk writes it, the slide reads it).
  _force = std::clamp(15.0f * CharacterState_WALK_GORM::lastRunTime, 5.0f, 20.0f);
  BindAndPlay(drawer(), _animationGroup, animationClipName_attack, 12.0f);
  Character* me = character();
  // Keeps the input's size, unlike the kick: an input of 0.5 slides at half speed.
  _direction = V3(SidewaysInput(me), 0.0f, 0.0f);
  FaceAlong(me, _direction);
  SetSmoke(true);
  recordHitsInfos = true;
  ClearHitsInfos();
  if (!targetAreas.empty()) targetAreas[0].damage = 20.0f;
  points = 2.0f;
  sfxHit = "event:/GORM/SPECIALS/Slam";
  if (me)
    if (AudioManager* audio = AudioManager::instance())
      audio->PlayEvent("event:/GORM/SPECIALS/Slide", me->GetPosition(), 1.0f);
  engine::Log::Infof("Special: {} shoulder slide ({}, force {:.1f})", NameOf(me), name(), _force);
}

void CharacterAttack_SHOVE::Exec() {
  Character* me = character();
  if (!me) return;
  const float dt = engine::Time::deltaTime();
  CharacterDrawer* d = drawer();
  if (_state == STATE::END) return;
  if (_shoveState == SHOVE_STATE::SLIDE) {
    me->Move(_direction * (_force + 2.0f) * dt);
    // Falls to the limit of 2 in about 1.15 s from 20, or 0.46 s from 5. The extra 2 in the move
    // above keeps the last of the slide from crawling.
    _force -= _force * Clamp01(2.0f * dt);
    if (!targetAreas.empty()) {
      targetAreas[0].pushRange = engine::Vector2(_force * 0.5f, _force * 0.5f);
      PerformAttack(true);
      targetAreas[0].UpdateWorldPosition(*me, false);
      PerformAttackOnOtherColliders(targetAreas[0], 1.0f);
    }
    CharacterStats* s = me->stats();
    if (s) s->specialAttackCharge -= 15.0f * dt;
    // A fighter without stats has no charge to run out, so just the force and the clip can end its
    // slide.
    if (_force <= 2.0f || !Playing(d, _animationGroup) || (s && s->specialAttackCharge <= 0.0f)) {
      _stopTime = 0.0f;
      SetSmoke(false);
      BindAndPlay(d, Anim::CUSTOM, animationClipName_hit, 8.0f);
      _shoveState = SHOVE_STATE::STOP;
    }
    return;
  }
  _stopTime += dt;
  // The 2 s cap ends the recovery even if its clip is still playing.
  if (_stopTime > 2.0f || !Playing(d, Anim::CUSTOM)) _state = STATE::END;
}

// The flag follows the request even when no particle system is bound. Play is skipped while one is
// running, so its live puffs are not restarted.
void CharacterAttack_SHOVE::SetSmoke(bool on) {
  _smoke = on;
  engine::ParticleSystem* dust = smoke.Get();
  if (!dust) return;
  dust->SetEmissionEnabled(on);
  if (on && !dust->isPlaying()) dust->Play();
}

// Turns the dust off here too, since the attack can be ended in mid-slide, before Exec has done
// it.
void CharacterAttack_SHOVE::End() {
  SetSmoke(false);
  _state = STATE::END;
}

void RegisterChargingAttacks(engine::TypeRegistry& reg) {
  reg.Class<CharacterAttack_RUNKICK>("CharacterAttack_RUNKICK").Base<CharacterAttack>();
  reg.Class<CharacterAttack_SHOVE>("CharacterAttack_SHOVE")
      .Base<CharacterAttack>()
      .Field("smoke", &CharacterAttack_SHOVE::smoke);
}

}  // namespace qor
