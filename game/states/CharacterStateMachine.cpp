/*
 * Swaps a fighter's states by ending the old one, beginning the new one and then installing it,
 * even when the swap is asked for inside a Begin or an End. A table of factories keyed by class
 * name serves the entry state and the override pairs, and Start applies those pairs before the
 * entry state begins. Changes made through ChangeState reach Request, which hands them to Run or
 * queues them while an End is running. A replaced state stays alive as the previous state or in
 * _retired, which Update empties first.
 */
#include "game/states/CharacterStateMachine.h"

#include <exception>
#include <utility>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/characters/Character.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterState_BLOCK_GORM.h"
#include "game/states/CharacterState_BLOCK_VALIX.h"
#include "game/states/CharacterState_CATCH.h"
#include "game/states/CharacterState_EMPTY.h"
#include "game/states/CharacterState_ENEMY.h"
#include "game/states/CharacterState_GORM.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_HEAVY.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_LADDER.h"
#include "game/states/CharacterState_PICKED.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/states/CharacterState_VALIX.h"
#include "game/states/CharacterState_WALK.h"

namespace qor {

namespace {
/// A state's step must not take the frame down with it.
template <typename F>
void Guarded(const char* what, F&& f) {
  // An exception ends only the step that threw: the caller carries on, so a state whose Begin
  // throws is still installed as current.
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("CharacterStateMachine ") + what + ": " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("CharacterStateMachine ") + what + ": unknown error");
  }
}
}  // namespace

std::map<std::string, CharacterStateMachine::StateEntry>& CharacterStateMachine::StateTable() {
  // Built on the first call, so registrations made from other static initialisers find a ready
  // map.
  static std::map<std::string, StateEntry> table = [] {
    std::map<std::string, StateEntry> t;
    auto add = [&t]<typename T>(const char* name) {
      // Assignment through the name means a later registration of the same name replaces the
      // earlier one.
      t[name] = {std::type_index(typeid(T)), [] { return std::make_shared<T>(); }};
    };
    // T appears in no argument and can't be deduced, hence the explicit operator() call.
    add.operator()<CharacterState_IDLE>("CharacterState_IDLE");
    add.operator()<CharacterState_IDLE_PLAYER>("CharacterState_IDLE_PLAYER");
    add.operator()<CharacterState_WALK>("CharacterState_WALK");
    add.operator()<CharacterState_EMPTY>("CharacterState_EMPTY");
    add.operator()<CharacterState_DEAD>("CharacterState_DEAD");
    add.operator()<CharacterState_ATTACK0>("CharacterState_ATTACK0");
    add.operator()<CharacterState_ATTACK0_ENEMYBASE>("CharacterState_ATTACK0_ENEMYBASE");
    add.operator()<CharacterState_BLOCK>("CharacterState_BLOCK");
    add.operator()<CharacterState_BLOCK_GORM>("CharacterState_BLOCK_GORM");
    add.operator()<CharacterState_BLOCKED>("CharacterState_BLOCKED");
    add.operator()<CharacterState_CATCH>("CharacterState_CATCH");
    add.operator()<CharacterState_HITTED>("CharacterState_HITTED");
    add.operator()<CharacterState_STUNNED>("CharacterState_STUNNED");
    add.operator()<CharacterState_STUNNED_PLAYER>("CharacterState_STUNNED_PLAYER");
    add.operator()<CharacterState_NARCOTIZED_PLAYER>("CharacterState_NARCOTIZED_PLAYER");
    add.operator()<CharacterState_GRAB>("CharacterState_GRAB");
    add.operator()<CharacterState_CONSUMEPOWERUP>("CharacterState_CONSUMEPOWERUP");
    add.operator()<CharacterState_THROW>("CharacterState_THROW");
    add.operator()<CharacterState_INTERACT>("CharacterState_INTERACT");
    add.operator()<CharacterState_CLIMB>("CharacterState_CLIMB");
    add.operator()<CharacterState_JUMP>("CharacterState_JUMP");
    add.operator()<CharacterState_PICKED>("CharacterState_PICKED");
    add.operator()<CharacterState_THROWED>("CharacterState_THROWED");
    add.operator()<CharacterState_MINIGAME>("CharacterState_MINIGAME");
    add.operator()<CharacterState_CUTSCENE>("CharacterState_CUTSCENE");
    add.operator()<CharacterState_FALL>("CharacterState_FALL");
    add.operator()<CharacterState_LADDER>("CharacterState_LADDER");
    // These registrars must add through the passed lambda: RegisterState would enter StateTable
    // again while its static is still being initialised.
    RegisterEnemyStates(add);
    RegisterGormStates(add);
    // The second hero's own forms.
    add.operator()<CharacterState_BLOCK_VALIX>("CharacterState_BLOCK_VALIX");
    add.operator()<CharacterState_BLOCKED_VALIX>("CharacterState_BLOCKED_VALIX");
    add.operator()<CharacterState_WALK_VALIX>("CharacterState_WALK_VALIX");
    add.operator()<CharacterState_HITTED_VALIX>("CharacterState_HITTED_VALIX");
    add.operator()<CharacterState_THROW_VALIX>("CharacterState_THROW_VALIX");
    add.operator()<CharacterState_CATCH_VALIX>("CharacterState_CATCH_VALIX");
    return t;
  }();
  return table;
}

