/*
 * Gives the island boss his own stunned, idle, hit and walk states. A strong blow in the hit state
 * switches him to the stunned state and passes on the push; from there he falls, lies, and either
 * stands up into idle or dies and ends the running fight. The bridge, reached through the fight's
 * static instance, decides whether standing up restores his health and whether idling may show him
 * looking round. Height 1.0 separates the ground, where the navigation agent is used, from the
 * bridge's deck.
 */
#include "game/bosses/isle/CharacterState_ZOLTAN.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/bosses/isle/Minigame_LVL_ISLEBOSS.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttack_SPECIAL.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PickablesManager.h"
#include "game/levels/isle/LVL_ISLE_Bridge.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_ENEMY.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
constexpr const char* kHitGround = "event:/ENEMIES/GENERAL GUYS/HIT GROUND/HitGround";

// Null both when there is no fight and when the fight has no bridge, so callers must decide what
// that means for them.
const LVL_ISLE_Bridge* Bridge() {
  const Minigame_LVL_ISLEBOSS* fight = Minigame_LVL_ISLEBOSS::instance.Get();
  return fight ? fight->bridge.Get() : nullptr;
}
/// The bridge still holds him up (no fight or no bridge counts as holding).
bool BridgeHolds() {
  const LVL_ISLE_Bridge* b = Bridge();
  return !b || b->state != LVL_ISLE_Bridge::STATE::BROKEN;
}
}  // namespace

// ---- stunned -------------------------------------------------------------------------------------

void CharacterState_STUNNED_ZOLTAN::Begin() {
  CharacterState_STUNNED::Begin();
  // Replaces the field's default of 4 seconds each time the state begins.
  _stunnedTime = 1.0f;
  Character* c = character();
  // Only near the ground does he get his agent back at once; higher up he is on the deck, off the
  // mesh.
  if (c && c->transform().position().y < 1.0f) SetAgent(c, true);
}

// Turns him to the right whatever side the push came from, and restarts the fall. A push that
// arrives while he is lying therefore sends him back to FLYING with the clock at zero.
void CharacterState_STUNNED_ZOLTAN::AddPushForce(const engine::Vector3& pushVector, float speed) {
  CharacterState_STUNNED::AddPushForce(pushVector, speed);
  const engine::Vector3 right(1.0f, 0.0f, 0.0f);
  inputState().lookVector = right;
  if (Character* c = character()) {
    if (CharacterState* cur = c->currentState()) cur->inputState().lookVector = right;
    c->SetDirection(right);
  }
  enemy::PlayClip(*this, Anim::DEAD, "fall");
  _state = STATE::FLYING;
  _time = 0.0f;
  engine::Log::Info("Zoltan: knocked down");
}

void CharacterState_STUNNED_ZOLTAN::StandUp() {
  if (Character* c = character())
    if (LevelManager::exists()) LevelManager::instance()->pickablesManager().ClearPickableItem(c);
  // Uses the same DEAD slot as the fall clip, which is why Update tests that slot both for the end
  // of the fall and for the end of standing up.
  enemy::PlayClip(*this, Anim::DEAD, "standUp");
  _state = STATE::STANDUP;
}

void CharacterState_STUNNED_ZOLTAN::Update() {
  CharacterState_STUNNED::Update();
  Character* c = character();
  if (!c) return;
  const float dt = engine::Time::deltaTime();
  switch (_state) {
    case STATE::FLYING:
      _time += dt;
      // The end of the clip, not the clock, ends the fall.
      if (Playing(*this, Anim::DEAD)) return;
      _state = STATE::ON_FLOOR;
      _time = 0.0f;
      if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(kHitGround, c->gameObject());
      break;
    case STATE::ON_FLOOR: {
      _time += dt;
      const CharacterStats* s = c->stats();
      // Checked before the lying time, because standing up could refill his health: at zero he
      // must die here and not reach StandUp.
      if (s && s->health <= 0.0f) {
        engine::Log::Info("Zoltan: dead");
        ChangeState<CharacterState_DEAD>();
        // The fight's instance stays set after it ends; only a running fight is ended.
        if (Minigame_LVL_ISLEBOSS* fight = Minigame_LVL_ISLEBOSS::instance.Get(); fight && fight->running())
          fight->Exit();
        return;
      }
      if (_time > _stunnedTime) StandUp();
      break;
    }
    case STATE::TURNING:
      break;
    case STATE::STANDUP: {
      if (Playing(*this, Anim::DEAD)) return;
      // Until the bridge breaks, every knock-down he survives wipes out the damage done so far.
      if (BridgeHolds())
        if (CharacterStats* s = c->stats()) s->health = s->maxHealth;
      // From x 5.0 he ends up at 3.6, at the same height and depth.
      c->transform().SetPosition(c->transform().position() + engine::Vector3(-1.4f, 0.0f, 0.0f));
      SetAgent(c, true);
      engine::Log::Infof("Zoltan: stands up, health {}", c->stats() ? c->stats()->health : 0.0f);
      ChangeState<CharacterState_IDLE>();
      break;
    }
  }
}

