#pragma once
#include <optional>

#include "engine/base/Handle.h"
#include "game/states/CharacterState.h"

namespace qor {

/// The short reaction to a blow: the fighter is pushed back, plays its hit clip and stands again
/// after at most 0.2 s; at zero health it falls into the stun (or, when it cannot be stunned, dies).
class CharacterState_HITTED : public CharacterState {
 public:
  using CharacterState::Initialize;

  void Update() override;
  void End() override {}
  /// A melee hit: keeps the attack and area, sets the push and plays the hit clip.
  virtual void Initialize(CharacterAttack* attack, const CharacterAttack::AttackArea* attackArea);
  /// Any other blow: keeps the push (the base form plays no clip for it).
  virtual void Initialize(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType);
  /// Plays the HITTED slot.
  virtual void SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea* attackArea);
  /// The push away from the attacker along the area's direction, by a random share of its range.
  virtual void SetPushVector(CharacterAttack* attack, const CharacterAttack::AttackArea* attackArea);
  /// Decays the push and moves the fighter by it.
  virtual void UpdatePushVector();
  /// At zero health: into the stun or death; true when it changed the state.
  virtual bool ListenStun();

  /// The attack that hit (melee only), or none.
  [[nodiscard]] CharacterAttack* attack() const { return _attack.Get(); }
  /// The hit area that hit (melee only).
  [[nodiscard]] const std::optional<CharacterAttack::AttackArea>& attackArea() const { return _attackArea; }
  [[nodiscard]] const engine::Vector3& pushVector() const { return _pushVector; }
  [[nodiscard]] float speed() const { return _speed; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_HITTED"; }

 protected:
  engine::Vector3 _pushVector{0.0f};
  float _speed = 3.0f;
  engine::Ref<CharacterAttack> _attack;
  std::optional<CharacterAttack::AttackArea> _attackArea;
  float _time = 0.0f;
};

}  // namespace qor
