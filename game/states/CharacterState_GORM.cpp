/*
 * Runs a fighter's walking and running, grabbing, reacting to blows and throwing, each as its own
 * state with a per-frame Update. Input arrives through _inputState, and animation sets the pace:
 * phases advance when a clip's slot stops playing, while grabs and throws act on named clip
 * events. ChangeState hands control on, so updates return, or do nothing more, after calling it. A
 * blow enters through Initialize, which picks the clip and may go straight on to the stunned
 * state.
 */
#include "game/states/CharacterState_GORM.h"

#include <algorithm>
#include <typeindex>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttack_SPECIAL.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/core/RayCastManager.h"
#include "game/core/Utils.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
using Button = InputState::ButtonState;
constexpr float kNoMove = 0.001f;

// A vector too short to normalise gives zero instead of NaN; the hit code below relies on that for
// blows without push.
engine::Vector3 Unit(const engine::Vector3& v) {
  const float len = glm::length(v);
  return len > 0.00001f ? v / len : engine::Vector3(0.0f);
}

// A missing drawer counts as ended, so states waiting for a clip move on instead of hanging.
bool SlotEnded(const CharacterState& s, Anim a) {
  const CharacterDrawer* d = s.drawer();
  return !d || !d->IsAnimationPlaying(a);
}

// Lets an update find out that the machine has already left this state.
bool IsCurrent(const CharacterState& s) {
  const CharacterStateMachine* sm = s.stateMachine();
  return sm && sm->currentState() == &s;
}

bool IsCpu(const Character* c) { return c && dynamic_cast<const CharacterCommander_CPU*>(c->commander()); }

std::string NameOf(const Character* c) { return c && c->gameObject() ? c->gameObject()->name : std::string("?"); }
}  // namespace

// ---- CharacterState_WALK_GORM -------------------------------------------------------------------

bool CharacterState_WALK_GORM::lookAlwaysRight() const {
  const Character* c = character();
  const CharacterInteractions* in = c ? c->interactions() : nullptr;
  return in && in->lookAlwaysRightMode;
}

// Only a fighter locked to face right gets "walkback"; otherwise he turns towards his movement and
// "walk" serves both ways.
std::string CharacterState_WALK_GORM::GetDefaultWalkAnimName(const engine::Vector3& dir) const {
  return lookAlwaysRight() && dir.x < 0.0f ? "walkback" : "walk";
}

// Transition clips go in the CUSTOM slot and the walk and run cycles in WALK, so CustomEnded()
// tells when a transition is over.
void CharacterState_WALK_GORM::PlayCustom(const char* clip) { PlayAnimationByName(Anim::CUSTOM, clip); }

bool CharacterState_WALK_GORM::CustomEnded() const { return SlotEnded(*this, Anim::CUSTOM); }

void CharacterState_WALK_GORM::Begin() {
  Character* c = character();
  if (CharacterInteractions* in = c ? c->interactions() : nullptr; in && in->lookAlwaysRightMode)
    in->ForceLookDirection(engine::Vector3(1.0f, 0.0f, 0.0f));
  PlayAnimationByName(Anim::WALK, GetDefaultWalkAnimName(_inputState.moveVector));
  SyncDirection();
  if (const CharacterStats* stats = c ? c->stats() : nullptr) _speed = stats->walkSpeed;
  _walkDirection = _inputState.moveVector;
  // Cached for the whole walk: a commander swapped midway is noticed at the next Begin.
  _isAI = IsCpu(c);
  lastRunTime = 0.0f;
}

void CharacterState_WALK_GORM::Update() {
  bool idle = false;
  UpdateStandardMode(idle);
  if (!IsCurrent(*this)) return;
  // Short-circuit order is the priority: throw, attack, grab, block. The first to answer true ends
  // the update, so idle is entered only when no action was taken.
  if (ListenThrowInputs() || ListenAttackInputs() || ListenGrabInputs() || ListenBlockInput()) return;
  if (idle) ChangeState<CharacterState_IDLE>();
}

