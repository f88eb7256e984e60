#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "game/characters/CharacterComponent.h"
#include "game/states/CharacterState.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;

/// One override pair of a fighter template: state class names without the "CharacterState_" prefix.
class CharacterStateOverride {
 public:
  std::string stateToOverride;
  std::string overriderState;
};

/// A fighter's state machine: starts the entry state, runs the current state each frame, and is
/// the one way to change it (with per-fighter overrides of state classes). Items, vehicles and
/// minigames take over the fighter's attack, grab, throw and block buttons through its four
/// interception events while they hold it.
///
/// Changes are re-entrant: a change made inside a new state's Begin replaces that state (the later
/// change wins), every state is ended exactly once, and a change made from a state's End waits until
/// the change that is ending it has completed.
class CharacterStateMachine : public CharacterComponent {
 public:
  static constexpr const char* CHARACTER_STATE_PREFIX = "CharacterState_";
  using Factory = std::function<std::shared_ptr<CharacterState>()>;
  /// A callback (fighter, the state's own input) that takes over some of the fighter's buttons.
  using PROCESS_INPUT_DELEGATE = engine::Event<Character*, InputState&>;

  /// Take over the attack buttons, the grab button, the throw button and the block button.
  PROCESS_INPUT_DELEGATE OnInterceptAttackInputs;
  PROCESS_INPUT_DELEGATE OnInterceptGrabInput;
  PROCESS_INPUT_DELEGATE OnInterceptThrowInput;
  PROCESS_INPUT_DELEGATE OnInterceptBlockInput;
  /// Take over the movement: the callbacks hear the direction (to steer something else with it) and
  /// the fighter's states see none, so he stands (no walk, no run, no turn).
  PROCESS_INPUT_DELEGATE OnInterceptMoveInput;

  /// Full class name of the state the fighter starts in.
  std::string entryState = "CharacterState_IDLE";
  /// The facing given to the fighter at start.
  engine::Vector3 entryDirection{1.0f, 0.0f, 0.0f};
  std::vector<CharacterStateOverride> statesOverrides;

  /// The current state, or none.
  [[nodiscard]] CharacterState* currentState() const { return _currentState.get(); }
  /// The current state, kept alive by the caller while it works with it.
  [[nodiscard]] std::shared_ptr<CharacterState> currentStateShared() const { return _currentState; }
  /// The state before the current one, or none.
  [[nodiscard]] CharacterState* previousState() const { return _previousState.get(); }

  /// True when the current state is a T (or derives from it).
  template <typename T>
  [[nodiscard]] bool IsState() const {
    return dynamic_cast<const T*>(_currentState.get()) != nullptr;
  }

  /// Ends the current state, makes a T (or its override), initialises and begins it, and only then
  /// makes it current.
  template <typename T>
  T* ChangeState();

  /// Builds the overrides, sets the facing and starts the entry state (once; Start runs it).
  void Initialize();
  /// Makes the state named by entryState (an unknown name logs an error and starts the idle state).
  void StartFromEntryState();
  /// Registers, or replaces, that a change to Base makes Override.
  template <typename Base, typename Override>
  void SetOverride() {
    static_assert(std::is_base_of_v<Base, Override>, "an override derives from the state it replaces");
    _overrides[std::type_index(typeid(Base))] = {std::type_index(typeid(Override)),
                                                 [] { return std::make_shared<Override>(); }};
  }
  /// The class a change to T makes: its override, or T itself (an override's own override is not
  /// followed).
  template <typename T>
  [[nodiscard]] std::type_index GetOverrideType() const {
    auto it = _overrides.find(std::type_index(typeid(T)));
    return it == _overrides.end() ? std::type_index(typeid(T)) : it->second.type;
  }
  /// The same by class names; false (logged) when either name is unknown.
  bool SetOverride(const std::string& baseStateName, const std::string& overrideStateName);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  /// Makes the state class T known by `name` (entry states and override pairs name classes).
  template <typename T>
  static void RegisterState(const std::string& name) {
    static_assert(std::is_base_of_v<CharacterState, T>);
    StateTable()[name] = {std::type_index(typeid(T)), [] { return std::make_shared<T>(); }};
  }
  /// A new state of the class registered under `name`, or none.
  [[nodiscard]] static std::shared_ptr<CharacterState> CreateState(const std::string& name);

