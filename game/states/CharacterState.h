#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/DamagerHitType.h"
#include "game/core/InputState.h"

namespace engine {
class Rigidbody;
}

namespace qor {

class Character;
class CharacterAttack;
class InputBuffer;
class CharacterStateMachine;
class IDamagerItem;
class LMinigame;

/// The feedback of one landed melee attack: how long the attacker's and the target's drawings
/// freeze (hit-stop) and how hard the camera shakes.
struct BlowFeedback {
  float attackerFreeze = 0.0f;
  float targetFreeze = 0.0f;
  float shakeStrength = 0.0f;
  /// Shakes last this long whatever their strength.
  static constexpr float SHAKE_DURATION = 0.2f;
  /// The feedback of `attack` at the attacker's `extraSpeed` on an enemy target or another.
  [[nodiscard]] static BlowFeedback Of(const CharacterAttack& attack, float extraSpeed, bool targetIsEvil,
                                       bool hitStopOption);
};

/// Base of a fighter's states: a plain object the fighter's state machine makes at every change.
/// It keeps its own copy of the fighter's input and the time spent in it, turns button presses
/// into the next state through the shared listeners, and takes blows: melee attacks
/// (ProcessAttacked) and other blows (ProcessHit) hurt the fighter and move it into the hit state,
/// with the hit feedback and the scoring on the way.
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
  /// The frame's input from the commander: copied into the own input, sharing its press buffer (in
  /// look-always-right mode the look is forced to the right first).
  virtual void ProcessInput(InputState& inputState);
  /// The attack buttons (attack0, then attack1, in one frame); true when the state changed.
  virtual bool ListenAttackInputs();
  /// A melee attack landed on the fighter: damage, hit state, feedback and points.
  virtual void ProcessAttacked(CharacterAttack* attack);
  /// A non-melee blow: the damager's damage value off the fighter's health, then the hit state.
  virtual void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType);
  /// The damage this state accepts from a melee attack: a hero played by the computer takes half.
  [[nodiscard]] virtual float FilterAttackDamage(CharacterAttack* attack, const CharacterAttack::AttackArea* area,
                                                 float damage);

  /// The grab button: revive the friend, pick up, climb or jump, interact, or throw.
  virtual bool ListenGrabInputs();
  /// The throw button (attack1): throws the first held item, or drops what cannot be thrown.
  virtual bool ListenThrowInputs();
  /// The block button.
  virtual bool ListenBlockInput();
  /// One attack button: interactive items first, then an attack of `attackGroup` in state T.
  template <typename T>
  bool ListenAttackInput(bool buttonDown, CharacterAttack::GROUP attackGroup, bool ignoreIfGotSomethingInHands);
  /// Combos of `attackGroup` read from the press buffer; a recognised one starts state T.
  template <typename T>
  bool ListenAttackComboInput(InputBuffer& buffer, CharacterAttack::GROUP attackGroup);
  /// Hit spark, hit sounds and white flash of a melee attack landed on this fighter.
  void PlayAttackFXs(CharacterAttack* attack);
  /// This fighter flying as a thrown body hurts the fighters of its own side and the props around
  /// it; true when it hurt anyone or anything. `alreadyHit` is not consulted.
  bool ProcessHitsCausedByMe(const engine::Vector3& direction, engine::Rigidbody* rigidBody,
                             const std::vector<Character*>* alreadyHit = nullptr);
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
  /// The combo attacks the last combo listening considered.
  [[nodiscard]] const std::vector<CharacterAttack*>& comboAttacks() const { return _comboAttacks; }
  /// Text form used in debug lines.
  [[nodiscard]] virtual std::string ToString() const { return "CharacterState"; }

 protected:
  /// What an attack button leads to before the change to the attack state.
  enum class AttackPress { NONE, HANDLED, ATTACK };
  AttackPress PrepareAttackInput(bool buttonDown, CharacterAttack::GROUP attackGroup, bool ignoreIfGotSomethingInHands);
  /// The combo attack of `attackGroup` the press buffer spells, made current and the buffer emptied.
  bool FindCombo(InputBuffer& buffer, CharacterAttack::GROUP attackGroup);

  InputState _inputState;
  float _stateTime = 0.0f;
  bool _autoChangeToHitted = true;
  std::vector<CharacterAttack*> _comboAttacks;

 private:
  friend class CharacterStateMachine;
  engine::Ref<CharacterStateMachine> _stateMachine;
  engine::Ref<Character> _character;
  bool _ended = false;       // End has run (it runs once)
  bool _superseded = false;  // replaced by a change made inside its own Begin
};

/// Whether the state's drawer still plays the clip bound to `slot` (false without a drawer).
[[nodiscard]] bool Playing(const CharacterState& state, CharacterAnimation::Animation slot);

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

/// A fighter taken over by a running minigame (or dialogue, tutorial, chase): its input goes to
/// that node instead of the states. Blows are taken as in any state.
class CharacterState_MINIGAME : public CharacterState {
 public:
  /// The node that receives the input; set by whoever enters the state, right after the change.
  engine::Ref<LMinigame> minigame;

  /// With a node set: the input is copied into the own input and handed, with the fighter, to the
  /// node. With none, it is dropped.
  void ProcessInput(InputState& inputState) override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_MINIGAME"; }
};

/// A fighter held by a cutscene: it stands still, hears no input, takes no blow, and the AIs avoid
/// it. The cutscene moves it from outside and stands it again at the end.
class CharacterState_CUTSCENE : public CharacterState {
 public:
  void Begin() override;
  void End() override;
  void ProcessInput(InputState&) override {}
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  [[nodiscard]] float FilterAttackDamage(CharacterAttack*, const CharacterAttack::AttackArea*, float) override {
    return 0.0f;
  }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_CUTSCENE"; }
};

}  // namespace qor