void CharacterState_WALK_GORM::UpdateStandardMode(bool& idle) {
  Character* c = character();
  const CharacterStats* stats = c ? c->stats() : nullptr;
  // Without a character or stats there is no speed to walk at, so the caller is told to go idle.
  if (!c || !stats) {
    idle = true;
    return;
  }
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 move = _inputState.moveVector;
  const bool runHeld = _inputState.run == Button::PRESSING;
  const bool alwaysRight = lookAlwaysRight();
  CharacterInteractions* in = c->interactions();

  if (alwaysRight) {
    in->ForceLookDirection(engine::Vector3(1.0f, 0.0f, 0.0f));
    if (move.x < 0.0f || (move.x > 0.0f && !runHeld)) PlayAnimationByName(Anim::WALK, GetDefaultWalkAnimName(move));
  }

  float target = stats->walkSpeed;
  bool ease = true;
  switch (_state) {
    case STATE::WALK:
      ease = false;  // walking keeps the walk speed exactly
      SyncDirection();
      _speed = stats->walkSpeed;
      _walkDirection = move;
      if (SlotEnded(*this, Anim::WALK)) PlayAnimationByName(Anim::WALK, GetDefaultWalkAnimName(_walkDirection));
      if (glm::length(move) < kNoMove) {
        idle = true;
        break;
      }
      // While locked to the right he cannot run backwards: holding run with a leftward direction
      // leaves him walking.
      if (runHeld && !(alwaysRight && _walkDirection.x < 0.0f)) {
        PlayCustom("walk2run");
        _state = STATE::WALK_TO_RUN;
      }
      break;
    case STATE::WALK_TO_RUN:
      // Depth follows the input at once in every phase, while x is only eased further down, so a
      // runner keeps his sideways momentum.
      _walkDirection.z = move.z;
      if (CustomEnded()) {
        PlayAnimationByName(Anim::WALK, "run");
        _state = STATE::RUN;
      }
      target = stats->runSpeed;
      break;
    case STATE::RUN: {
      lastRunTime += dt;
      _walkDirection.z = move.z;
      const bool stopped = glm::length(move) < kNoMove;
      if (stopped || !runHeld) {
        PlayCustom("run2walk");
        _state = STATE::RUN_TO_WALK;
      }
      // Zero x counts as right. Running left with _walkDirection.x at -1, an input of (0, 0, 1)
      // therefore gives true against false and starts a flip.
      const bool moveRight = move.x >= 0.0f;
      const bool goingRight = _walkDirection.x >= 0.0f;
      // Needs run held and some movement, the opposite of the test above, so the two never both
      // set _state in one frame.
      if (runHeld && moveRight != goingRight && !stopped && !alwaysRight) {
        // The input that started the flip is kept and becomes the heading when the clip ends; x
        // input during the flip does not alter it.
        _runFlipVector = move;
        PlayCustom("runFlip");
        _state = STATE::RUN_FLIP;
      }
      target = stats->runSpeed;
      break;
    }
    case STATE::RUN_TO_WALK:
      _walkDirection.z = move.z;
      if (CustomEnded()) {
        PlayAnimationByName(Anim::WALK, GetDefaultWalkAnimName(_walkDirection));
        _state = STATE::WALK;
      }
      break;
    case STATE::RUN_FLIP:
      _walkDirection.z = move.z;
      if (CustomEnded()) {
        _walkDirection = _runFlipVector;
        if (!_isAI) c->SetDirection(Unit(_walkDirection));
        PlayAnimationByName(Anim::WALK, "run");
        _state = STATE::RUN;
      }
      break;
  }
  // Closes a share of the gap per frame: at dt 0.02 a fifth of it. The clamp makes frames of 0.1 s
  // or longer land on the target instead of overshooting.
  if (ease) _speed += (target - _speed) * std::clamp(10.0f * dt, 0.0f, 1.0f);

  if (!idle && _state != STATE::RUN_FLIP) {  // he does not move during the flip
    _walkDirection += (move - _walkDirection) * std::clamp(2.0f * dt, 0.0f, 1.0f);
    if (!_isAI) {
      c->SetDirection(Unit(_walkDirection));
      if (alwaysRight) c->SetDirection(engine::Vector3(1.0f, 0.0f, 0.0f));
    }
    if (LevelManager::exists()) {
      RayCastManager& rays = LevelManager::instance()->rayCastManager();
      (void)rays.GetGroundPointFromPosition(c->GetPosition() + engine::Vector3(0.0f, 5.0f, 0.0f));
      // Uses the result of the ground query just made, so the two calls must stay together. The
      // tag belongs to the spot he stands on before this frame's step.
      const engine::RaycastHit hit = rays.lastHitInfo();
      if (engine::Collider* col = hit.collider.Get(); col && in) in->groundTag = col->gameObject()->tag;
    }
    // The halving does not build up over frames, because each phase that moves first resets z from
    // the input: a z of 1 gives 0.5 every time.
    _walkDirection.z *= 0.5f;  // movement in depth runs at half the speed
    const engine::Vector3 wanted = c->transform().position() + _walkDirection * dt * _speed;
    c->transform().SetPosition(Utils::GetNavMeshPoint(wanted, 10.0f));
  }

  // A CPU fighter faces its raw input instead of the eased heading, which is why the SetDirection
  // calls above skip it.
  if (_isAI) {
    _inputState.lookVector = move;
    c->SetDirection(_inputState.lookVector);
    SyncDirection();
  }
}

