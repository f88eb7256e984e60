/*
 * Drives one hero while he is held by enemies, hit, throwing, catching or walking. The states
 * start clips on entry, and their updates watch the drawer for a clip's end or a named event
 * before asking for the next state. The hold is the most tangled part: it leaves for attack states
 * whose callbacks later return to it or let the holders go, so meter, holders and state are
 * captured before the change. A shared flag keeps the holders from being released twice. Walking
 * keeps its own smoothed heading and speed, moves him on the navigation mesh and then lets inputs
 * take over.
 */
#include "game/states/CharacterState_VALIX.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterAttackSelector.h"
#include "game/characters/CharacterAttack_SPECIAL.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/core/QorCONSTS.h"
#include "game/core/RayCastManager.h"
#include "game/core/Utils.h"
#include "game/items/PickableItem.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_ENEMY.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_JUMP.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

namespace {
using Anim = CharacterAnimation::Animation;
using Button = InputState::ButtonState;

// A vector too short to have a direction gives zero instead of a division by almost nothing;
// callers then see a dot product of 0.
engine::Vector3 SafeNormal(const engine::Vector3& v) {
  const float len = glm::length(v);
  return len > 0.00001f ? v / len : engine::Vector3(0.0f);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool IsCpu(const Character* c) { return c && dynamic_cast<const CharacterCommander_CPU*>(c->commander()) != nullptr; }

void PlayAt(const std::string& path, const Character* c) {
  if (!c) return;
  if (AudioManager* audio = AudioManager::instance()) audio->PlayEvent(path, c->GetPosition(), 1.0f);
}

// Without a drawer the clip counts as ended, so a state that waits for it moves on instead of
// waiting for good.
bool SlotEnded(CharacterState& s, Anim slot) {
  CharacterDrawer* d = s.drawer();
  return !d || !d->IsAnimationPlaying(slot);
}

// Here a missing drawer means no event, so whatever hangs on a "HIT" or "CATCH" moment is skipped.
bool Event(CharacterState& s, const std::string& e) {
  CharacterDrawer* d = s.drawer();
  return d && d->HasEvent(e);
}

/// Two plain one-second waits, then the release (when the escape attack never struck).
engine::Routine FreeBlockersDelay(std::shared_ptr<CharacterState> keep) {
  // The routine owns a shared pointer to the hold, which keeps that state alive through the waits
  // although the hero has long moved on to the attack.
  co_await QorCONSTS::WAIT_FOR_SECONDS_100;
  co_await QorCONSTS::WAIT_FOR_SECONDS_100;
  if (auto* s = dynamic_cast<CharacterState_BLOCKED_VALIX*>(keep.get())) s->FreeBlockers();
}
}  // namespace

// ---- CharacterState_BLOCKED_VALIX ---------------------------------------------------------------

void CharacterState_BLOCKED_VALIX::Begin() {
  CharacterState_BLOCKED::Begin();
  // Each hold starts with an empty meter; on the way back from a "Blocked_Kick" the saved value is
  // put in afterwards through set_unblock.
  _unblock = 0.0f;
  PlayAnimationByName(Anim::IDLE, "blocked");
  Character* c = character();
  if (CharacterAttackManager* attacks = c ? c->attacks() : nullptr) attacks->extraSpeed = 0.0f;
  _isAI = IsCpu(c);
  // His selector takes the held attack set ("Blocked_Kick" and the escapes) while he is held.
  if (!CharacterAttackSelector_VALIX::isHeldState)
    CharacterAttackSelector_VALIX::isHeldState = [](const Character& ch) {
      // Looks at the character's current state at each call and captures nothing, so one hook, set
      // once, serves every hold.
      return dynamic_cast<const CharacterState_BLOCKED_VALIX*>(ch.currentState()) != nullptr;
    };
}

// Stands in for a player hammering a button: it writes a press into the same input field, so the
// code below treats both alike. Update calls it before reading the buttons, so the press counts in
// the same frame.
void CharacterState_BLOCKED_VALIX::UpdateAI() {
  if (!_isAI) return;
  _aiPressCounter += engine::Time::deltaTime();
  if (_aiPressCounter > _aiPressMax) {
    // A fresh wait is drawn after each press, which keeps the rhythm uneven.
    _aiPressMax = engine::Random::Range(0.2f, 0.5f);
    _aiPressCounter = 0.0f;
    _inputState.attack0 = Button::DOWN;
  }
}

// Places the holders around him, then runs the phase: BLOCKED collects presses, HITTED waits out a
// blow, EXIT starts the escape attack.
void CharacterState_BLOCKED_VALIX::Update() {
  CharacterState_BLOCKED::Update();
  UpdateAI();
  Character* c = character();
  if (!c) return;
  if (blockers().empty()) {
    // Nobody holds him any more (the holders were destroyed): he would stay held for good.
    engine::Log::Warning("Valix hold: no holder left; he stands again");
    ChangeState<CharacterState_IDLE>();
    return;
  }
  const float dt = engine::Time::deltaTime();
  c->SetDirection({1.0f, 0.0f, 0.0f});
  // The first holder stands in front of him looking at him, the second behind him.
  for (std::size_t i = 0; i < 2 && i < _blockers.size(); ++i) {
    Character* b = _blockers[i].Get();
    if (!b) continue;
    // The offset is picked by the holder's index, so the order of _blockers decides who stands in
    // front and who behind.
    const engine::Vector3 goal = c->GetPosition() + _hardCodedEnemyPositions[i];
    const engine::Vector3 at = b->GetPosition();
    // The holder slides a share of the remaining way each frame, and the share grows with _time.
    // At dt 0.016 it is 6 * 0.016 * 2 = 0.19 when _time is 0 and 0.32 when it is 4; the clamp
    // stops him from shooting past the goal.
    b->transform().SetPosition(at + (goal - at) * Clamp01((_time + 6.0f) * dt * 2.0f));
    b->SetDirection(i == 0 ? engine::Vector3(-1.0f, 0.0f, 0.0f) : engine::Vector3(1.0f, 0.0f, 0.0f));
  }
  switch (_state) {
    case STATE::BLOCKED: {
      // Several buttons down in one frame count once.
      const bool pressed = _inputState.attack0 == Button::DOWN || _inputState.attack1 == Button::DOWN ||
                           _inputState.block == Button::DOWN;
      if (pressed) {
        _unblock += PRESS_VALUE;
        // The press must lift the meter above the threshold, not just to it. A press that falls
        // short still gives a "Blocked_Kick", after which he comes back to the hold.
        if (_unblock > ESCAPE_THRESHOLD) {
          _state = STATE::EXIT;
          engine::Log::Info("Valix breaks free");
        } else if (CharacterAttackManager* attacks = c->attacks()) {
          attacks->SetAttack("Blocked_Kick");
          // Must be set before the change of state, since End would otherwise knock the holders
          // down though the hold goes on after the kick.
          _dontKillBlockersOnEnd = true;
          // Meter, holders and machine are copied for the callbacks, which run when this state is
          // no longer the current one. The references let them notice a machine or holder that has
          // been destroyed.
          const float meter = _unblock;
          const std::vector<engine::Ref<Character>> holders = _blockers;
          const engine::Ref<CharacterStateMachine> sm(stateMachine());
          if (CharacterState_ATTACK0* kick = ChangeState<CharacterState_ATTACK0>()) {
            kick->canListenCombos = false;
            // A blow can cut the kick short (hit state, or down): then he never goes back to the
            // hold, and the holders would stay in their endless hold attack, deaf to blows, for good.
            auto backToHold = std::make_shared<bool>(false);
            kick->OnEnd.Subscribe([holders, backToHold] {
              if (!*backToHold) ReleaseHolders(holders);
            });
            // The way back into the hold. The flag is raised before the change because leaving the
            // kick may fire OnEnd, which would then send the holders away from a hold that is just
            // resuming.
            kick->backState = [sm, holders, meter, backToHold] {
              CharacterStateMachine* m = sm.Get();
              if (!m) return;
              *backToHold = true;
              CharacterState_BLOCKED* hold = m->ChangeState<CharacterState_BLOCKED>();
              if (!hold) return;
              std::vector<Character*> list;
              // A holder destroyed during the kick goes in as null instead of being left out, so
              // the others keep their index and with it their place in front or behind.
              for (const auto& h : holders) list.push_back(h.Get());
              hold->SetBlockers(list);
              // The meter carries over from hold to hold; presses during the kick do not count.
              if (auto* v = dynamic_cast<CharacterState_BLOCKED_VALIX*>(hold)) v->set_unblock(meter);
            };
          }
        }
      }
      // The meter drains by the share dt of itself, at dt 0.02 from 1.0 to 0.98, so slow presses
      // do not add up to an escape.
      _unblock += (0.0f - _unblock) * Clamp01(dt);
      break;
    }
    case STATE::HITTED:
      // While the reaction clip plays, presses are not counted and the meter does not drain.
      if (SlotEnded(*this, Anim::HITTED)) {
        PlayAnimationByName(Anim::CUSTOM, "blocked");
        _state = STATE::BLOCKED;
      }
      break;
    case STATE::EXIT: {
      // Kept in a member because FreeBlockers reads it later: "Blocked_Stepon" gives the holders a
      // different end from the other names. With four or more enemies found around him,
      // "Blocked_Flip" replaces the random pick.
      _currentExitAnimName = EXIT_NAMES[static_cast<std::size_t>(engine::Random::Range(0, 2))];
      if (LevelManager* hub = LevelManager::instance()) {
        const auto around =
            hub->GetCharactersInArea(hub->GetCommandersByFaction(Character::Faction::EVIL), c->GetPosition(), 4.0f, 4);
        if (around.size() >= 4) _currentExitAnimName = "Blocked_Flip";
      }
      engine::Log::Infof("Valix escape: {}", _currentExitAnimName);
      if (CharacterAttackManager* attacks = c->attacks()) attacks->SetAttack(_currentExitAnimName);
      // Leaving must not free the holders yet; that waits for the blow of the escape attack.
      _dontKillBlockersOnEnd = true;
      std::shared_ptr<CharacterState> self;
      // Taken before the change, as the machine's current state is the attack afterwards. The
      // shared pointer keeps this hold usable for the callback and the routine.
      if (CharacterStateMachine* sm = stateMachine()) self = sm->currentStateShared();
      if (CharacterState_ATTACK0* exit = ChangeState<CharacterState_ATTACK0>())
        exit->OnAttack.Subscribe([self] {
          if (auto* s = dynamic_cast<CharacterState_BLOCKED_VALIX*>(self.get())) s->hOnLastAttack();
        });
      // A second way to the release beside OnAttack. Whichever comes first frees the holders, and
      // _blockersFreed turns the later one into nothing.
      if (Game::exists())
        if (Game* g = Game::instance()) g->StartRoutine(FreeBlockersDelay(self));
      break;
    }
  }
}

// Sends to idle only those who are still in their hold attack. A holder who has been hit, knocked
// down or destroyed meanwhile is passed over, so his own state is not cut off.
void CharacterState_BLOCKED_VALIX::ReleaseHolders(const std::vector<engine::Ref<Character>>& holders) {
  for (const auto& ref : holders) {
    Character* b = ref.Get();
    CharacterStateMachine* sm = b ? b->stateMachine() : nullptr;
    const auto* holding = dynamic_cast<const CharacterState_ATTACK0*>(b ? b->currentState() : nullptr);
    if (!sm || !holding || !dynamic_cast<const CharacterAttack_BLOCK*>(holding->currentAttack())) continue;
    engine::Log::Infof("Valix hold: {} lets go", b->gameObject() ? b->gameObject()->name : std::string("?"));
    sm->ChangeState<CharacterState_IDLE>();
  }
}

void CharacterState_BLOCKED_VALIX::hOnLastAttack() {
  // FreeBlockers returns early when the list is empty, so the flag is set here as well.
  FreeBlockers();
  *_blockersFreed = true;
}

void CharacterState_BLOCKED_VALIX::End() {
  // Covers the exits that did not plan for the holders, such as a knock-down. It comes before the
  // base class ends the hold, while this state still has its list.
  if (!_dontKillBlockersOnEnd) FreeBlockers();
  CharacterState_BLOCKED::End();
}

// Does nothing once the holders are free or when there are none. A stamp puts them in the hit
// state; the other escapes knock them down with a sound.
void CharacterState_BLOCKED_VALIX::FreeBlockers() {
  if (*_blockersFreed || _blockers.empty()) return;
  Character* c = character();
  const bool stamp = _currentExitAnimName == "Blocked_Stepon";
  if (!stamp) PlayAt("event:/GORM/SPECIALS/Scrum", c);
  for (const auto& ref : _blockers) {
    Character* b = ref.Get();
    CharacterStateMachine* sm = b ? b->stateMachine() : nullptr;
    if (!sm) continue;
    if (!stamp) {
      // Each holder is pushed against his own facing. The front one looks towards -x and flies to
      // +x, the rear one the other way, so both go away from the hero.
      const engine::Vector3 push = -b->direction();
      if (CharacterState_STUNNED* st = sm->ChangeState<CharacterState_STUNNED>()) st->AddPushForce(push, -1.0f);
    } else if (auto* hit = dynamic_cast<CharacterState_HITTED_ENEMY*>(sm->ChangeState<CharacterState_HITTED>())) {
      // Only the enemy form of the hit state knows this reaction; a holder whose machine gives
      // another form stays in the plain hit state.
      hit->SetStepOn();
    }
  }
  // Released once, however many ways lead here.
  *_blockersFreed = true;
}

// Takes a blow without breaking the hold, unless his health is gone. Without an attack or his own
// stats nothing happens at all.
void CharacterState_BLOCKED_VALIX::ProcessAttacked(CharacterAttack* attack) {
  Character* c = character();
  CharacterStats* stats = c ? c->stats() : nullptr;
  if (!attack || !stats) return;
  const Character* attacker = attack->character();
  const CharacterStats* attackerStats = attacker ? attacker->stats() : nullptr;
  const CharacterAttack::AttackArea* area = attack->GetCurrentArea();
  // Area damage times the attacker's current value: 2 * 1.5 offers 3. A missing area or missing
  // attacker stats offers 0, and the filter has the last word.
  const float offered = (area ? area->damage : 0.0f) * (attackerStats ? attackerStats->currentDamageValue() : 0.0f);
  const float damage = FilterAttackDamage(attack, area, offered);
  if (damage > 0.0f) {
    stats->ApplyDamage(damage);
    PlayAnimationByName(Anim::HITTED, "blocked_hit");
    // The index matches the one in _blockers: the front holder reacts in the ATTACK0 slot, the
    // rear one in ATTACK1.
    const std::pair<Anim, const char*> holderClips[2] = {{Anim::ATTACK0, "block_F_hit"},
                                                         {Anim::ATTACK1, "block_B_hit"}};
    for (std::size_t i = 0; i < 2 && i < _blockers.size(); ++i)
      if (Character* b = _blockers[i].Get())
        if (CharacterDrawer* d = b->drawer()) {
          d->SetAnimationClipName(holderClips[i].first, holderClips[i].second, true);
          // The slot has just been given another clip name, so playback is stopped and started
          // again; the holders then flinch along with him.
          d->StopAnimation();
          d->PlayAnimation(holderClips[i].first, 0.0f, 0.0f);
        }
    _state = STATE::HITTED;
    PlayAttackFXs(attack);
  }
  // Tested outside the damage branch, so it also applies when the filter let nothing through. The
  // zero push lets him drop on the spot, and the heroes' knock-down reads it as "Front".
  if (stats->health <= 0.0f)
    if (CharacterState_STUNNED* st = ChangeState<CharacterState_STUNNED>())
      st->AddPushForce(engine::Vector3(0.0f), -1.0f);
}

// ---- CharacterState_HITTED_VALIX ----------------------------------------------------------------

void CharacterState_HITTED_VALIX::Initialize(IDamagerItem* damager, const engine::Vector3& pushVector,
                                             DamagerHitType hitType) {
  CharacterState_HITTED::Initialize(damager, pushVector, hitType);
  // Stored before SelectAnimation, which falls back on it because no attack is passed here.
  _hitType = hitType;
  SelectAnimation(nullptr, nullptr);
}

// Chooses the clip from the push's side and height, then decides whether the blow is heavy enough
// for a knock-down. If he faces +x, a push of (3, 0, 0) gives "hit_back" and (-3, 1, 0) gives
// "hit_high". A zero push has dot product 0 and lands in the first group.
void CharacterState_HITTED_VALIX::SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea* area) {
  Character* c = character();
  if (!c) return;
  const engine::Vector3 p = SafeNormal(_pushVector);
  const engine::Vector3 f = SafeNormal(c->direction());
  // Pushed the way he faces: the blow came from behind.
  const char* clip = glm::dot(p, f) >= 0.0f ? (_pushVector.y > 0.0f ? "hit_low" : "hit_back")
                                            : (_pushVector.y > 0.0f ? "hit_high" : "hit_low");
  PlayAnimationByName(Anim::HITTED, clip, 12.0f);
  // Saved before the next line can clear it: a heavy blow with a push of length 1.5 does not shift
  // the hit state but still reaches the knock-down in full.
  const engine::Vector3 push = _pushVector;
  if (glm::length(_pushVector) < 2.0f) _pushVector = engine::Vector3(0.0f);  // a light blow does not move him
  // With no attack at hand the stored hit type decides. With one, the run charge is heavy by
  // itself, and other attacks need an area damage of 3 or more.
  const bool heavy =
      !attack ? _hitType == DamagerHitType::HEAVY
              : dynamic_cast<CharacterAttack_ENEMYFAT_RUNCHARGE*>(attack) != nullptr || (area && area->damage >= 3.0f);
  const CharacterStats* stats = c->stats();
  // The knock-down is the heroes' own stunned form, which stands up again; a fighter whose template
  // gives none would stay down for good, so it keeps standing instead.
  const CharacterStateMachine* sm = stateMachine();
  const bool canFall =
      sm && sm->GetOverrideType<CharacterState_STUNNED>() != std::type_index(typeid(CharacterState_STUNNED));
  if (stats && stats->health > 0.0f && heavy && canFall)
    if (CharacterState_STUNNED* st = ChangeState<CharacterState_STUNNED>()) {
      st->AddPushForce(push, -1.0f);
      st->SetGoingToDie(false);  // health is left: a timed knock-down, he gets up by himself
    }
}

