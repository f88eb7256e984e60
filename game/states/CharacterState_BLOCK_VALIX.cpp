/*
 * Runs the hero's block as a set of small state machines, one of which is chosen on the first
 * update and stepped until it leaves the state. SelectBestBlockType weighs the stick, the fighters
 * around him and the space ahead, and points _currentBlock at one of the member objects; Update
 * then calls that kind's Begin once and its Update on each call. The kinds reach input, facing and
 * drawer through _parentState, so Begin has to come before Update. Blows consult the same pointer
 * in FilterAttackDamage, and End lets the kind undo what it changed on the character.
 */
#include "game/states/CharacterState_BLOCK_VALIX.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"
#include "game/core/QorCONSTS.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_ENEMY.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
using Button = InputState::ButtonState;
const engine::Vector3 kRight{1.0f, 0.0f, 0.0f};

// A vector too short to normalise gives zero instead of a division by nearly nothing. With a
// centred stick Move therefore gets no motion, and a zero facing gives a dot product of 0 in
// ArmBlock::IsBlocking, which counts as blocked.
engine::Vector3 SafeNormal(const engine::Vector3& v) {
  const float len = glm::length(v);
  return len > 0.00001f ? v / len : engine::Vector3(0.0f);
}

void PlayAt(const std::string& path, const Character* c) {
  if (!c) return;
  if (AudioManager* audio = AudioManager::instance()) audio->PlayEvent(path, c->GetPosition(), 1.0f);
}

/// After a dodge forward or a leap the hero has passed the enemy: he turns round and his input
/// looks the new way, so that the next frame does not turn him back.
void TurnRound(CharacterState& state, Character& c) {
  // Only x is mirrored; a depth part of the direction survives the turn. Callers that still need
  // the old facing must use it before this runs.
  engine::Vector3 d = c.direction();
  d.x = -d.x;
  c.SetDirection(d);
  const engine::Vector3 facing(d.x >= 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
  if (CharacterState* cur = c.currentState()) {
    cur->inputState().moveVector = facing;
    cur->inputState().lookVector = facing;
  }
  (void)state;
}

/// An attack of group ATTACK0 straight away (he strikes the enemy he passed).
void StrikeAfterPassing(CharacterState& state, Character& c) {
  // The attack is chosen before the state that carries it is entered. Without an attack manager
  // the state change still happens.
  if (CharacterAttackManager* attacks = c.attacks()) attacks->ChooseSetAndAttack(CharacterAttack::GROUP::ATTACK0);
  state.ChangeState<CharacterState_ATTACK0>();
}
}  // namespace

// ---- BlockType ----------------------------------------------------------------------------------

Character* CharacterState_BLOCK_VALIX::BlockType::hero() const {
  return _parentState ? _parentState->character() : nullptr;
}

// Every clip of every kind is played under Anim::BLOCK, so this one test serves them all. Without
// a drawer the clip counts as ended, so a phase that waits for a clip moves on.
bool CharacterState_BLOCK_VALIX::BlockType::ClipEnded() const {
  CharacterDrawer* d = _parentState ? _parentState->drawer() : nullptr;
  return !d || !d->IsAnimationPlaying(Anim::BLOCK);
}

bool CharacterState_BLOCK_VALIX::BlockType::HasEvent(const std::string& e) const {
  CharacterDrawer* d = _parentState ? _parentState->drawer() : nullptr;
  return d && d->HasEvent(e);
}

void CharacterState_BLOCK_VALIX::BlockType::Play(const std::string& clip, float fps) {
  if (_parentState) _parentState->PlayAnimationByName(Anim::BLOCK, clip, fps);
}

// Exactly PRESSING counts as held; any other button state reads as released.
bool CharacterState_BLOCK_VALIX::BlockType::BlockHeld() const {
  return _parentState && _parentState->inputState().block == Button::PRESSING;
}

void CharacterState_BLOCK_VALIX::BlockType::ToIdle() {
  _state = STATE::INTRO;
  if (_parentState) _parentState->ChangeState<CharacterState_IDLE>();
}