// ---- CharacterState_GRAB_GORM -------------------------------------------------------------------

void CharacterState_GRAB_GORM::Update() {
  CharacterDrawer* d = drawer();
  // _picked limits the grab to one attempt. This comes before the end-of-clip test, so an event on
  // the last frame still counts.
  if (!_picked && d && d->HasEvent("PICK")) {
    _picked = true;
    GrabItem();
    const auto* body = dynamic_cast<const Character*>(_item.Get());
    engine::Log::Info("Gorm: " + NameOf(character()) +
                      (!_grabbed ? std::string(" grabs at nothing")
                       : body    ? " grabs " + NameOf(body)
                                 : " grabs an item"));
  }
  if (SlotEnded(*this, Anim::GRAB)) EndGrab();  // a clip without "PICK" takes nothing
}

// ---- CharacterState_HITTED_GORM -----------------------------------------------------------------

void CharacterState_HITTED_GORM::Initialize(IDamagerItem* damager, const engine::Vector3& pushVector,
                                            DamagerHitType hitType) {
  CharacterState_HITTED::Initialize(damager, pushVector, hitType);
  _hitType = hitType;
  // With no attack to inspect, the stored hit type decides whether the blow is heavy, so it must
  // be set first.
  SelectAnimation(nullptr, nullptr);
}