void CharacterState_HITTED_VALIX::Update() {
  // True means the stun has taken over, so nothing more may be done from here.
  if (ListenStun()) return;
  CharacterStateMachine* sm = stateMachine();
  if (SlotEnded(*this, Anim::HITTED)) {
    ChangeState<CharacterState_IDLE>();
    return;
  }
  UpdatePushVector();
  // The push update can end in another state, so inputs are heard only while this one is still
  // current.
  if (sm && sm->currentState() == this) ListenAttackInputs();  // he can hit back out of the reaction
}

// ---- CharacterState_THROW_VALIX -----------------------------------------------------------------

void CharacterState_THROW_VALIX::Begin() {
  // Decides between two throws: a full slot in front of him means tossing the items up, no full
  // slot a level throw.
  CharacterState_THROW::Begin();
  Character* c = character();
  Character* candidate = nullptr;
  bool anyFull = false;
  if (CharacterSlotsManager* slots = c ? c->slots() : nullptr)
    for (CharacterSlot* s : slots->GetFrontSlots())
      if (s && s->IsFull()) {
        anyFull = true;
        // There is no break, so the last full slot wins. A slot filled by something other than a
        // character leaves the candidate null; the throw is still the vertical one, which copes
        // with a null target.
        candidate = dynamic_cast<Character*>(s->GetItem());
      }
  if (anyFull)
    _currentThrow = std::make_unique<VerticalType>(candidate);
  else
    _currentThrow = std::make_unique<HorizontalType>();
  _currentThrow->Begin(this);
  PlayAt("event:/VALIX/WHOOSH/Throw_L", c);
}