std::shared_ptr<CharacterState> CharacterStateMachine::CreateState(const std::string& name) {
  auto& table = StateTable();
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second.make();
}

bool CharacterStateMachine::SetOverride(const std::string& baseStateName, const std::string& overrideStateName) {
  auto& table = StateTable();
  auto base = table.find(baseStateName);
  auto over = table.find(overrideStateName);
  if (base == table.end() || over == table.end()) {
    engine::Log::Error("CharacterStateMachine: unknown state in override " + baseStateName + " -> " +
                       overrideStateName);
    return false;
  }
  // The key is the class and not its name, so ChangeState<T> can look it up by typeid. Inheritance
  // is not checked here; ChangeState casts the made state to T and falls back to a plain T when
  // that fails.
  _overrides[base->second.type] = over->second;
  return true;
}

std::shared_ptr<CharacterState> CharacterStateMachine::MakeOverride(const std::type_index& type) const {
  auto it = _overrides.find(type);
  return it == _overrides.end() ? nullptr : it->second.make();
}

void CharacterStateMachine::ReportBadOverride(const char* requested) {
  engine::Log::Error(std::string("CharacterStateMachine: the override of ") + requested +
                     " does not derive from it; the state itself is used");
}

void CharacterStateMachine::Request(std::shared_ptr<CharacterState> next) {
  if (_ending > 0) {
    // Asked from a state's End: the change that ends it completes first (no recursion into it).
    next->Initialize(*this);
    _pending.push_back(std::move(next));
    return;
  }
  Run(std::move(next));
}

void CharacterStateMachine::EndOnce(CharacterState& state) {
  if (state._ended) return;
  // Set before End is called, so a nested attempt to end the same state returns at once.
  state._ended = true;
  ++_ending;
  Guarded("end", [&] { state.End(); });
  // Reached even when End throws, because Guarded swallows the exception; a count left above zero
  // would queue all later changes.
  --_ending;
}

void CharacterStateMachine::Retire(std::shared_ptr<CharacterState> state) {
  if (state) _retired.push_back(std::move(state));
}

void CharacterStateMachine::Run(std::shared_ptr<CharacterState> next) {
  ++_depth;
  // Inside a Begin the state being begun is the one replaced; it never became current.
  std::shared_ptr<CharacterState> old = _beginning ? _beginning : _currentState;
  if (_beginning) _beginning->_superseded = true;
  if (old) EndOnce(*old);
  next->Initialize(*this);
  // The outer value is kept because Begins nest: once B's Begin returns, A's is still running and
  // must again be the one a further change replaces.
  std::shared_ptr<CharacterState> outerBeginning = std::exchange(_beginning, next);
  Guarded("begin", [&] { next->Begin(); });
  _beginning = std::move(outerBeginning);
  if (next->_superseded) {
    // ChangeState's caller may still hold a raw pointer to this state, so it is parked and not
    // destroyed here.
    Retire(std::move(next));  // a change made in its Begin installed its own state
  } else {
    Retire(std::move(_previousState));
    // Differs only after a change made inside a Begin. In the example X is retired here, A becomes
    // the previous state and B the current one.
    if (_currentState != old) Retire(std::move(_currentState));
    _previousState = old;
    _currentState = std::move(next);
  }
  --_depth;
  // Only the outermost run goes on to the queue, so a queued change never starts while another is
  // half done.
  if (_depth > 0) return;
  // Changes asked for by End calls, in the order asked.
  while (!_pending.empty()) {
    std::shared_ptr<CharacterState> p = std::move(_pending.front());
    // Removed before it runs, since that run drains the rest of the queue itself and its End calls
    // may append to it.
    _pending.erase(_pending.begin());
    Run(std::move(p));
  }
}

