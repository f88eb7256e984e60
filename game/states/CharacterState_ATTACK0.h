#pragma once
#include <functional>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "game/states/CharacterState.h"

namespace qor {

/// Performs the attack the fighter's attack manager has chosen, and stands again when it ends;
/// meanwhile it listens for combos in the press buffer. An attack that costs more special charge
/// than the fighter has (a single attack needs strictly more) is replaced by a fallback one.
class CharacterState_ATTACK0 : public CharacterState {
 public:
  using ATTACK_STATE_EVENT = engine::Event<>;

  /// Combos are listened for during the attack.
  bool canListenCombos = true;
  /// What to do when the attack has ended; standing again unless a caller sets it.
  std::function<void()> backState;
  /// Raised once when the state ends, however it is left.
  ATTACK_STATE_EVENT OnEnd;
  /// Raised when the attack is performed (its areas first tested).
  ATTACK_STATE_EVENT OnAttack;

  void Begin() override;
  void Update() override;
  void End() override;
  /// Ignored while the attack ignores hits; otherwise the base handling.
  void ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  /// 0 while the attack ignores hits (a blow then does nothing at all); otherwise the base filter.
  [[nodiscard]] float FilterAttackDamage(CharacterAttack* attack, const CharacterAttack::AttackArea* area,
                                         float damage) override;
  /// Takes the manager's current attack and starts it (or its fallback).
  virtual void BeginAttack();
  /// Back to standing (the default backState).
  void BackToPreviousState();
  /// The attack's OnAction: raises OnAttack.
  void hOnAction();

  /// The attack being performed, or none.
  [[nodiscard]] CharacterAttack* currentAttack() const { return _currentAttack.Get(); }
  [[nodiscard]] bool allowed() const { return _allowed; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_ATTACK0"; }

 protected:
  void StartAttack(CharacterAttack& attack, bool dontAddCharge);

  engine::Ref<CharacterAttack> _currentAttack;
  bool _allowed = true;

 private:
  engine::Lifetime _life;  // drops the OnAction subscription with the state
  engine::Connection _onAction;
};

/// The enemies' attack state (paired through the override table); it behaves the same.
class CharacterState_ATTACK0_ENEMYBASE : public CharacterState_ATTACK0 {
 public:
  void BeginAttack() override { CharacterState_ATTACK0::BeginAttack(); }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_ATTACK0_ENEMYBASE"; }
};

}  // namespace qor