void CharacterState_BLOCK_VALIX::BlockType::PlaySound(const std::string& path) const { PlayAt(path, hero()); }

// ---- ArmBlock -----------------------------------------------------------------------------------

void CharacterState_BLOCK_VALIX::ArmBlock::Begin(CharacterState_BLOCK_VALIX* parentState) {
  // The prefix given in the header builds the clip names: "block" gives "block_intro",
  // "block_loop" and "block_outro".
  BlockType::Begin(parentState);
  _state = STATE::INTRO;
  Play(_animSuffix + "_intro");
}

void CharacterState_BLOCK_VALIX::ArmBlock::Update() {
  switch (_state) {
    case STATE::INTRO:
      // The button is not looked at during the intro. A short tap still plays the intro to its
      // end, enters the loop and leaves it on the next update.
      if (ClipEnded()) {
        Play(_animSuffix + "_loop");
        _state = STATE::LOOP;
      }
      break;
    case STATE::LOOP:
      if (!BlockHeld()) {
        Play(_animSuffix + "_outro");
        _state = STATE::OUTRO;
      }
      break;
    case STATE::OUTRO:
      if (ClipEnded()) ToIdle();
      break;
  }
  // This is the one kind that syncs the direction while it runs, and the one whose protection
  // depends on facing, through IsBlocking.
  if (_parentState) _parentState->SyncDirection();
}

// Compares the two facings, not the positions. A hero facing (1,0,0) against an attacker facing
// (-1,0,0) gives -1 and blocks; both facing (1,0,0) gives 1, a blow in the back, and it goes
// through. At right angles the result is 0 and still blocks, as does a blow without an attacker.
bool CharacterState_BLOCK_VALIX::ArmBlock::IsBlocking(CharacterAttack* attack) const {
  const Character* me = hero();
  const Character* attacker = attack ? attack->character() : nullptr;
  if (!me || !attacker) return true;
  return glm::dot(SafeNormal(me->direction()), SafeNormal(attacker->direction())) <= 0.0f;
}

// ---- DodgeDown ----------------------------------------------------------------------------------

void CharacterState_BLOCK_VALIX::DodgeDown::Begin(CharacterState_BLOCK_VALIX* parentState) {
  BlockType::Begin(parentState);
  _state = STATE::INTRO;
  Play(_animSuffix + "_intro", 18.0f);
}

void CharacterState_BLOCK_VALIX::DodgeDown::Update() {
  switch (_state) {
    case STATE::INTRO:
      if (ClipEnded()) {
        Play(_animSuffix + "_loop", 18.0f);
        // Reset on entering the loop, so the intro's length does not eat into MAX_DOWN_TIME.
        _downTime = 0.0f;
        _state = STATE::LOOP;
        PlaySound("event:/VALIX/FOLEY/FoleyJump_Special");
      }
      break;
    case STATE::LOOP:
      _downTime += engine::Time::deltaTime();
      // Holding the button cannot stretch the dodge past the limit. At 0.03 s a frame the sixth
      // loop update stands at 0.18 and the seventh at 0.21, which starts the outro; letting go
      // starts it sooner.
      if (_downTime > MAX_DOWN_TIME || !BlockHeld()) {
        Play(_animSuffix + "_outro", 18.0f);
        _state = STATE::OUTRO;
      }
      break;
    case STATE::OUTRO:
      if (ClipEnded()) ToIdle();
      break;
  }
}

// ---- DodgeBack ----------------------------------------------------------------------------------

void CharacterState_BLOCK_VALIX::DodgeBack::Begin(CharacterState_BLOCK_VALIX* parentState) {
  BlockType::Begin(parentState);
  _state = STATE::INTRO;
  Play("dodge_B", 18.0f);
}

