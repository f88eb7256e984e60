#include "game/states/CharacterState_ATTACK0.h"

#include "engine/base/Log.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterStats.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

void CharacterState_ATTACK0::Begin() {
  CharacterState::Begin();
  SyncDirection();
  BeginAttack();
}

void CharacterState_ATTACK0::StartAttack(CharacterAttack& attack, bool dontAddCharge) {
  _currentAttack = &attack;
  _onAction.Remove();
  _onAction = attack.OnAction.Subscribe([this] { hOnAction(); }, engine::LifeToken(&_life));
  // Every move by its attack's name: the demos and a player's bug report read which one ran.
  if (const Character* c = character(); c && c->gameObject() && attack.gameObject())
    engine::Log::Infof("Attack: {} {}", c->gameObject()->name, attack.gameObject()->name);
  attack.Begin(dontAddCharge);
}

void CharacterState_ATTACK0::BeginAttack() {
  Character* c = character();
  CharacterAttackManager* manager = c ? c->attacks() : nullptr;
  CharacterAttack* attack = manager ? manager->GetCurrentAttack() : nullptr;
  _currentAttack = attack;
  if (!attack) return;
  const CharacterStats* stats = c->stats();
  const float charge = stats ? stats->specialAttackCharge : 0.0f;
  // A single attack needs strictly more charge than it costs (a combo only as much).
  if (attack->specialChargeNeeded < charge) {
    StartAttack(*attack, false);
    return;
  }
  c->events().CallNotEnoughSpecialCharge();
  manager->ChooseSetAndAttack(CharacterAttack::GROUP::ATTACK1_FALLBACK);
  if (!manager->GetCurrentAttack()) manager->ChooseSetAndAttack(CharacterAttack::GROUP::ATTACK0);
  CharacterAttack* fallback = manager->GetCurrentAttack();
  _currentAttack = fallback;
  if (fallback) StartAttack(*fallback, true);  // the fallback earns no special charge
  _allowed = true;
}

void CharacterState_ATTACK0::Update() {
  // The state's time does not grow here: the attack keeps its own.
  CharacterAttack* attack = _currentAttack.Get();
  if (attack) attack->Exec();
  if (!attack || attack->IsEnded()) {
    if (!backState) backState = [this] { BackToPreviousState(); };
    backState();
  }
  // Also in the frame the attack ended: a combo then starts at once.
  if (canListenCombos)
    ListenAttackComboInput<CharacterState_ATTACK0>(_inputState.buffer(), CharacterAttack::GROUP::COMBO0);
}

void CharacterState_ATTACK0::End() {
  OnEnd.Raise();
  _onAction.Remove();
  if (CharacterAttack* attack = _currentAttack.Get()) attack->End();
}

void CharacterState_ATTACK0::BackToPreviousState() { ChangeState<CharacterState_IDLE>(); }

void CharacterState_ATTACK0::hOnAction() { OnAttack.Raise(); }

float CharacterState_ATTACK0::FilterAttackDamage(CharacterAttack* attack, const CharacterAttack::AttackArea* area,
                                                 float damage) {
  if (const CharacterAttack* mine = _currentAttack.Get(); mine && mine->ignoreHits()) return 0.0f;
  return CharacterState::FilterAttackDamage(attack, area, damage);
}

void CharacterState_ATTACK0::ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector,
                                        DamagerHitType hitType) {
  if (const CharacterAttack* mine = _currentAttack.Get(); mine && mine->ignoreHits()) return;
  CharacterState::ProcessHit(damager, pushVector, hitType);
}

}  // namespace qor
