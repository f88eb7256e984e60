#include "game/states/CharacterState_IDLE.h"

#include <random>

#include <glm/geometric.hpp>

#include "engine/base/Random.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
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

// ---- CharacterState_IDLE_PLAYER -----------------------------------------------------------------

void CharacterState_IDLE_PLAYER::InitAnimations() {
  Character* c = character();
  CharacterInteractions* in = c ? c->interactions() : nullptr;
  if (in && in->stealthMode) {
    PlayAnimation(CharacterAnimation::Animation::IDLE);
    return;
  }
  const CharacterStats* stats = c ? c->stats() : nullptr;
  std::string clip = stats && stats->adrenaline >= 0.5f ? "idle_fight" : "idle";
  if (in && in->throwedItemsInAir()) clip = "idle_catch";
  PlayAnimationByName(CharacterAnimation::Animation::IDLE, clip);
  if (LevelManager::exists()) {
    LevelManager* lm = LevelManager::instance();
    _hasFlipHeadAnimation = c && (lm->gorm.Get() == c || lm->valix.Get() == c);
  }
}

void CharacterState_IDLE_PLAYER::ListenItemsToReCatch() {
  if (Character* c = character())
    if (CharacterInteractions* in = c->interactions()) in->ListenItemsToReCatch();
}

void CharacterState_IDLE_PLAYER::Update() {
  Character* c = character();
  // A pause in attacking ends the speed-up of the attacks.
  if (_stateTime > 0.5f)
    if (CharacterAttackManager* m = c ? c->attacks() : nullptr) m->extraSpeed = 0.0f;
  ListenItemsToReCatch();
  CharacterStateMachine* sm = stateMachine();
  if (!sm || sm->currentState() != this) return;  // the catch watch changed the state
  if (_hasFlipHeadAnimation) {
    // A pose, not a fight: drawn from its own stream, so that standing around never shifts the
    // draws the fights make from the global one (seeded runs stay the same with or without it).
    static std::minstd_rand poses(20u);
    const int patience = std::uniform_int_distribution<int>(3, 19)(poses);
    if (_stateTime > static_cast<float>(patience)) {
      CharacterInteractions* in = c ? c->interactions() : nullptr;
      if (!in || !in->throwedItemsInAir()) PlayAnimationByName(CharacterAnimation::Animation::IDLE, "idleHeadFlip");
      _hasFlipHeadAnimation = false;  // once per idle
    }
  }
  CharacterState_IDLE::Update();
}

}  // namespace qor