// ---- idle ----------------------------------------------------------------------------------------

void CharacterState_IDLE_ZOLTAN::InitAnimations() {
  // Two separate draws, and the second wins. With the bridge holding, about 20% of the time he
  // looks round, 16% he is proud and 64% plain; once it is broken, about 20% proud and 80% plain.
  const int first = engine::Random::Range(0, 100);
  const int second = engine::Random::Range(0, 100);
  std::string clip = first < 20 ? "idleProud" : "idle";
  const LVL_ISLE_Bridge* b = Bridge();
  // Unlike BridgeHolds, this also needs the fight to exist.
  if (second < 20 && Minigame_LVL_ISLEBOSS::instance && (!b || b->state != LVL_ISLE_Bridge::STATE::BROKEN)) clip = "look";
  enemy::PlayClip(*this, Anim::IDLE, clip);
}

// ---- hit -----------------------------------------------------------------------------------------

bool CharacterState_HITTED_ZOLTAN::IsStrong(const CharacterAttack* attack, const CharacterAttack::AttackArea* area) {
  // Without an attack the blow is never strong, so the damager overload of Initialize, which
  // passes null, cannot knock him down. An area of damage 10 is strong, 9.9 is not, unless the
  // attack is the charge.
  if (!attack) return false;
  if (dynamic_cast<const CharacterAttack_ENEMYFAT_RUNCHARGE*>(attack)) return true;
  return area && area->damage >= 10.0f;
}

void CharacterState_HITTED_ZOLTAN::SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea* area) {
  enemy::PlayClip(*this, Anim::HITTED, _pushVector.y > 0.0f ? "hitHigh" : "hitLow", 12.0f);
  // The clip is picked first because it needs the push as it came. A push of (1, 1, 0), length
  // about 1.41, plays "hitHigh" and is then dropped, so he stays in place. A strong blow still
  // knocks him down, with the push zeroed.
  if (glm::length(_pushVector) < 2.0f) _pushVector = engine::Vector3(0.0f);
  Character* c = character();
  const CharacterStats* s = c ? c->stats() : nullptr;
  if (s && s->health > 0.0f && IsStrong(attack, area))
    if (auto* stun = ChangeState<CharacterState_STUNNED>()) stun->AddPushForce(_pushVector, -1.0f);
}

void CharacterState_HITTED_ZOLTAN::Initialize(IDamagerItem* damager, const engine::Vector3& pushVector,
                                             DamagerHitType hitType) {
  CharacterState_HITTED::Initialize(damager, pushVector, hitType);
  SelectAnimation(nullptr, nullptr);
}

void CharacterState_HITTED_ZOLTAN::Update() {
  _stateTime += engine::Time::deltaTime();
  // Returns as soon as another state has taken over, so the push is not applied from a state
  // already left.
  if (ListenStun()) return;
  if (!Playing(*this, Anim::HITTED)) {
    ChangeState<CharacterState_IDLE>();
    return;
  }
  UpdatePushVector();
}

// ---- walk ----------------------------------------------------------------------------------------

bool CharacterState_WALK_ZOLTAN::UpdateWalk() {
  Character* c = character();
  const CharacterStats* s = c ? c->stats() : nullptr;
  // Off the ground the navigation mesh would pull him down to the beach under the bridge.
  if (!c || !s || c->transform().position().y < 1.0f) return CharacterState_WALK_ENEMY::UpdateWalk();
  // Only sideways input counts on the deck; depth is dropped and height is untouched, which keeps
  // him on the bridge's line.
  const engine::Vector3 move(_inputState.moveVector.x, 0.0f, 0.0f);
  // Written as a negation so that a NaN input also stops here and never reaches his position.
  if (!(std::abs(move.x) > 0.001f)) return true;
  SyncDirection();
  ChangeWalkAnimationDirection(glm::dot(move, _inputState.lookVector), false);
  // With walkSpeed 2, input -1 and a frame of 0.02 s he moves 0.04 to the left.
  c->transform().SetPosition(c->transform().position() + s->walkSpeed * move * engine::Time::deltaTime());
  return false;
}

// Each string repeats the class name and the text its ToString returns, so a renamed state has to
// change in all of these places.
void RegisterZoltanStates() {
  CharacterStateMachine::RegisterState<CharacterState_STUNNED_ZOLTAN>("CharacterState_STUNNED_ZOLTAN");
  CharacterStateMachine::RegisterState<CharacterState_IDLE_ZOLTAN>("CharacterState_IDLE_ZOLTAN");
  CharacterStateMachine::RegisterState<CharacterState_HITTED_ZOLTAN>("CharacterState_HITTED_ZOLTAN");
  CharacterStateMachine::RegisterState<CharacterState_WALK_ZOLTAN>("CharacterState_WALK_ZOLTAN");
}

}  // namespace qor
