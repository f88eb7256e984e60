/*
 * Holds what character states share: their own copy of the commander's input, the time spent in
 * the state, and listeners that turn button presses into attacks or state changes. Initialize has
 * to run first, since it stores the character and state machine the rest looks up. The listeners
 * offer the input to the state machine first and give up if it intercepts. Lookups are checked for
 * null, so a character without a drawer or commander just skips that step.
 */
#include "game/states/CharacterState.h"

#include <glm/geometric.hpp>

#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelManager.h"
#include "game/items/ClimbableElement.h"
#include "game/items/InteractiveItem.h"
#include "game/items/ItemInterfaces.h"
#include "game/items/JumpableElement.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor {

using Button = InputState::ButtonState;

Character* CharacterState::character() const { return _character.Get(); }
CharacterStateMachine* CharacterState::stateMachine() const { return _stateMachine.Get(); }

bool Playing(const CharacterState& state, CharacterAnimation::Animation slot) {
  const CharacterDrawer* d = state.drawer();
  return d && d->IsAnimationPlaying(slot);
}

CharacterDrawer* CharacterState::drawer() const {
  Character* c = character();
  return c ? c->drawer() : nullptr;
}

// Both references are stored before the input is processed, because ProcessInput reads them.
// Without a commander or input, the state's input copy is left as it was.
void CharacterState::Initialize(CharacterStateMachine& machine) {
  _stateMachine = &machine;
  _character = machine.character();
  Character* c = character();
  CharacterCommander* comm = c ? c->commander() : nullptr;
  if (IInput* in = comm ? comm->input() : nullptr) ProcessInput(in->state());
}

// Takes a fresh copy of the input, as it may have changed since Initialize. Unlike ProcessInput,
// this does not force the look vector to the right.
void CharacterState::Begin() {
  Character* c = character();
  CharacterCommander* comm = c ? c->commander() : nullptr;
  if (IInput* in = comm ? comm->input() : nullptr) _inputState.CopyFrom(in->state(), true);
  if (CharacterStateMachine* sm = stateMachine()) sm->InterceptMoveInput(_inputState, false);
}

void CharacterState::Update() { _stateTime += engine::Time::deltaTime(); }

// Changes the caller's input as well: in look-always-right mode the vector is overwritten before
// copying, so the source and the state's copy agree. The state machine's interception comes last
// and works on the copy.
void CharacterState::ProcessInput(InputState& inputState) {
  Character* c = character();
  if (CharacterInteractions* in = c ? c->interactions() : nullptr; in && in->lookAlwaysRightMode)
    inputState.lookVector = engine::Vector3(1.0f, 0.0f, 0.0f);
  _inputState.CopyFrom(inputState, true);
  if (CharacterStateMachine* sm = stateMachine()) sm->InterceptMoveInput(_inputState);
}

void CharacterState::SyncDirection() {
  Character* c = character();
  if (!c) return;
  if (CharacterInteractions* in = c->interactions(); in && in->lookAlwaysRightMode)
    _inputState.lookVector = engine::Vector3(1.0f, 0.0f, 0.0f);
  const engine::Vector3 look = _inputState.lookVector;
  // A look with no sideways part, such as (0, 0, 1), keeps the current facing.
  if (look.x == 0.0f) return;
  const float len = glm::length(look);
  // Normalises the look: (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). A vector too short to
  // divide by its length becomes zero.
  c->SetDirection(len > 0.00001f ? look / len : engine::Vector3(0.0f));
}

void CharacterState::PlayAnimationByName(CharacterAnimation::Animation animation, const std::string& clipName,
                                         float fps) {
  if (CharacterDrawer* d = drawer()) {
    // The clip has to be put in the slot before playing, since PlayAnimation picks by slot.
    d->SetAnimationClipName(animation, clipName, false);
    d->PlayAnimation(animation, fps, 0.0f);
  }
}

void CharacterState::PlayAnimation(CharacterAnimation::Animation animation, float fps) {
  if (CharacterDrawer* d = drawer()) d->PlayAnimation(animation, fps, 0.0f);
}

// ---- button listeners ----------------------------------------------------------------------------