void CharacterState_HITTED_GORM::SelectAnimation(CharacterAttack* attack,
                                                 const CharacterAttack::AttackArea* attackArea) {
  Character* c = character();
  if (!c) return;
  const engine::Vector3 p = Unit(_pushVector);
  const engine::Vector3 f = Unit(c->direction());
  // Facing (1, 0, 0), a push of (2, 0, 0) plays "hit_back" and (-1, 1, 0) plays "hit_high". A zero
  // push has a dot product of 0 and counts as from behind.
  if (glm::dot(p, f) >= 0.0f)  // pushed the way he faces: the blow came from behind
    _clip = _pushVector.y > 0.0f ? "hit_low" : "hit_back";
  else
    _clip = _pushVector.y > 0.0f ? "hit_high" : "hit_low";
  PlayAnimationByName(Anim::HITTED, _clip, 20.0f);
  // Must follow the clip choice, or every light blow would look as if it came from behind. A heavy
  // blow with a light push then knocks him down with no direction.
  if (glm::length(_pushVector) < LIGHT_PUSH) _pushVector = engine::Vector3(0.0f);  // a light blow: he stands
  bool heavy = false;
  // The hit type matters only without an attack; otherwise the attack's class or its area's damage
  // decides, and a null area is allowed.
  if (!attack)
    heavy = _hitType == DamagerHitType::HEAVY;
  else
    heavy = dynamic_cast<CharacterAttack_ENEMYFAT_RUNCHARGE*>(attack) != nullptr ||
            (attackArea && attackArea->damage >= HEAVY_DAMAGE);
  const CharacterStats* stats = c->stats();
  // Knocked down only into a hero's own stunned form: the shared one never stands up again.
  const CharacterStateMachine* sm = stateMachine();
  const bool canFall =
      sm && sm->GetOverrideType<CharacterState_STUNNED>() != std::type_index(typeid(CharacterState_STUNNED));
  if (heavy && canFall && stats && stats->health > 0.0f) {
    engine::Log::Info("Gorm: " + NameOf(c) + " is knocked down");
    // Health is left: a timed knock-down, he gets up by himself.
    if (CharacterState_STUNNED* stun = ChangeState<CharacterState_STUNNED>()) {
      stun->AddPushForce(Unit(_pushVector), -1.0f);
      stun->SetGoingToDie(false);
    }
  }
}

void CharacterState_HITTED_GORM::Update() {
  if (ListenStun()) return;
  if (SlotEnded(*this, Anim::HITTED)) {
    ChangeState<CharacterState_IDLE>();
    return;
  }
  UpdatePushVector();
  // Comes last because it may leave this state, and nothing after it should act on a state that
  // has ended.
  ListenAttackInputs();  // he can hit back out of the reaction
}

// ---- CharacterState_THROW_GORM ------------------------------------------------------------------

void CharacterState_THROW_GORM::Begin() {
  CharacterState_THROW::Begin();
  _force = 0.5f;
  animCharge = animRcharge;
  anim = animR;
  Character* c = character();
  if (const CharacterInteractions* in = c ? c->interactions() : nullptr) {
    // The right hand wins when both are full: a fighter held there selects the enemy clips,
    // anything else keeps the right-hand defaults. The left-hand clips need an empty right hand
    // and a full left one.
    const bool rightFree = in->IsHandFree(CharacterInteractions::RIGHT);
    if (!rightFree && dynamic_cast<Character*>(in->GetItemInHand(CharacterInteractions::RIGHT))) {
      animCharge = animEnemyCharge;
      anim = animEnemy;
    } else if (rightFree && !in->IsHandFree(CharacterInteractions::LEFT)) {
      animCharge = animLcharge;
      anim = animL;
    }
  }
  PlayAnimationByName(Anim::THROW, animCharge);
}

void CharacterState_THROW_GORM::Update() {
  SyncDirection();
  Character* c = character();
  switch (_state) {
    // Charging lasts a single update, so the item flies with force 3.0, not the 0.5 set in Begin.
    case STATE::CHARGE:
      _state = STATE::THROW;
      _force = 3.0f;
      PlayAnimationByName(Anim::THROW, anim);
      if (c) {
        engine::Log::Info("Gorm: " + NameOf(c) + " throws (" + anim + ")");
        if (AudioManager* audio = AudioManager::instance())
          audio->PlayEvent("event:/GORM/WHOOSH/Throw_L", c->GetPosition(), 1.0f);
      }
      break;
    case STATE::THROW:
      // The item leaves the hand on the clip's "HIT" event, checked before the clip's end so that
      // an event on the last frame still throws.
      if (CharacterDrawer* d = drawer(); d && d->HasEvent("HIT"))
        if (CharacterInteractions* in = c ? c->interactions() : nullptr) in->ThrowFirstItem(_force);
      if (SlotEnded(*this, Anim::THROW)) ChangeState<CharacterState_IDLE>();
      break;
  }
}

}  // namespace qor
