#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/DamagerHitType.h"
#include "game/core/InputState.h"

namespace qor {

class Character;
class CharacterAttack;
class CharacterStateMachine;
class IDamagerItem;

/// Base of a fighter's states: a plain object the fighter's state machine makes at every change.
/// It keeps its own copy of the fighter's input, the time spent in it, and takes blows. The button
/// listeners for attacks, grabs, throws and blocks answer "nothing changed" until those states exist.
class CharacterState {
 public:
  virtual ~CharacterState() = default;

  /// Stores the machine and takes the commander's current input (the machine calls it, before Begin).
  void Initialize(CharacterStateMachine& machine);
  /// Called once when the state becomes current: copies the commander's input.
  virtual void Begin();
  /// Adds the scaled frame time to the state's time.
  virtual void Update();
  virtual void LateUpdate() {}
  /// Called once when the state stops being current.
  virtual void End() {}
  /// Forwards to the machine (none without one).
  template <typename T>
  T* ChangeState();
  /// The frame's input from the commander: copied into the own input, sharing its press buffer.
  virtual void ProcessInput(InputState& inputState);
  /// The attack buttons; true when the state changed.
  virtual bool ListenAttackInputs() { return false; }
  /// A melee attack landed on the fighter (handled once attacks carry their hit areas).
  virtual void ProcessAttacked(CharacterAttack* attack);
  /// A non-melee blow: the damager's damage value off the fighter's health; a lethal one kills.
  virtual void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType);

  /// The grab, throw and block buttons; true when the state changed.
  virtual bool ListenGrabInputs() { return false; }
  virtual bool ListenThrowInputs() { return false; }
  virtual bool ListenBlockInput() { return false; }
  /// Turns the fighter to the own input's look vector (an x of 0 keeps the facing).
  void SyncDirection();
  /// Binds `clipName` to the slot on the drawer and plays it.
  void PlayAnimationByName(CharacterAnimation::Animation animation, const std::string& clipName, float fps = 0.0f);
  /// Plays a slot of the drawer as bound.
  void PlayAnimation(CharacterAnimation::Animation animation, float fps = 0.0f);

  /// The fighter the state drives (none without a machine or fighter).
  [[nodiscard]] Character* character() const;
  [[nodiscard]] CharacterStateMachine* stateMachine() const;
  [[nodiscard]] CharacterDrawer* drawer() const;
  /// The state's own input.
  [[nodiscard]] InputState& inputState() { return _inputState; }
  /// Seconds spent in the state.
  [[nodiscard]] float stateTime() const { return _stateTime; }
  /// When false, blows still do damage but do not change the state.
  void SetAutoChangeToHitted(bool on) { _autoChangeToHitted = on; }
  /// Text form used in debug lines.
  [[nodiscard]] virtual std::string ToString() const { return "CharacterState"; }

 protected:
  InputState _inputState;
  float _stateTime = 0.0f;
  bool _autoChangeToHitted = true;

 private:
  friend class CharacterStateMachine;
  engine::Ref<CharacterStateMachine> _stateMachine;
  engine::Ref<Character> _character;
};

/// Death: the AI goes, the slot is freed, and after two seconds the fighter blinks and its object
/// is switched off. Input and blows are ignored.
class CharacterState_DEAD : public CharacterState {
 public:
  void Begin() override;
  void ProcessInput(InputState&) override {}
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  /// Stores the killing blow's push, then plays the death clip.
  virtual void AddPushForce(const engine::Vector3& pushVector);
  /// Plays the DEAD slot.
  virtual void PlayAnimation();
  /// Shows or hides the fighter's drawing.
  void VisibilityToggle(bool visible);
  /// Stops the blink: the fighter is then not switched off and stays as the blinking left it.
  void StopFlash();
  [[nodiscard]] const engine::Vector3& pushVector() const { return _pushVector; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_DEAD"; }

 private:
  engine::Vector3 _pushVector{0.0f};
  engine::Ref<engine::Component> _blinkHost;
  engine::RoutineHandle _blink;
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
