#pragma once
#include "game/states/CharacterState.h"

namespace qor {

/// The base of every knocked-down state: frees the fighter's standing slot, drops what it holds,
/// slides it along a decaying push and makes the AIs ignore it. While not attackable it takes no
/// blow at all. The base plays no clip and never ends: the fighters' forms animate and end it.
class CharacterState_STUNNED : public CharacterState {
 public:
  /// The kind of blow that caused the stun, set by whoever enters the state.
  DamagerHitType hitType = DamagerHitType::STANDARD;

  void Begin() override;
  void Update() override;
  /// A stunned fighter reads no input (its own keeps what Begin copied).
  void ProcessInput(InputState&) override {}
  void ProcessAttacked(CharacterAttack* attack) override;
  void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  /// True for most stuns; the fat enemy's forms answer false.
  [[nodiscard]] virtual bool ignorableState() const { return true; }
  /// Sets the slide and its decay rate; a negative speed means a random rate from 1 to 3.
  virtual void AddPushForce(const engine::Vector3& pushVector, float speed);
  /// Marks the stun as ending in death; returns the state for chaining.
  CharacterState_STUNNED* GoingToDie() {
    _goingToDie = true;
    return this;
  }
  [[nodiscard]] bool goingToDie() const { return _goingToDie; }
  [[nodiscard]] bool attackable() const { return _attackable; }
  [[nodiscard]] const engine::Vector3& pushVector() const { return _pushVector; }
  [[nodiscard]] float speed() const { return _speed; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED"; }

 protected:
  engine::Vector3 _pushVector{0.0f};
  float _speed = 3.0f;
  bool _attackable = false;
  bool _goingToDie = false;
};

/// The heroes' knocked-down state, in which a hero waits for the partner's revive.
class CharacterState_STUNNED_PLAYER : public CharacterState_STUNNED {
 public:
  /// A revive press by `reviver`; true when it was near enough to count. Counting the presses and
  /// getting up come with the heroes' knock-down.
  virtual bool AddResCount(Character* reviver) {
    (void)reviver;
    return false;
  }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED_PLAYER"; }
};

}  // namespace qor
