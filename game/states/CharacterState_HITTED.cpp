/*
 * Runs a struck fighter's reaction: an Initialize form stores a push, and each Update shrinks it,
 * moves the fighter by it and goes to idle when it is spent or time is up. Health is checked
 * before the push is applied, so a fighter at zero health leaves for the stun or for death first.
 * The stun takes over the remaining push and lets it fade more slowly.
 */
#include "game/states/CharacterState_HITTED.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterStats.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

namespace {
constexpr float kHitMaxTime = 0.2f;
constexpr float kSpentPush = 0.01f;

float RandomDecay() { return engine::Random::Range(5.0f, 20.0f); }

/// Moves `push` toward zero by the share `speed` x frame time (at most all of it).
engine::Vector3 Decay(const engine::Vector3& push, float speed) {
  // Without the upper bound a long frame would reverse the push: speed 20 over 0.1 s gives 2, and
  // 1 - 2 = -1. Clamped to 1, the push just becomes zero.
  const float k = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
  return push * (1.0f - k);
}
}  // namespace

// ---- CharacterState_HITTED ----------------------------------------------------------------------

void CharacterState_HITTED::Initialize(CharacterAttack* attack, const CharacterAttack::AttackArea* attackArea) {
  _attack = attack;
  if (attackArea) _attackArea = *attackArea;
  // The push is set before the clip is chosen, so an override of SelectAnimation can already read
  // it.
  SetPushVector(attack, attackArea);
  SelectAnimation(attack, attackArea);
  _speed = RandomDecay();
}

void CharacterState_HITTED::Initialize(IDamagerItem*, const engine::Vector3& pushVector, DamagerHitType) {
  _pushVector = pushVector;
  _speed = RandomDecay();
}

void CharacterState_HITTED::SelectAnimation(CharacterAttack*, const CharacterAttack::AttackArea*) {
  PlayAnimation(CharacterAnimation::Animation::HITTED);
}

void CharacterState_HITTED::SetPushVector(CharacterAttack* attack, const CharacterAttack::AttackArea* attackArea) {
  _pushVector = engine::Vector3(0.0f);
  // A missing attack or area leaves a zero push, which ends the state in its first Update.
  if (!attack || !attackArea) return;
  const Character* attacker = attack->character();
  engine::Vector3 d = attacker ? attacker->direction() : engine::Vector3(0.0f);
  const float len = glm::length(d);
  d = len > 0.00001f ? d / len : engine::Vector3(0.0f);
  // The area's angles turn the forward axis +z; the result is then turned again to follow the
  // attacker's facing.
  engine::Vector3 along = engine::Quat::Euler(attackArea->direction) * engine::Vector3(0.0f, 0.0f, 1.0f);
  if (glm::length(along) > 0.0f) along = glm::normalize(along);
  along = engine::Quat::LookRotation(d) * along;
  // With a range of 2 to 4, a draw of 3 and along = (0.8, 0.6, 0), the push is (1.2, 0.9, 0).
  const float r = engine::Random::Range(attackArea->pushRange.x, attackArea->pushRange.y);
  // The push has no depth: fighters are pushed across and up only.
  _pushVector = engine::Vector3(along.x * r * 0.5f, along.y * r * 0.5f, 0.0f);
}

void CharacterState_HITTED::Update() {
  const float dt = engine::Time::deltaTime();
  _stateTime += dt;
  // Going on after a state change could replace the stun or death with idle below.
  if (ListenStun()) return;
  UpdatePushVector();
  _time += dt;
  // At 60 frames per second and decay speed 5, a push of length 1 still has about 0.35 left after
  // 0.2 s, so the time limit ends it.
  if (glm::length(_pushVector) <= kSpentPush || _time > kHitMaxTime) ChangeState<CharacterState_IDLE>();
}

void CharacterState_HITTED::UpdatePushVector() {
  _pushVector = Decay(_pushVector, _speed);
  if (Character* c = character()) c->Move(_pushVector * std::clamp(engine::Time::deltaTime() * 20.0f, 0.0f, 4.0f));
}

bool CharacterState_HITTED::ListenStun() {
  Character* c = character();
  const CharacterStats* stats = c ? c->stats() : nullptr;
  if (!stats || stats->health > 0.0f) return false;
  // Copied first, so that nothing is read from this state after the change.
  const engine::Vector3 push = _pushVector;
  if (stats->isStunnable) {
    // The negative speed makes AddPushForce draw its own decay speed.
    if (CharacterState_STUNNED* stun = ChangeState<CharacterState_STUNNED>()) stun->AddPushForce(push, -1.0f);
  } else if (CharacterState_DEAD* dead = ChangeState<CharacterState_DEAD>()) {
    dead->PlayAnimation();
  }
  return true;
}

// ---- CharacterState_STUNNED ---------------------------------------------------------------------

void CharacterState_STUNNED::Begin() {
  CharacterState::Begin();
  Character* c = character();
  if (!c) return;
  if (CharacterSlot* slot = c->GetBookedSlot()) slot->UnBook();
  if (CharacterInteractions* in = c->interactions()) in->DropAllItems(1.0f);
}

void CharacterState_STUNNED::Update() {
  const float dt = engine::Time::deltaTime();
  _stateTime += dt;
  _pushVector = Decay(_pushVector, _speed);
  if (Character* c = character()) c->Move(_pushVector * dt * 10.0f);
}

void CharacterState_STUNNED::ProcessAttacked(CharacterAttack* attack) {
  // While _attackable is false the attack is dropped here; ProcessHit has the same gate.
  if (_attackable) CharacterState::ProcessAttacked(attack);
}

void CharacterState_STUNNED::ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType type) {
  if (_attackable) CharacterState::ProcessHit(damager, pushVector, type);
}

void CharacterState_STUNNED::AddPushForce(const engine::Vector3& pushVector, float speed) {
  // Replaces any push still running. A speed of 0 is kept and means no decay; only negative values
  // draw 1 to 3.
  _pushVector = pushVector;
  _speed = speed < 0.0f ? engine::Random::Range(1.0f, 3.0f) : speed;
}

}  // namespace qor