bool CharacterState::ListenAttackInputs() {
  if (CharacterStateMachine* sm = stateMachine(); sm && sm->InterceptAttackInputs(_inputState)) return false;
  // The result is stored rather than tested in place, so that the || below cannot skip the second
  // listener.
  const bool r1 = ListenAttackInput<CharacterState_ATTACK0>(_inputState.attack0 == Button::DOWN,
                                                            CharacterAttack::GROUP::ATTACK0, false);
  // Heard even after attack0 attacked: both down in one frame, the second attack replaces the first.
  const bool r2 = ListenAttackInput<CharacterState_ATTACK0>(_inputState.attack1 == Button::DOWN,
                                                            CharacterAttack::GROUP::ATTACK1, true);
  return r1 || r2;
}

// Decides what an attack press means. NONE leaves the press unused, HANDLED means it went to an
// interactive item, and ATTACK means the manager has been told to choose an attack. ATTACK1 is
// heard with the ignore flag set, so with an item in hand that button is left for
// ListenThrowInputs.
CharacterState::AttackPress CharacterState::PrepareAttackInput(bool buttonDown, CharacterAttack::GROUP attackGroup,
                                                               bool ignoreIfGotSomethingInHands) {
  Character* c = character();
  if (!c) return AttackPress::NONE;
  CharacterInteractions* in = c->interactions();
  if (ignoreIfGotSomethingInHands && in && in->HasItemInHands()) return AttackPress::NONE;
  if (!buttonDown) return AttackPress::NONE;
  InteractiveItem* item = nullptr;
  // Comes before the attack manager is looked up, so a character without attacks can still use
  // items with this button.
  if (in && in->HaveISomeInteractiveItemAround(item) && item && item->CanInteract(c) &&
      item->canInteractByAttackButton) {
    if (CharacterState_INTERACT* st = ChangeState<CharacterState_INTERACT>()) st->SetInteractiveItem(item);
    return AttackPress::HANDLED;
  }
  CharacterAttackManager* manager = c->attacks();
  if (!manager) return AttackPress::NONE;  // a fighter without attacks has nothing to do
  if (attackGroup == CharacterAttack::GROUP::ATTACK1) manager->extraSpeed = 0.0f;
  manager->ChooseSetAndAttack(attackGroup);
  return AttackPress::ATTACK;
}

// Looks for the first attack in the group whose recorded button steps appear in order in the
// buffer, and makes it the manager's current attack. List order decides when several match.
// ChooseSet runs first because the group is read from the manager afterwards.
bool CharacterState::FindCombo(InputBuffer& buffer, CharacterAttack::GROUP attackGroup) {
  _comboAttacks.clear();
  Character* c = character();
  CharacterAttackManager* manager = c ? c->attacks() : nullptr;
  if (!manager) return false;
  manager->ChooseSet();
  const auto* list = manager->GetAllFromGroup(attackGroup);
  if (!list) return false;
  for (const engine::Ref<CharacterAttack>& r : *list) _comboAttacks.push_back(r.Get());
  const CharacterStats* stats = c->stats();
  // Without stats the charge counts as zero, so only attacks that need no charge can pass.
  const float charge = stats ? stats->specialAttackCharge : 0.0f;
  const auto& recorded = buffer.inputStates();
  for (CharacterAttack* attack : _comboAttacks) {
    if (!attack) continue;
    const std::vector<InputState>& steps = attack->combo.inputStates;
    // An attack without steps is no combo; skipping it also keeps steps[step] below within range.
    if (steps.empty()) continue;
    // A combo needs at least its charge (a single attack needs more, see the attack state).
    if (attack->specialChargeNeeded > charge) continue;
    // Counts the steps matched so far. For steps A, B and presses A, C, B, it goes to 1 at A,
    // stays at C and reaches 2 at B, which completes the combo. Presses B, A stop at 1 and fail.
    std::size_t step = 0;
    if (recorded)
      for (const InputState& entry : *recorded) {
        if (!entry.Match(steps[step])) continue;  // presses between the steps do not break a combo
        if (++step == steps.size()) break;
      }
    if (step < steps.size()) continue;
    manager->SetAttack(attack);
    buffer.Empty();  // the same presses must not fire a second combo
    return true;
  }
  return false;
}

