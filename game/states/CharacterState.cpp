#include "game/states/CharacterState.h"

#include <glm/geometric.hpp>

#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/items/ItemInterfaces.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

Character* CharacterState::character() const { return _character.Get(); }
CharacterStateMachine* CharacterState::stateMachine() const { return _stateMachine.Get(); }

CharacterDrawer* CharacterState::drawer() const {
  Character* c = character();
  return c ? c->drawer() : nullptr;
}

void CharacterState::Initialize(CharacterStateMachine& machine) {
  _stateMachine = &machine;
  _character = machine.character();
  Character* c = character();
  CharacterCommander* comm = c ? c->commander() : nullptr;
  if (IInput* in = comm ? comm->input() : nullptr) ProcessInput(in->state());
}

void CharacterState::Begin() {
  Character* c = character();
  CharacterCommander* comm = c ? c->commander() : nullptr;
  if (IInput* in = comm ? comm->input() : nullptr) _inputState.CopyFrom(in->state(), true);
}

void CharacterState::Update() { _stateTime += engine::Time::deltaTime(); }

void CharacterState::ProcessInput(InputState& inputState) {
  // The interactions' look-always-right mode will force the look vector here first.
  _inputState.CopyFrom(inputState, true);
}

void CharacterState::ProcessAttacked(CharacterAttack*) {
  // Melee blows need the attack's hit areas and damage; they are handled once attacks carry them.
}

void CharacterState::ProcessHit(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType) {
  Character* c = character();
  CharacterStats* stats = c ? c->stats() : nullptr;
  if (!damager || !stats) return;
  stats->ApplyDamage(damager->GetDamageValue());
  if (!_autoChangeToHitted) return;
  // The hit state (reactions, stuns) comes later; until then only a lethal blow changes the state.
  if (stats->health <= 0.0f) {
    if (CharacterState_DEAD* dead = ChangeState<CharacterState_DEAD>()) dead->AddPushForce(pushVector);
  }
  // The hit spark at the damager's position comes with the effects.
}

void CharacterState::SyncDirection() {
  Character* c = character();
  if (!c) return;
  const engine::Vector3 look = _inputState.lookVector;
  if (look.x == 0.0f) return;
  const float len = glm::length(look);
  c->SetDirection(len > 0.00001f ? look / len : engine::Vector3(0.0f));
}

void CharacterState::PlayAnimationByName(CharacterAnimation::Animation animation, const std::string& clipName,
                                         float fps) {
  if (CharacterDrawer* d = drawer()) {
    d->SetAnimationClipName(animation, clipName, false);
    d->PlayAnimation(animation, fps, 0.0f);
  }
}

void CharacterState::PlayAnimation(CharacterAnimation::Animation animation, float fps) {
  if (CharacterDrawer* d = drawer()) d->PlayAnimation(animation, fps, 0.0f);
}

}  // namespace qor
