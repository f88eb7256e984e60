/*
 * Runs Gorm's own block and the hold that enemies put on him. The block picks one kind as it
 * begins, passes its updates on to it and asks it whether a blow is stopped. The kinds act back
 * through their parent pointer and may change its state, so the block checks that it is still
 * current before it goes on. The hold pulls its holders into place and fills a meter from button
 * presses, human or computer. Both can leave through one shared burst into the attack state.
 */
#include "game/states/CharacterState_BLOCK_GORM.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/QorGFXS.h"
#include "game/core/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/core/QorCONSTS.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
using Button = InputState::ButtonState;

bool SlotEnded(const CharacterState& s, Anim a) {
  // A missing drawer counts as an ended clip, so a phase that waits for its clip moves on and does
  // not hang.
  const CharacterDrawer* d = s.drawer();
  return !d || !d->IsAnimationPlaying(a);
}

engine::Vector3 Unit(const engine::Vector3& v) {
  // A vector of almost no length gives zero, not a division by nearly 0. A pull then adds nothing,
  // and a facing test yields 0, which counts as the front.
  const float len = glm::length(v);
  return len > 0.00001f ? v / len : engine::Vector3(0.0f);
}

bool IsCurrent(const CharacterState& s) {
  const CharacterStateMachine* sm = s.stateMachine();
  return sm && sm->currentState() == &s;
}

/// The burst's slowed time lasts as long as its attack state: one callback, shared by every burst.
void RestoreTimeScale() { engine::Time::SetTimeScale(QorVARS::timeScaleBase); }

/// Starts the "Scrum" attack. Out of the scrum block it runs at time scale 1 (play runs faster),
/// and the scale comes back when the attack state ends, however it ends.
void BurstOut(CharacterState& from, bool slowed) {
  Character* c = from.character();
  if (!c) return;
  // Must come before the state change: the attack state takes the manager's current attack as it
  // begins. It may still swap Scrum for a fallback if the cost is not below the fighter's charge;
  // slowed time then covers the fallback.
  if (CharacterAttackManager* m = c->attacks()) m->SetAttack("Scrum");
  if (slowed) engine::Time::SetTimeScale(1.0f);
  engine::Log::Info(std::string("Gorm: ") + c->gameObject()->name + " bursts out with Scrum");
  CharacterState_ATTACK0* attack = from.ChangeState<CharacterState_ATTACK0>();
  if (!slowed) return;
  // An attack state that ended inside its own Begin has raised its OnEnd already.
  if (attack && IsCurrent(*attack))
    attack->OnEnd.Subscribe(&RestoreTimeScale);
  else
    RestoreTimeScale();
}
}  // namespace

// ---- CharacterState_BLOCK_GORM ------------------------------------------------------------------

void CharacterState_BLOCK_GORM::Begin() {
  // Neither the plain block's Begin nor the base one: the input copy of the change is enough.
  SelectBestBlockType();
  if (Character* c = character())
    engine::Log::Info(std::string("Gorm: ") + c->gameObject()->name + " blocks (" +
                      (isScrum() ? std::string("scrum") : std::string("arm")) + ")");
  // The choice above sets a kind on each of its paths, so no null test is needed. This call also
  // hands over the parent pointer, which the kinds' updates use untested.
  _currentBlock->Begin(this);
}

void CharacterState_BLOCK_GORM::Update() {
  if (_currentBlock) _currentBlock->Update();
  // A kind that stood him up or burst out has ended this state: nothing more to hear here.
  if (!IsCurrent(*this)) return;
  ListenAttackInputs();
}

// The flag is static and outlives this state. An attack press or a stun leaves the scrum without
// passing through Burst, so it is cleared here too.
void CharacterState_BLOCK_GORM::End() { ScrumBlock::isRunning = false; }

float CharacterState_BLOCK_GORM::FilterAttackDamage(CharacterAttack* attack, const CharacterAttack::AttackArea* area,
                                                    float damage) {
  // The kind and the attack must both agree: an attack that is not blockable goes on to the base
  // filter even during the scrum, and so does a null attack.
  if (attack && _currentBlock && _currentBlock->IsBlocking(attack) && attack->isBlockable) {
    if (Character* c = character()) {
      if (AudioManager* audio = AudioManager::instance())
        audio->PlayEvent("event:/GORM/BLOCK/GormBlock", &c->transform(), 1.0f, true);
      const Character* attacker = attack->character();
      engine::Log::Info(std::string("Gorm: ") + c->gameObject()->name + " blocks a blow from " +
                        (attacker ? attacker->gameObject()->name : std::string("?")));
    }
    return 0.0f;
  }
  return CharacterState::FilterAttackDamage(attack, area, damage);
}