  /// Adds `owner`'s `method` to all four interception events (twice added, twice called).
  template <typename T>
  void TakeInputControl(T* owner, void (T::*method)(Character*, InputState&)) {
    for (PROCESS_INPUT_DELEGATE* e : Interceptions()) e->Subscribe(owner, method);
  }
  template <typename T>
  void TakeAttackInputControl(T* owner, void (T::*method)(Character*, InputState&)) {
    OnInterceptAttackInputs.Subscribe(owner, method);
  }
  template <typename T>
  void TakeGrabInputControl(T* owner, void (T::*method)(Character*, InputState&)) {
    OnInterceptGrabInput.Subscribe(owner, method);
  }
  template <typename T>
  void TakeThrowInputControl(T* owner, void (T::*method)(Character*, InputState&)) {
    OnInterceptThrowInput.Subscribe(owner, method);
  }
  template <typename T>
  void TakeBlockInputControl(T* owner, void (T::*method)(Character*, InputState&)) {
    OnInterceptBlockInput.Subscribe(owner, method);
  }
  template <typename T>
  void TakeMoveInputControl(T* owner, void (T::*method)(Character*, InputState&)) {
    OnInterceptMoveInput.Subscribe(owner, method);
  }
  /// Removes `owner`'s `method` from each of the five events that has it (once from each).
  template <typename T>
  void LeaveInputControl(T* owner, void (T::*method)(Character*, InputState&)) {
    for (PROCESS_INPUT_DELEGATE* e : Interceptions()) e->Remove(owner, method);
    OnInterceptMoveInput.Remove(owner, method);
  }
  /// When the event has callbacks: calls them with the fighter and `inputState`, and answers true.
  bool InterceptAttackInputs(InputState& inputState) { return Intercept(OnInterceptAttackInputs, inputState); }
  bool InterceptGrabInput(InputState& inputState) { return Intercept(OnInterceptGrabInput, inputState); }
  bool InterceptThrowInput(InputState& inputState) { return Intercept(OnInterceptThrowInput, inputState); }
  bool InterceptBlockInput(InputState& inputState) { return Intercept(OnInterceptBlockInput, inputState); }
  /// When the movement is taken: its callbacks hear `inputState` (unless `tell` is off: a state
  /// that begins mid-frame takes the input they heard already), then its direction, look and run
  /// are cleared; answers whether it was taken.
  bool InterceptMoveInput(InputState& inputState, bool tell = true);

  static void Register(engine::TypeRegistry& reg);

 private:
  struct StateEntry {
    std::type_index type{typeid(void)};
    Factory make;
  };
  static std::map<std::string, StateEntry>& StateTable();
  std::shared_ptr<CharacterState> MakeOverride(const std::type_index& type) const;
  /// A change made from a state's End is kept for later; any other is run now.
  void Request(std::shared_ptr<CharacterState> next);
  /// One change: ends the state being replaced, initialises and begins `next`, installs it unless
  /// its Begin already changed again, then runs the changes that End calls asked for.
  void Run(std::shared_ptr<CharacterState> next);
  void EndOnce(CharacterState& state);
  /// Keeps a replaced state alive until the next frame step: callers may still hold it.
  void Retire(std::shared_ptr<CharacterState> state);
  std::array<PROCESS_INPUT_DELEGATE*, 4> Interceptions() {
    return {&OnInterceptAttackInputs, &OnInterceptGrabInput, &OnInterceptThrowInput, &OnInterceptBlockInput};
  }
  bool Intercept(PROCESS_INPUT_DELEGATE& event, InputState& inputState);
  static void ReportBadOverride(const char* requested);

  std::map<std::type_index, StateEntry> _overrides;
  std::shared_ptr<CharacterState> _currentState, _previousState;
  /// The state whose Begin is running (a change made now replaces it), or none.
  std::shared_ptr<CharacterState> _beginning;
  std::vector<std::shared_ptr<CharacterState>> _pending, _retired;
  int _ending = 0;
  int _depth = 0;
  bool _initialized = false;
};

template <typename T>
T* CharacterStateMachine::ChangeState() {
  static_assert(std::is_base_of_v<CharacterState, T>);
  std::shared_ptr<CharacterState> next = MakeOverride(std::type_index(typeid(T)));
  T* typed = next ? dynamic_cast<T*>(next.get()) : nullptr;
  if (!typed) {
    if (next) ReportBadOverride(typeid(T).name());
    auto made = std::make_shared<T>();
    typed = made.get();
    next = std::move(made);
  }
  Request(std::move(next));
  return typed;
}

template <typename T>
T* CharacterState::ChangeState() {
  CharacterStateMachine* sm = stateMachine();
  return sm ? sm->template ChangeState<T>() : nullptr;
}

template <typename T>
bool CharacterState::ListenAttackInput(bool buttonDown, CharacterAttack::GROUP attackGroup,
                                       bool ignoreIfGotSomethingInHands) {
  switch (PrepareAttackInput(buttonDown, attackGroup, ignoreIfGotSomethingInHands)) {
    case AttackPress::NONE:
      return false;
    case AttackPress::HANDLED:
      return true;
    case AttackPress::ATTACK:
      break;
  }
  ChangeState<T>();  // the state performs the manager's current attack
  return true;
}

template <typename T>
bool CharacterState::ListenAttackComboInput(InputBuffer& buffer, CharacterAttack::GROUP attackGroup) {
  if (!FindCombo(buffer, attackGroup)) return false;
  ChangeState<T>();
  return true;
}

}  // namespace qor