void CharacterState_BLOCK_VALIX::DodgeBack::Update() {
  switch (_state) {
    case STATE::INTRO:
      // Clip events, not timers, mark the stretch in which he travels: MOVE opens it and STOP
      // closes it, so the movement stays matched to the drawing at any frame rate.
      if (HasEvent("MOVE")) {
        _state = STATE::LOOP;
        PlaySound("event:/VALIX/FOLEY/FoleyJump_Down");
      }
      break;
    case STATE::LOOP: {
      // Away from the pushed direction, across the screen only.
      const engine::Vector3 n = SafeNormal(_parentState->inputState().moveVector);
      // The stick is read anew on each update, so centring it stops the travel. Normalising comes
      // before z is dropped: a push of (0.8, 0, 0.6) moves him at -12.8 units a second in x, a
      // pure sideways push at -16.
      if (Character* c = hero()) c->Move(engine::Vector3(-16.0f * n.x, -16.0f * n.y, 0.0f) * engine::Time::deltaTime());
      if (HasEvent("STOP")) _state = STATE::OUTRO;
      break;
    }
    case STATE::OUTRO:
      if (ClipEnded()) ToIdle();
      break;
  }
}

// ---- DodgeFront ---------------------------------------------------------------------------------

void CharacterState_BLOCK_VALIX::DodgeFront::Begin(CharacterState_BLOCK_VALIX* parentState) {
  BlockType::Begin(parentState);
  _state = STATE::INTRO;
  Play("dodge_front", 12.0f);
  _time = 0.0f;
  if (Character* c = hero())
    if (engine::NavMeshAgent* agent = c->navMeshAgent()) {
      // The radius is saved before it is overwritten, and _shrunk records that the saved value is
      // real. RestoreRadius relies on that flag.
      _originalRadius = agent->radius;
      agent->radius = 0.01f;  // he passes through the crowd
      _shrunk = true;
    }
  PlaySound("event:/VALIX/FOLEY/FoleyOnHorse");
}

void CharacterState_BLOCK_VALIX::DodgeFront::Update() {
  Character* c = hero();
  if (!c) return;
  // Taken before TurnRound flips the direction, so both the glide and the last jump go the way he
  // was facing at the start.
  const float s = _parentState->facingSign();
  const float dt = engine::Time::deltaTime();
  if (!ClipEnded()) {
    _time += dt;
    // He stands for the first 0.3 s, then glides at 6 * sin²(4t) units a second: about 5.2 at 0.3
    // s, the full 6 near 0.39 s and nothing near 0.79 s. Squaring keeps the speed from turning
    // negative and pulling him back.
    if (_time > 0.3f) {
      const float k = std::sin(4.0f * _time);
      c->Move(kRight * s * 6.0f * dt * k * k);
    }
    return;
  }
  // The clip is over and this part runs once. The radius goes back first, so RestoreRadius finds
  // nothing left to do when End calls Abort.
  RestoreRadius();
  // One jump, not scaled by frame time. SelectBestBlockType tests the same 2.4 units on the
  // navigation mesh before it settles on this dodge.
  c->Move(kRight * s * 2.4f);
  TurnRound(*_parentState, *c);
  _state = STATE::INTRO;
  LevelManager* hub = LevelManager::instance();
  // Measured from where he has landed, after the jump. Without a level manager nobody counts as
  // near and he goes to idle.
  const bool near =
      hub && !hub->GetCharactersInArea(hub->GetOppositeCharacters(*c), c->GetPosition(), 2.0f, 1 << 20).empty();
  if (near)
    StrikeAfterPassing(*_parentState, *c);
  else
    _parentState->ChangeState<CharacterState_IDLE>();
}

void CharacterState_BLOCK_VALIX::DodgeFront::RestoreRadius() {
  // Can be called any number of times. If Begin found no agent the flag was never set, and the
  // default in _originalRadius is not written to anyone.
  if (!_shrunk) return;
  _shrunk = false;
  if (Character* c = hero())
    if (engine::NavMeshAgent* agent = c->navMeshAgent()) agent->radius = _originalRadius;
}

// ---- StepUp / StepDown --------------------------------------------------------------------------

void CharacterState_BLOCK_VALIX::StepUp::Begin(CharacterState_BLOCK_VALIX* parentState) {
  BlockType::Begin(parentState);
  _state = STATE::INTRO;
  // clip() and depthSpeed() are virtual, so StepDown runs this same code with its own clip and the
  // opposite sign.
  Play(clip(), 12.0f);
}