void CharacterState_THROW_VALIX::Update() {
  SyncDirection();
  if (_currentThrow) _currentThrow->Update();
}

void CharacterState_THROW_VALIX::HorizontalType::Begin(CharacterState_THROW_VALIX* parentState) {
  ThrowType::Begin(parentState);
  Character* c = parentState->character();
  const CharacterInteractions* in = c ? c->interactions() : nullptr;
  // Hand 0 free and hand 1 holding something gives "push"; every other combination gives "throw".
  const bool push = in && in->IsHandFree(0) && !in->IsHandFree(1);
  parentState->PlayAnimationByName(Anim::THROW, push ? "push" : "throw", 20.0f);
}

void CharacterState_THROW_VALIX::HorizontalType::Update() {
  Character* c = _parentState->character();
  // The item leaves the hand at the clip's "HIT" moment, while the state lasts until the clip is
  // over, so the arm can finish its swing.
  if (Event(*_parentState, "HIT"))
    if (CharacterInteractions* in = c ? c->interactions() : nullptr) in->ThrowFirstItem(3.0f);
  if (SlotEnded(*_parentState, Anim::THROW)) _parentState->ChangeState<CharacterState_IDLE>();
}

void CharacterState_THROW_VALIX::VerticalType::Begin(CharacterState_THROW_VALIX* parentState) {
  ThrowType::Begin(parentState);
  parentState->PlayAnimationByName(Anim::THROW, "throw_up");
  engine::Log::Infof("Valix toss-up: over {}", _otherCharacter.Get() ? _otherCharacter->gameObject()->name : "?");
  if (Character* o = _otherCharacter.Get())
    if (CharacterInteractions* in = o->interactions()) in->lookInAir = true;  // it looks up at the items
}

