#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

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
/// the one way to change it (with per-fighter overrides of state classes). Input interception comes
/// with the items and minigames that take it.
class CharacterStateMachine : public CharacterComponent {
 public:
  static constexpr const char* CHARACTER_STATE_PREFIX = "CharacterState_";
  using Factory = std::function<std::shared_ptr<CharacterState>()>;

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

  static void Register(engine::TypeRegistry& reg);

 private:
  struct StateEntry {
    std::type_index type{typeid(void)};
    Factory make;
  };
  static std::map<std::string, StateEntry>& StateTable();
  std::shared_ptr<CharacterState> MakeOverride(const std::type_index& type) const;
  void Install(std::shared_ptr<CharacterState> next);
  static void ReportBadOverride(const char* requested);

  std::map<std::type_index, StateEntry> _overrides;
  std::shared_ptr<CharacterState> _currentState, _previousState;
  bool _initialized = false;
};

template <typename T>
T* CharacterStateMachine::ChangeState() {
  static_assert(std::is_base_of_v<CharacterState, T>);
  std::shared_ptr<CharacterState> keep = _currentState;  // the state being left may be the caller
  if (keep) keep->End();
  std::shared_ptr<CharacterState> next = MakeOverride(std::type_index(typeid(T)));
  T* typed = next ? dynamic_cast<T*>(next.get()) : nullptr;
  if (!typed) {
    if (next) ReportBadOverride(typeid(T).name());
    auto made = std::make_shared<T>();
    typed = made.get();
    next = std::move(made);
  }
  Install(std::move(next));
  return typed;
}

template <typename T>
T* CharacterState::ChangeState() {
  CharacterStateMachine* sm = stateMachine();
  return sm ? sm->template ChangeState<T>() : nullptr;
}

}  // namespace qor