// One grab press has a fixed priority: revive the friend, pick up an item, climb or jump,
// interact, and last throw what is held. The first that applies uses up the press, so reordering
// the blocks changes what the button does when several are in reach.
bool CharacterState::ListenGrabInputs() {
  if (CharacterStateMachine* sm = stateMachine(); sm && sm->InterceptGrabInput(_inputState)) return false;
  if (_inputState.grab != Button::DOWN) return false;
  Character* c = character();
  if (!c) return false;

  // Revive the friend lying in its knocked-down state, when near enough.
  if (LevelManager::exists())
    if (Character* friendHero = LevelManager::instance()->GetFriend(c); friendHero && friendHero != c)
      if (auto held = friendHero->stateMachine() ? friendHero->stateMachine()->currentStateShared() : nullptr)
        if (auto* down = dynamic_cast<CharacterState_STUNNED_PLAYER*>(held.get())) {
          // Goes to IDLE before the revive is counted. If AddResCount refuses, the press carries
          // on to the choices below.
          if (!dynamic_cast<CharacterState_IDLE*>(this)) ChangeState<CharacterState_IDLE>();
          if (down->AddResCount(c)) return true;
        }

  CharacterInteractions* in = c->interactions();
  if (!in) return false;
  // With both hands full, an item nearby does not use up the press, which can still reach the
  // throw at the end.
  if (in->HaveISomePickableItemsAround() && in->HaveIAFreeHand()) {
    IPickableItem* item = in->GetFirstPickableItem();
    if (CharacterState_GRAB* grab = ChangeState<CharacterState_GRAB>()) grab->SetItem(item);
    return true;
  }

  const CharacterStats* stats = c->stats();
  JumpableElement* element = nullptr;
  // The CAN_CLIMB tag is needed for jumping as well as climbing.
  if (stats && stats->HasTag(CharacterStats::CAN_CLIMB) && in->HaveISomeJumpableElementAbove(element) && element) {
    // A climbable is also a jumpable element, so the narrower type is tested first; otherwise it
    // would be jumped to.
    if (auto* climbable = dynamic_cast<ClimbableElement*>(element)) {
      if (CharacterState_CLIMB* climb = ChangeState<CharacterState_CLIMB>()) climb->SetClimbable(climbable);
    } else if (CharacterState_JUMP* jump = ChangeState<CharacterState_JUMP>()) {
      jump->SetJumpable(element);
    }
    return true;
  }

  InteractiveItem* item = nullptr;
  if (in->HaveISomeInteractiveItemAround(item) && item && item->CanInteract(c)) {
    if (CharacterState_INTERACT* st = ChangeState<CharacterState_INTERACT>()) st->SetInteractiveItem(item);
    return true;
  }

  if (!in->HasItemInHands()) return false;
  _inputState.attack1 = Button::DOWN;  // grab with full hands throws
  // The throw listener reads attack1 from the input copy, which is why the press is written there
  // first. Its own interception still applies.
  return ListenThrowInputs();
}

bool CharacterState::ListenThrowInputs() {
  if (CharacterStateMachine* sm = stateMachine(); sm && sm->InterceptThrowInput(_inputState)) return false;
  if (_inputState.attack1 != Button::DOWN) return false;
  Character* c = character();
  CharacterInteractions* in = c ? c->interactions() : nullptr;
  IPickableItem* item = in ? in->GetFirstItemInHands() : nullptr;
  if (!item) return false;
  // A throwable item is not passed along; the THROW state takes over from here. When the first
  // held item cannot be thrown, everything in hand is dropped, not just that item. Either way the
  // press is used.
  if (item->IsThrowable())
    ChangeState<CharacterState_THROW>();
  else
    in->DropAllItems(1.0f);
  return true;
}

bool CharacterState::ListenBlockInput() {
  if (CharacterStateMachine* sm = stateMachine(); sm && sm->InterceptBlockInput(_inputState)) return false;
  // Only the press itself starts a block; a button already held down does not.
  if (_inputState.block != Button::DOWN) return false;
  ChangeState<CharacterState_BLOCK>();
  return true;
}

}  // namespace qor