void CharacterState_THROW_VALIX::VerticalType::Update() {
  Character* c = _parentState->character();
  if (Event(*_parentState, "HIT")) {
    if (CharacterInteractions* in = c ? c->interactions() : nullptr) in->ThrowBothItemsInAir();
    // Changes the clip behind the idle slot now, so that the idle state that follows the throw
    // shows him waiting for the items.
    if (CharacterDrawer* d = _parentState->drawer()) d->SetAnimationClipName(Anim::IDLE, "idle_catch", true);
  }
  if (SlotEnded(*_parentState, Anim::THROW)) _parentState->ChangeState<CharacterState_IDLE>();
}

// ---- CharacterState_CATCH_VALIX -----------------------------------------------------------------

void CharacterState_CATCH_VALIX::Begin() {
  CharacterState_CATCH::Begin();
  PlayAnimationByName(Anim::THROW, "catch_up", 20.0f);
}

// Takes back tossed items at the clip's "CATCH" moment and leaves for idle when the clip ends,
// whether or not anything was caught.
void CharacterState_CATCH_VALIX::Update() {
  SyncDirection();
  Character* c = character();
  CharacterInteractions* in = c ? c->interactions() : nullptr;
  if (in && Event(*this, "CATCH")) {
    int i = 0;
    // The counter also moves on for items that are skipped, so each item belongs to the hand of
    // its own index: the second one is taken only if hand 1 is free.
    for (IPickableItem* item : in->itemsToReCatch()) {
      auto* pickable = dynamic_cast<PickableItem*>(item);
      if (pickable && in->IsHandFree(i)) {
        // The item is reset and its old link cleared before the hand takes it; the log line
        // appears only if PutInHand accepts it.
        pickable->SetDefault();
        pickable->SetPickable(nullptr);
        if (in->PutInHand(pickable)) engine::Log::Infof("Valix catch: {}", pickable->gameObject()->name);
      }
      ++i;
    }
  }
  if (SlotEnded(*this, Anim::THROW)) ChangeState<CharacterState_IDLE>();
}