bool CharacterStateMachine::Intercept(PROCESS_INPUT_DELEGATE& event, InputState& inputState) {
  // The answer depends only on whether anyone subscribed, not on what the callbacks did with the
  // input.
  if (event.Empty()) return false;
  event.Raise(character(), inputState);
  return true;
}

bool CharacterStateMachine::InterceptMoveInput(InputState& inputState, bool tell) {
  if (OnInterceptMoveInput.Empty()) return false;
  if (tell) OnInterceptMoveInput.Raise(character(), inputState);
  // Cleared after the callbacks, which need the direction: a move of (1, 0, 0) reaches them first
  // and then becomes zero in the caller's own input.
  inputState.moveVector = engine::Vector3(0.0f);
  inputState.lookVector = engine::Vector3(0.0f);
  inputState.run = InputState::ButtonState::OFF;
  return true;
}

void CharacterStateMachine::Initialize() {
  if (_initialized) return;
  // Set before the work, so a start that throws halfway is not tried again.
  _initialized = true;
  // Overrides come before the entry state, whose Begin may already change state. The pairs hold
  // short names: "WALK" becomes "CharacterState_WALK".
  for (const CharacterStateOverride& pair : statesOverrides)
    SetOverride(CHARACTER_STATE_PREFIX + pair.stateToOverride, CHARACTER_STATE_PREFIX + pair.overriderState);
  if (Character* c = character()) c->SetDirection(entryDirection);
  StartFromEntryState();
}

void CharacterStateMachine::StartFromEntryState() {
  // Made straight from the table, so an override of this class does not apply to the entry state
  // itself.
  std::shared_ptr<CharacterState> entry = CreateState(entryState);
  if (!entry) {
    engine::Log::Error("CharacterStateMachine: unknown entry state \"" + entryState + "\"; starting idle");
    entry = std::make_shared<CharacterState_IDLE>();
  }
  Run(std::move(entry));
}

void CharacterStateMachine::Start() {
  Guarded("start", [this] { Initialize(); });
}

void CharacterStateMachine::Update() {
  // Pointers to replaced states must not be kept past this point.
  _retired.clear();
  // The local copy keeps the state alive through its own Update, even if it changes the state
  // several times.
  if (std::shared_ptr<CharacterState> s = _currentState) Guarded("update", [&] { s->Update(); });
}

void CharacterStateMachine::LateUpdate() {
  if (std::shared_ptr<CharacterState> s = _currentState) Guarded("late update", [&] { s->LateUpdate(); });
}

void CharacterStateMachine::Register(engine::TypeRegistry& reg) {
  // Attacks told to skip targets in a hit state ask the states which those are.
  CharacterAttack::isInHitState = [](const Character& c) {
    return dynamic_cast<const CharacterState_HITTED*>(c.currentState()) != nullptr;
  };
  reg.Class<CharacterStateOverride>("CharacterStateOverride")
      .Field("stateToOverride", &CharacterStateOverride::stateToOverride)
      .Field("overriderState", &CharacterStateOverride::overriderState);
  reg.Class<CharacterStateMachine>("CharacterStateMachine")
      .Base<engine::Component>()
      .Field("entryState", &CharacterStateMachine::entryState)
      .Field("entryDirection", &CharacterStateMachine::entryDirection)
      .Field("statesOverrides", &CharacterStateMachine::statesOverrides);
}

}  // namespace qor
