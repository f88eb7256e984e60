/*
 * Shared helpers for the plane boss fight: difficulty as a number, hero state tests, sound and
 * clip calls that do nothing without their target, and routines run on the Game object with a hold
 * for pauses.
 */
#include "game/bosses/plane/PlaneFight.h"

#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/Character.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/services/Options.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor::plane {

int Difficulty() {
  switch (Options::instance().difficultyLevel.enumValue()) {
    case OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::EASY:
      return 0;
    case OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::HARD:
      return 2;
    default:
      return 1;
  }
}

bool IsDead(const Character* c) {
  // The cast also accepts classes derived from the dead state; a null character or one without a
  // current state counts as not dead.
  const CharacterState* st = c ? c->currentState() : nullptr;
  return st && dynamic_cast<const CharacterState_DEAD*>(st);
}
bool IsDownOrDead(const Character* c) {
  const CharacterState* st = c ? c->currentState() : nullptr;
  return st && (dynamic_cast<const CharacterState_DEAD*>(st) || dynamic_cast<const CharacterState_STUNNED*>(st));
}

void OneShot(const std::string& path) {
  if (AudioManager* a = AudioManager::instance()) a->PlayOneShot(path);
}

void PlayClip(const engine::Ref<engine::SpriteAnimator>& a, const char* clip) {
  if (engine::SpriteAnimator* s = a.Get()) s->Play(clip);
}

engine::RoutineHandle RunOnGame(engine::Routine r, engine::Component* owner) {
  (void)owner;
  // Without a Game the routine is never started and the caller gets an empty handle, so whatever
  // it was to finish will not happen.
  Game* g = Game::instance();
  return g ? g->StartRoutine(std::move(r)) : engine::RoutineHandle{};
}
void StopOnGame(engine::RoutineHandle h) {
  if (Game* g = Game::instance()) g->StopRoutine(h);
}

engine::WaitAwaiter PauseHold() { return engine::WaitFor(Game::stopOnPause()); }

}  // namespace qor::plane