// ---- CharacterState_WALK_VALIX ------------------------------------------------------------------

bool CharacterState_WALK_VALIX::lookAlwaysRight() const {
  const Character* c = character();
  const CharacterInteractions* in = c ? c->interactions() : nullptr;
  return in && in->lookAlwaysRightMode;
}

// "walkback" needs both the fixed look to the right and a step to the left; a purely vertical step
// has x 0 and uses "walk".
std::string CharacterState_WALK_VALIX::GetDefaultWalkAnimName(const engine::Vector3& dir) const {
  return lookAlwaysRight() && dir.x < 0.0f ? "walkback" : "walk";
}

void CharacterState_WALK_VALIX::Begin() {
  Character* c = character();
  CharacterInteractions* in = c ? c->interactions() : nullptr;
  if (in && in->lookAlwaysRightMode) in->ForceLookDirection({1.0f, 0.0f, 0.0f});
  const engine::Vector3 move = _inputState.moveVector;
  PlayAnimationByName(Anim::WALK, GetDefaultWalkAnimName(move));
  SyncDirection();
  _speed = c && c->stats() ? c->stats()->walkSpeed : 1.0f;
  // The heading starts at the input itself, so he does not have to ease into the first step.
  _walkDirection = move;
  _isAI = IsCpu(c);
}