void CharacterState_BLOCK_VALIX::StepUp::Update() {
  switch (_state) {
    case STATE::INTRO:
      if (HasEvent("MOVE")) {
        _state = STATE::LOOP;
        PlaySound("event:/VALIX/FOLEY/FoleyJump_Lateral");
      }
      break;
    case STATE::LOOP:
      // Moves along z between the MOVE and STOP events. At 12 units a second a frame of 0.02 s
      // gives 0.24 units, and the frame that brings STOP still moves.
      if (Character* c = hero()) c->Move(engine::Vector3(0.0f, 0.0f, depthSpeed()) * engine::Time::deltaTime());
      if (HasEvent("STOP")) _state = STATE::OUTRO;
      break;
    case STATE::OUTRO:
      if (ClipEnded()) ToIdle();
      break;
  }
}

// ---- Horse --------------------------------------------------------------------------------------

void CharacterState_BLOCK_VALIX::Horse::Begin(CharacterState_BLOCK_VALIX* parentState) {
  BlockType::Begin(parentState);
  _state = STATE::INTRO;
  Character* t = target.Get();
  // SelectBestBlockType sets target before Begin. The position is frozen here, and Update puts the
  // enemy back on it in each frame.
  _targetPosition = t ? t->GetPosition() : engine::Vector3(0.0f);
  _reachPointTime = 0.0f;
  Character* c = hero();
  const CharacterCommander* comm = c ? c->commander() : nullptr;
  // Compared before _lastTarget is overwritten below, or it would match each time. Testing t first
  // keeps two empty references from counting as the same enemy.
  if (t && _lastTarget.Get() == t && comm && comm->isHuman())
    Achievements::instance().UnlockAchievement(ACHIEVEMENTS::HORSE);
  _lastTarget = target;
}

// The way out without a strike: the enemy is gone, off the screen or not reached in time.
void CharacterState_BLOCK_VALIX::Horse::EndLeap() {
  _lastTarget = target;
  _state = STATE::INTRO;
  if (_parentState) _parentState->ChangeState<CharacterState_IDLE>();
}

void CharacterState_BLOCK_VALIX::Horse::Update() {
  Character* t = target.Get();
  Character* c = hero();
  if (!t || !c) {
    EndLeap();
    return;
  }
  // The enemy stays where it reeled while he runs to it and jumps.
  t->transform().SetPosition(_targetPosition);
  const float dt = engine::Time::deltaTime();
  switch (_state) {
    case STATE::INTRO: {
      // The timer is raised at the end of this phase, so zero marks the first update and the run
      // clip is not restarted on later ones.
      if (_reachPointTime == 0.0f) Play("run", 12.0f);
      engine::Vector3 to = t->GetPosition() - c->GetPosition();
      // Height is ignored, both for the distance and for the direction he runs in.
      to.y = 0.0f;
      const float dist = glm::length(to);
      const float run = c->stats() ? c->stats()->runSpeed : 0.0f;
      c->Move(SafeNormal(to) * run * dt);
      if (dist < 1.0f) {
        Play("jumpHorse", 12.0f);
        _state = STATE::LOOP;
        PlaySound("event:/VALIX/FOLEY/FoleyOnHorse");
        engine::Log::Infof("Valix leaps over {}", t->gameObject()->name);
      }
      bool offScreen = false;
      if (CameraManager* cm = CameraManager::Current())
        if (engine::Camera* cam = cm->gameCamera.Get()) {
          const float vx = cam->WorldToViewportPoint(t->GetPosition()).x;
          offScreen = vx < 0.0f || vx > 1.0f;
        }
      // Tested even in the frame that started the jump, and then it cancels the jump. The timer is
      // compared before this frame is added: at 0.2 s a frame the updates see 0, 0.2, 0.4 and 0.6,
      // and the fourth gives up.
      if (offScreen || _reachPointTime > MAX_REACH_TIME) {
        EndLeap();
        return;
      }
      _reachPointTime += dt;
      break;
    }
    case STATE::LOOP:
      if (ClipEnded()) {
        // The step must come before TurnRound, which would send it the other way. Starting less
        // than 1 unit short of the enemy along x, he ends more than 2 units beyond it.
        c->transform().SetPosition(c->GetPosition() + kRight * _parentState->facingSign() * 3.0f);
        TurnRound(*_parentState, *c);
        _state = STATE::INTRO;
        StrikeAfterPassing(*_parentState, *c);
      }
      break;
    case STATE::OUTRO:
      EndLeap();
      break;
  }
}