void CharacterState_BLOCK_GORM::SelectBestBlockType() {
  if (IsSurrounded()) {
    engine::Log::Info("SCRUM");
    _currentBlock = &_scrum;
    return;
  }
  // The toss stands only if no front slot is full with a character in it.
  bool flag = engine::Random::Range(0, 100) < 50;
  Character* c = character();
  if (CharacterSlotsManager* slots = c ? c->slots() : nullptr) {
    const float z = c->GetPosition().z;
    for (CharacterSlot* slot : slots->GetFrontSlots()) {
      if (!slot || slot->state() != CharacterSlot::State::FULL) continue;
      if (!dynamic_cast<Character*>(slot->GetItem())) continue;
      // Each full slot overwrites the last answer. With the hero at z 0 and full slots at z 2 and
      // then z -1, the flag goes true, then false, and _arm1 is taken.
      flag = slot->transform().position().z > z;  // the last full slot decides
    }
  }
  _currentBlock = flag ? static_cast<BlockType*>(&_arm0) : static_cast<BlockType*>(&_arm1);
}

bool CharacterState_BLOCK_GORM::CanAttack() const { return _currentBlock != &_scrum; }

bool CharacterState_BLOCK_GORM::IsSurrounded() {
  // Cleared before the early return, so a failed search leaves no enemies from an earlier one.
  _enemies.clear();
  Character* c = character();
  if (!c || !LevelManager::exists()) return false;
  LevelManager* hub = LevelManager::instance();
  const auto evil = hub->GetCommandersByFaction(Character::Faction::EVIL);
  for (Character* e : hub->GetCharactersInArea(evil, c->GetPosition(), SURROUND_RADIUS, SURROUND_COUNT))
    _enemies.emplace_back(e);
  // The search is capped at the same count it is tested against, so with seven enemies near, the
  // scrum still knows and draws in just four.
  return static_cast<int>(_enemies.size()) >= SURROUND_COUNT;
}

std::vector<Character*> CharacterState_BLOCK_GORM::enemies() const {
  std::vector<Character*> out;
  for (const auto& r : _enemies)
    if (Character* e = r.Get()) out.push_back(e);
  return out;
}

// ---- ArmBlock -----------------------------------------------------------------------------------

void CharacterState_BLOCK_GORM::ArmBlock::Begin(CharacterState_BLOCK_GORM* parentState) {
  // Has to run first: it sets the parent pointer used two lines below.
  BlockType::Begin(parentState);
  _state = STATE::INTRO;
  _parentState->PlayAnimationByName(Anim::BLOCK, _animSuffix + "_intro");
}

void CharacterState_BLOCK_GORM::ArmBlock::Update() {
  CharacterState_BLOCK_GORM& p = *_parentState;
  switch (_state) {
    case STATE::INTRO:
      // The button is not read during the intro. A short tap therefore still plays the whole
      // intro, then the loop for at least one update, then the outro.
      if (SlotEnded(p, Anim::BLOCK)) {
        p.PlayAnimationByName(Anim::BLOCK, _animSuffix + "_loop");
        _state = STATE::LOOP;
      }
      break;
    case STATE::LOOP:
      // The guard holds while the button does: the loop clip never ends by itself.
      if (p.inputState().block != Button::PRESSING) {
        p.PlayAnimationByName(Anim::BLOCK, _animSuffix + "_outro");
        _state = STATE::OUTRO;
      }
      break;
    case STATE::OUTRO:
      if (SlotEnded(p, Anim::BLOCK)) {
        _state = STATE::INTRO;
        if (const Character* c = p.character())
          engine::Log::Info("Gorm: " + c->gameObject()->name + " lowers his guard");
        p.ChangeState<CharacterState_IDLE>();
        return;  // the parent has ended
      }
      break;
  }
  p.SyncDirection();
}

bool CharacterState_BLOCK_GORM::ArmBlock::IsBlocking(CharacterAttack* attack) {
  const Character* hero = _parentState ? _parentState->character() : nullptr;
  const Character* attacker = attack ? attack->character() : nullptr;
  if (!hero || !attacker) return true;
  // Compares facings, not positions. Hero (1,0,0) against attacker (-1,0,0) gives -1 and is
  // blocked; both facing (1,0,0) gives 1, a blow from behind, and gets through. A right angle
  // gives 0 and is blocked.
  return glm::dot(Unit(hero->direction()), Unit(attacker->direction())) <= 0.0f;
}

// ---- ScrumBlock ---------------------------------------------------------------------------------

void CharacterState_BLOCK_GORM::ScrumBlock::Begin(CharacterState_BLOCK_GORM* parentState) {
  BlockType::Begin(parentState);
  _time = 0.0f;
  _state = STATE::INTRO;
  _parentState->PlayAnimationByName(Anim::BLOCK, _animSuffix + "_intro");
  const Character* c = _parentState->character();
  const CharacterCommander* comm = c ? c->commander() : nullptr;
  isRunning = comm && comm->isHuman();
}