// Picks the phase and clip first, then moves him, and listens for other actions last. Nothing
// happens without a character and stats.
void CharacterState_WALK_VALIX::Update() {
  Character* c = character();
  CharacterStats* stats = c ? c->stats() : nullptr;
  if (!c || !stats) return;
  CharacterInteractions* in = c->interactions();
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 move = _inputState.moveVector;
  const bool lar = in && in->lookAlwaysRightMode;
  if (lar) {
    in->ForceLookDirection({1.0f, 0.0f, 0.0f});
    // Running to the right is left out, so the run clips chosen below are not overwritten by the
    // walk clip each frame.
    if (move.x < 0.0f || (move.x > 0.0f && !runHeld())) PlayAnimationByName(Anim::WALK, GetDefaultWalkAnimName(move));
  }
  bool idle = false;
  // WALK sets the speed at once and turns easing off. The other phases glide towards this target,
  // which is the run speed in WALK_TO_RUN and RUN.
  float target = stats->walkSpeed;
  bool ease = true;
  CharacterDrawer* d = drawer();
  switch (_state) {
    case STATE::WALK:
      ease = false;
      SyncDirection();
      _speed = stats->walkSpeed;
      _walkDirection = move;
      if (d && !d->IsAnimationPlaying(Anim::WALK))
        PlayAnimationByName(Anim::WALK, GetDefaultWalkAnimName(_walkDirection));
      // Standing still is only noted here. The change to idle waits until the end, where a throw,
      // attack, grab or block in the same frame goes first.
      if (glm::length(move) < 0.001f) {
        idle = true;
        break;
      }
      // With the look fixed to the right he cannot start a run while stepping backwards.
      if (runHeld() && !(lar && _walkDirection.x < 0.0f)) {
        PlayAnimationByName(Anim::CUSTOM, "walk2run");
        _state = STATE::WALK_TO_RUN;
      }
      break;
    case STATE::WALK_TO_RUN:
      _walkDirection.z = move.z;
      if (SlotEnded(*this, Anim::CUSTOM)) {
        PlayAnimationByName(Anim::WALK, "run");
        _state = STATE::RUN;
      }
      target = stats->runSpeed;
      break;
    case STATE::RUN:
      _walkDirection.z = move.z;
      if (glm::length(move) < 0.001f || !runHeld()) {
        PlayAnimationByName(Anim::CUSTOM, "run2walk");
        _state = STATE::RUN_TO_WALK;
      }
      // Compares the sign of the stick with that of the current heading, where 0 counts as right.
      // Running at x 1 and pulling to -1 starts the flip. This must come before the blend below,
      // which draws the heading towards the stick.
      if (runHeld() && glm::length(move) > 0.0f &&
          (move.x >= 0.0f ? 1.0f : -1.0f) != (_walkDirection.x >= 0.0f ? 1.0f : -1.0f)) {
        // The turn's target is fixed here; stick movement during the flip does not change where he
        // runs afterwards.
        _runFlipVector = move;
        PlayAnimationByName(Anim::CUSTOM, "runFlip");
        _state = STATE::RUN_FLIP;
      }
      target = stats->runSpeed;
      break;
    case STATE::RUN_TO_WALK:
      _walkDirection.z = move.z;
      if (SlotEnded(*this, Anim::CUSTOM)) {
        PlayAnimationByName(Anim::WALK, GetDefaultWalkAnimName(_walkDirection));
        _state = STATE::WALK;
      }
      break;
    case STATE::RUN_FLIP:
      _walkDirection.z = move.z;
      if (SlotEnded(*this, Anim::CUSTOM)) {
        _walkDirection = _runFlipVector;
        // A CPU hero is skipped here and below because the end of this method turns him by his raw
        // input.
        if (!_isAI) c->SetDirection(SafeNormal(_walkDirection));
        PlayAnimationByName(Anim::WALK, "run");
        _state = STATE::RUN;
      }
      break;
  }
  if (!idle) {
    // Closes part of the gap each frame: from 2 towards 6 at dt 0.02, the share is 0.2 and the
    // speed becomes 2.8.
    if (ease) _speed += (target - _speed) * Clamp01(10.0f * dt);
    // He stays in place while the flip clip plays.
    if (_state != STATE::RUN_FLIP) {
      // A slow blend, 4% per frame at dt 0.02. In a run it is the only thing that moves x, so he
      // turns sideways gradually while depth follows the stick at once.
      _walkDirection += (move - _walkDirection) * Clamp01(2.0f * dt);
      if (!_isAI) {
        c->SetDirection(SafeNormal(_walkDirection));
        // Comes after the heading was applied, so the fixed look wins even when he steps back.
        if (lar) c->SetDirection({1.0f, 0.0f, 0.0f});
      }
      // Each phase above sets z from the input again, so the halving does not pile up: a stick z
      // of 1 gives 0.5 in every frame.
      _walkDirection.z *= 0.5f;  // movement in depth runs at half the speed
      // The new position is snapped to the navigation mesh, which keeps him on walkable floor.
      c->transform().SetPosition(Utils::GetNavMeshPoint(c->GetPosition() + _walkDirection * dt * _speed, 10.0f));
      if (LevelManager* hub = LevelManager::exists() ? LevelManager::instance() : nullptr) {
        RayCastManager& rays = hub->rayCastManager();
        const engine::Vector3 up = c->GetPosition() + engine::Vector3(0.0f, 5.0f, 0.0f);
        const engine::Vector3 p = rays.GetGroundPointFromPosition(up);
        // Read before the second probe, since it holds the last ray's result and the ground tag
        // must come from under his feet.
        const engine::RaycastHit hit = rays.lastHitInfo();
        if (in && hit.collider.Get()) in->groundTag = hit.collider.Get()->gameObject()->tag;
        // The second probe is shifted by the raw sideways input only, so walking in depth does not
        // look for a ledge.
        const engine::Vector3 q = rays.GetGroundPointFromPosition(up + engine::Vector3(move.x, 0.0f, 0.0f));
        if (p.y > q.y + CameraManager::FIXED_PIXEL * 40.0f) {
          // The ground drops away where he walks.
          engine::Log::Info("Valix walks off a ledge");
          if (CharacterState_FALL* fall = ChangeState<CharacterState_FALL>()) fall->SetGround(q);
        }
      }
    }
  }
  if (_isAI) {
    _inputState.lookVector = move;
    c->SetDirection(move);
    SyncDirection();
  }
  // The first listener that accepts ends the frame: later ones are not asked, and the change to
  // idle is skipped.
  if (ListenThrowInputs() || ListenAttackInputs() || ListenGrabInputs()) return;
  // Blocking does not return early; it only keeps the idle change below from replacing it.
  const bool blocked = ListenBlockInput();
  if (idle && !blocked) ChangeState<CharacterState_IDLE>();
}

}  // namespace qor