// ---- CharacterState_BLOCK_VALIX -----------------------------------------------------------------

float CharacterState_BLOCK_VALIX::facingSign() const {
  const Character* c = character();
  return !c || c->direction().x >= 0.0f ? 1.0f : -1.0f;
}

void CharacterState_BLOCK_VALIX::Update() {
  if (!_currentBlock) {
    if (!SelectBestBlockType()) return;
    engine::Log::Infof("Valix block: {}", _currentBlock->Name());
    _currentBlock->Begin(this);
  }
  // A kind's step may leave the state; this object stays alive until the next frame step.
  BlockType* kind = _currentBlock;
  // Fetched before the step and compared after it: once the kind has changed the state, an attack
  // press must not be handled by the state he has left.
  CharacterStateMachine* sm = stateMachine();
  kind->Update();
  if (sm && sm->currentState() != this) return;
  if (kind->canAttack()) ListenAttackInputs();
}

void CharacterState_BLOCK_VALIX::End() {
  // A dodge forward cut short (a cutscene, a director rule) must not leave him able to walk through
  // everyone for good.
  if (_currentBlock) _currentBlock->Abort();
  CharacterState_BLOCK::End();
}

float CharacterState_BLOCK_VALIX::FilterAttackDamage(CharacterAttack* attack, const CharacterAttack::AttackArea* area,
                                                     float damage) {
  // Before the first frame has chosen a kind the block is taken as a full dodge: all but one kind
  // stop every blow, and the press that made this state is the player's intent to avoid it.
  if (!_currentBlock || _currentBlock->IsBlocking(attack)) {
    if (Character* c = character())
      if (AudioManager* audio = AudioManager::instance())
        audio->PlayOneShot("event:/GORM/BLOCK/GormBlock", c->gameObject());
    // ProcessAttacked stops at a damage of zero, so a blocked blow costs no health and brings no
    // hit reaction, adrenaline or points.
    return 0.0f;
  }
  // Reached by the arm block alone, for a blow from behind, as no other kind overrides IsBlocking.
  return CharacterState_BLOCK::FilterAttackDamage(attack, area, damage);
}