void CharacterState_BLOCK_GORM::ScrumBlock::Update() {
  CharacterState_BLOCK_GORM& p = *_parentState;
  // Counts from the start of the intro, so the intro is part of DURATION. A button let go at 0.5 s
  // bursts only once 1.5 s have passed, and pressing it again before then keeps the ball going.
  _time += engine::Time::deltaTime();
  switch (_state) {
    case STATE::INTRO:
      if (SlotEnded(p, Anim::BLOCK)) {
        p.PlayAnimationByName(Anim::BLOCK, _animSuffix + "_loop");
        _state = STATE::LOOP;
      }
      break;
    case STATE::LOOP:
      // Held on, the scrum goes on without limit; let go after DURATION, it bursts.
      if (_time > DURATION && p.inputState().block != Button::PRESSING) {
        Burst();
        return;  // the parent has ended
      }
      break;
    case STATE::OUTRO:
      break;
  }
  DrawEnemiesIn();
}

void CharacterState_BLOCK_GORM::ScrumBlock::Burst() {
  CharacterState_BLOCK_GORM& p = *_parentState;
  p.PlayAnimationByName(Anim::BLOCK, _animSuffix + "_outro");
  // What this block still has to set comes before BurstOut, which changes the parent's state.
  _state = STATE::OUTRO;
  isRunning = false;
  BurstOut(p, true);
}

void CharacterState_BLOCK_GORM::ScrumBlock::DrawEnemiesIn() {
  const Character* hero = _parentState->character();
  if (!hero) return;
  const engine::Vector3 at = hero->GetPosition();
  for (Character* e : _parentState->enemies()) {
    CharacterState* s = e->currentState();
    if (!s) continue;
    // Points from the hero to the enemy, so subtracting its unit vector steers inward: an enemy 3
    // units away along x gets (-1,0,0) added to its move. Only inputs are written here; the
    // enemy's own state carries them out.
    const engine::Vector3 to = e->GetPosition() - at;
    if (glm::length(to) > PULL_DISTANCE)
      s->inputState().moveVector -= Unit(to);  // on top of what its AI wants
    else
      s->inputState().attack0 = Button::DOWN;  // it strikes at the ball
  }
}

// ---- CharacterState_BLOCKED_GORM ----------------------------------------------------------------

CharacterState_BLOCKED_GORM::CharacterState_BLOCKED_GORM()
    : _hardCodedEnemyPositions{engine::Vector3(1.237455f, 0.0f, 0.7100291f),
                               engine::Vector3(-1.162545f, 0.0f, -0.189971f)} {}

void CharacterState_BLOCKED_GORM::Begin() {
  CharacterState_BLOCKED::Begin();
  _time = 0.0f;
  _unblock = 0.0f;
  PlayAnimationByName(Anim::IDLE, "blocked");
  const Character* c = character();
  // The cast also gives null when there is no commander, so such a fighter gets no automatic
  // presses.
  _isAI = c && dynamic_cast<const CharacterCommander_CPU*>(c->commander()) != nullptr;
  if (c) engine::Log::Info(std::string("Gorm: ") + c->gameObject()->name + " is held");
}

void CharacterState_BLOCKED_GORM::Update() {
  const float dt = engine::Time::deltaTime();
  _stateTime += dt;
  _time += dt;
  // Runs before the buttons are read below, so a computer press counts in the same frame.
  UpdateAI();
  Character* c = character();
  if (!c) return;
  // The facing is fixed because the holder offsets are in world axes: holder 0 goes to about +1.24
  // on x, in front of him, and holder 1 to about -1.16, behind.
  c->SetDirection(engine::Vector3(1.0f, 0.0f, 0.0f));
  const engine::Vector3 at = c->GetPosition();
  // The share of the remaining way covered this frame, growing as the hold lasts: with dt 0.02 it
  // is about 0.24 at the start and 0.4 after 4 s. The clamp stops a long frame from overshooting.
  const float pull = std::clamp((_time + 6.0f) * dt * 2.0f, 0.0f, 1.0f);
  // There are two offsets, so a third holder would be neither moved nor turned.
  for (size_t i = 0; i < _blockers.size() && i < _hardCodedEnemyPositions.size(); ++i) {
    Character* holder = _blockers[i].Get();
    if (!holder) continue;  // gone meanwhile: skipped
    const engine::Vector3 from = holder->transform().position();
    holder->transform().SetPosition(from + (at + _hardCodedEnemyPositions[i] - from) * pull);
    holder->SetDirection(engine::Vector3(i == 0 ? -1.0f : 1.0f, 0.0f, 0.0f));
  }
  switch (_state) {
    case STATE::BLOCKED: {
      const bool pressed = _inputState.attack0 == InputState::ButtonState::DOWN ||
                           _inputState.attack1 == InputState::ButtonState::DOWN ||
                           _inputState.block == InputState::ButtonState::DOWN;
      if (pressed) _unblock += PRESS_VALUE;  // once a frame, however many buttons
      // Two presses reach 4 at most, so escape takes at least three. With dt 0.02 and presses in
      // three frames running, the meter goes 1.96, 3.88, 5.76 and passes 5. It neither fills nor
      // drains during HITTED.
      _unblock += (0.0f - _unblock) * std::clamp(dt, 0.0f, 1.0f);
      if (_unblock > ESCAPE_VALUE) _state = STATE::EXIT;
      break;
    }
    case STATE::HITTED:
      if (SlotEnded(*this, Anim::HITTED)) {
        PlayAnimationByName(Anim::CUSTOM, "blocked");
        _state = STATE::BLOCKED;
      }
      break;
    case STATE::EXIT:
      engine::Log::Info(std::string("Gorm: ") + c->gameObject()->name + " breaks free");
      BurstOut(*this, false);  // ending the hold throws the holders down
      break;
  }
}

