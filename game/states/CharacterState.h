#pragma once
#include <string>

namespace qor {

class Character;

/// Base of a fighter's states (a plain object owned by the fighter's state machine). Only what the
/// level hub and the hints test is here so far; input, blows and timing come with the states.
class CharacterState {
 public:
  virtual ~CharacterState() = default;
  /// Called once when the state becomes current.
  virtual void Begin() {}
  /// Called once when the state stops being current.
  virtual void End() {}
  /// The fighter the state drives.
  [[nodiscard]] Character* character() const { return _character; }
  /// Text form used in debug lines.
  [[nodiscard]] virtual std::string ToString() const { return "CharacterState"; }

 private:
  friend class CharacterStateMachine;
  Character* _character = nullptr;
};

/// The shared death state: slot queries skip fighters in it (or a state derived from it).
class CharacterState_DEAD : public CharacterState {
 public:
  [[nodiscard]] std::string ToString() const override { return "CharacterState_DEAD"; }
};

/// A fighter held still (blocked by another's move).
class CharacterState_BLOCKED : public CharacterState {
 public:
  [[nodiscard]] std::string ToString() const override { return "CharacterState_BLOCKED"; }
};

/// The heroes' knocked-down state, waiting for the partner's revive.
class CharacterState_STUNNED_PLAYER : public CharacterState {
 public:
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED_PLAYER"; }
};

/// A fighter taken over by a running minigame.
class CharacterState_MINIGAME : public CharacterState {
 public:
  [[nodiscard]] std::string ToString() const override { return "CharacterState_MINIGAME"; }
};

}  // namespace qor