bool CharacterState_BLOCK_VALIX::SelectBestBlockType() {
  Character* c = character();
  if (!c) return false;
  const engine::Vector3 m = _inputState.moveVector;
  // The fallback, which stands when the stick is centred and grab is not held. The later branches
  // replace it.
  _currentBlock = engine::Random::Range(0, 100) < 50 ? static_cast<BlockType*>(&_dodgeR) : &_dodgeL;
  CharacterSlotsManager* slots = c->slots();
  static const std::vector<CharacterSlot*> kNoSlots;
  const std::vector<CharacterSlot*>& front = slots ? slots->GetFrontSlots() : kNoSlots;
  Character* target = nullptr;
  // Tested before the stick, so a reeling enemy in front wins over any push.
  if (Has90HittedOnSlots(front, target)) {
    _currentBlock = &_horse;
    _horse.target = target;
    return true;
  }
  // The test is for exactly zero; the slightest push already counts as a direction.
  if (glm::length(m) == 0.0f) {
    if (_inputState.grab == Button::PRESSING) _currentBlock = &_arm0;
    return true;
  }
  // Sideways has to win outright. An even diagonal such as (0.5, 0, 0.5) falls through to the side
  // step in depth.
  if (std::fabs(m.x) > std::fabs(m.z)) {
    // An attacker in a front slot makes him jump back; otherwise the way forward is examined
    // further. The cast is needed because the two kinds are unrelated pointer types to the
    // conditional operator.
    _currentBlock = HasAttackedOnSlots(front) ? static_cast<BlockType*>(&_dodgeB) : &_dodgeF;
    if (_currentBlock != &_dodgeF) return true;
    const engine::Vector3 hDir = kRight * facingSign();
    if (engine::Physics::Raycast(c->GetPosition(), hDir, _raycastHit, 2.0f,
                                 QorCONSTS::Layers().RAYCAST_KICKBACKSURFACEPLUS)) {
      CharacterAttackManager* attacks = c->attacks();
      CharacterAttack* kick = attacks ? attacks->GetNamed("DoubleKickBack") : nullptr;
      if (kick) {
        // These settings are written into the attack itself, before SetAttack hands it over.
        kick->animationFPS = 12.0f;
        kick->animSpeedUp = false;
        if (!kick->targetAreas.empty()) {
          kick->targetAreas[0].radius = 0.7f;
          kick->targetAreas[0].damage = 40.0f;
        }
        kick->hitOnBreakableObjectEnabled = false;
        attacks->SetAttack(kick);
        engine::Log::Info("Valix block: DoubleKickBack");
        PlayAt("event:/VALIX/FOLEY/FoleyJump_Down", c);
        // The callback runs after this function has returned, so it holds a reference it can test
        // instead of a bare pointer. Facing right, the move is -1.7 in x.
        engine::Ref<Character> hero(c);
        const engine::Vector3 back = hDir * -1.7f;
        if (CharacterState_ATTACK0* atk = ChangeState<CharacterState_ATTACK0>())
          atk->OnEnd.Subscribe([hero, back] {
            if (Character* h = hero.Get()) h->Move(back);  // back from what he kicked
          });
        // Up to here the pointer named a dodge forward that never began, whose Abort has nothing
        // to restore. The false result keeps Update from beginning a kind.
        _currentBlock = nullptr;
        return false;
      }
      // A hero without the kick dodges as if nothing were there.
      engine::Log::Warning("Valix block: no attack \"DoubleKickBack\"; dodging instead");
    }
    engine::NavMeshHit nav;
    // A hit within the length of the dodge's last jump turns it into a jump back.
    if (engine::NavMesh::Raycast(c->GetPosition(), c->GetPosition() + kRight * facingSign() * 2.4f, nav,
                                 engine::NavMesh::AllAreas))
      _currentBlock = &_dodgeB;
    return true;
  }
  _currentBlock = m.z > 0.0f ? static_cast<BlockType*>(&_dodgeU) : &_dodgeD;
  return true;
}

// The slots are ignored; a sphere of radius 2 centred 2 units ahead is searched instead. With a
// unit direction, facing right at x = 10, it spans x from 10 to 14.
bool CharacterState_BLOCK_VALIX::Has90HittedOnSlots(const std::vector<CharacterSlot*>&, Character*& target) {
  target = nullptr;
  Character* c = character();
  if (!c) return false;
  const engine::Vector3 centre = c->GetPosition() + c->direction() * 2.0f;
  for (engine::Collider* col : engine::Physics::OverlapSphere(centre, 2.0f, ~0u)) {
    Character* other = col ? col->gameObject()->GetComponent<Character>() : nullptr;
    if (!other || other == c) continue;
    auto* hit = dynamic_cast<CharacterState_HITTED_ENEMY*>(other->currentState());
    if (!hit) continue;
    // The first fighter found in a hit reaction settles the answer, whatever comes later in the
    // list. target is filled in even when the result is false, so callers must go by the result.
    target = other;
    return dynamic_cast<CharacterState_HITTED_ENEMY::Hit90*>(hit->currentHit()) != nullptr;
  }
  return false;
}

bool CharacterState_BLOCK_VALIX::HasAttackedOnSlots(const std::vector<CharacterSlot*>& slots) {
  for (CharacterSlot* s : slots) {
    if (!s || !s->IsFull()) continue;
    // A slot may hold something other than a character; the cast then gives null and the slot is
    // passed over.
    auto* occupant = dynamic_cast<Character*>(s->GetItem());
    if (occupant && dynamic_cast<CharacterState_ATTACK0*>(occupant->currentState())) return true;
  }
  return false;
}

}  // namespace qor