void CharacterState_BLOCKED_GORM::UpdateAI() {
  if (!_isAI) return;
  _aiPressCounter += engine::Time::deltaTime();
  // The limit starts at 0, so the first update in which time passes already presses. The count
  // also runs during HITTED, where a press does not raise the meter.
  if (_aiPressCounter > _aiPressMax) {
    _aiPressMax = engine::Random::Range(0.2f, 0.5f);
    _aiPressCounter = 0.0f;
    _inputState.attack0 = InputState::ButtonState::DOWN;
  }
}

void CharacterState_BLOCKED_GORM::ProcessAttacked(CharacterAttack* attack) {
  Character* c = character();
  CharacterStats* stats = c ? c->stats() : nullptr;
  if (!attack || !stats) return;
  // Lets the end of this method check that the fighter outlived the blow before his stats are read
  // again.
  const engine::Ref<Character> self(c);
  CharacterAttack::AttackArea* area = attack->GetCurrentArea();
  const Character* attacker = attack->character();
  const CharacterStats* attackerStats = attacker ? attacker->stats() : nullptr;
  // A missing area or missing attacker stats makes this 0. An area damage of 10 with a stat value
  // of 1.5 offers 15.
  const float offered = (area ? area->damage : 0.0f) * (attackerStats ? attackerStats->currentDamageValue() : 0.0f);
  const float damage = FilterAttackDamage(attack, area, offered);
  if (damage > 0.0f) {
    stats->ApplyDamage(damage);
    PlayAnimationByName(Anim::HITTED, "blocked_hit");
    // Index 0 is the front holder and 1 the back one, the same order as the position offsets, so
    // the clips must keep it.
    const Anim holderSlots[2] = {Anim::ATTACK0, Anim::ATTACK1};
    const char* holderClips[2] = {"block_F_hit", "block_B_hit"};
    for (size_t i = 0; i < _blockers.size() && i < 2; ++i) {
      Character* holder = _blockers[i].Get();
      CharacterDrawer* d = holder ? holder->drawer() : nullptr;
      if (!d) continue;
      d->SetAnimationClipName(holderSlots[i], holderClips[i], false);
      d->StopAnimation();
      d->PlayAnimation(holderSlots[i], 0.0f, 0.0f);
    }
    _state = STATE::HITTED;
    if (Character* a = attack->character())
      QorGFXS::CreateAttackHitFX(attack, a->drawer(), static_cast<int>(attack->limb));
    if (!attack->sfxHit.empty())
      if (AudioManager* audio = AudioManager::instance()) {
        const bool onGorm = LevelManager::Gorm() == c;
        audio->PlayEvent(attack->sfxHit, c->GetPosition(), 1.0f, {AudioParam("Target", onGorm ? 0.0f : 1.0f)});
      }
  }
  // Outside the damage branch, so a fighter already at 0 health goes down even if this blow was
  // filtered to nothing. The change of state runs End, which throws the holders too.
  if (self.Get() && stats->health <= 0.0f)
    if (CharacterState_STUNNED* stun = ChangeState<CharacterState_STUNNED>())
      stun->AddPushForce(engine::Vector3(0.0f), -1.0f);
}

void CharacterState_BLOCKED_GORM::End() {
  for (const auto& r : _blockers) {
    Character* holder = r.Get();
    CharacterStateMachine* sm = holder ? holder->stateMachine() : nullptr;
    if (!sm) continue;
    // Update has turned the holders toward Gorm, so backwards is away from him: holder 0 faces -x
    // and is pushed toward +x. Taken before the change, so the new state cannot affect it.
    const engine::Vector3 back = -holder->direction();
    if (CharacterState_STUNNED* stun = sm->ChangeState<CharacterState_STUNNED>()) stun->AddPushForce(back, -1.0f);
  }
}

}  // namespace qor
