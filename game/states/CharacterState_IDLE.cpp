#include "game/states/CharacterState_IDLE.h"

#include <glm/geometric.hpp>

#include "engine/base/Random.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_WALK.h"

namespace qor {

namespace {
/// Fighters that appear together would breathe in step: restart the idle clip after a random wait.
engine::Routine IdleDesync(engine::Ref<Character> who, float wait) {
  co_await engine::WaitForSeconds(wait);
  Character* c = who.Get();
  CharacterDrawer* d = c ? c->drawer() : nullptr;
  if (d && d->IsCurrentAnimationNameContains("idle")) {
    d->StopAnimation();
    d->PlayAnimation(CharacterAnimation::Animation::IDLE);
  }
}
}  // namespace

void CharacterState_IDLE::Begin() {
  CharacterState::Begin();
  InitAnimations();
  Character* c = character();
  CharacterStats* stats = c ? c->stats() : nullptr;
  if (!stats || stats->firstIdle) return;
  stats->firstIdle = true;
  if (Game::exists())
    if (Game* g = Game::instance(); g && g->gameObject()->activeInHierarchy())
      g->StartRoutine(IdleDesync(engine::Ref<Character>(c), engine::Random::Range(0.0f, 1.0f)));
}

void CharacterState_IDLE::Update() {
  CharacterState::Update();
  ListenChangeState();
}

void CharacterState_IDLE::InitAnimations() { PlayAnimation(CharacterAnimation::Animation::IDLE); }

void CharacterState_IDLE::ListenChangeState() {
  if (ListenThrowInputs() || ListenAttackInputs() || ListenGrabInputs()) return;
  if (glm::length(_inputState.moveVector) > 0.0f) {
    SyncDirection();
    ChangeState<CharacterState_WALK>();
  }
  // Heard also after a move: a block pressed with it replaces the walk just entered.
  ListenBlockInput();
}

}  // namespace qor
