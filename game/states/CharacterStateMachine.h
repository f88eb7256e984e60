#pragma once
#include <memory>
#include <type_traits>

#include "engine/scene/Component.h"
#include "game/states/CharacterState.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;

/// A fighter's state machine. So far it only holds the current and previous state and changes
/// between them; per-frame steps and overrides come with the states.
class CharacterStateMachine : public engine::Component {
 public:
  /// The current state, or none.
  [[nodiscard]] CharacterState* currentState() const { return _currentState.get(); }
  /// The state before the current one, or none.
  [[nodiscard]] CharacterState* previousState() const { return _previousState.get(); }

  /// True when the current state is a T (or derives from it).
  template <typename T>
  [[nodiscard]] bool IsState() const {
    return dynamic_cast<const T*>(_currentState.get()) != nullptr;
  }

  /// Ends the current state, makes and begins a T, and only then makes it current.
  template <typename T>
  T* ChangeState() {
    static_assert(std::is_base_of_v<CharacterState, T>);
    if (_currentState) _currentState->End();
    auto next = std::make_unique<T>();
    next->_character = _character;
    T* raw = next.get();
    raw->Begin();
    _previousState = std::move(_currentState);
    _currentState = std::move(next);
    return raw;
  }

  /// The fighter whose states these are.
  void SetCharacter(Character* c) { _character = c; }

  static void Register(engine::TypeRegistry& reg);

 private:
  Character* _character = nullptr;
  std::unique_ptr<CharacterState> _currentState, _previousState;
};

}  // namespace qor
