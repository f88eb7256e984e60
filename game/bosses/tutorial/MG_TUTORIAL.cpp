/*
 * Runs a lesson in which Gorm is held in place and can strike only by countering. The opening
 * coroutine ends by setting gormCanBlock, and from then on a block press from either player's
 * handler can lead to Counter. Meanwhile MinigameUpdate clears Gorm's input, makes the enemy
 * attack at intervals, puts Gorm back into the held state when he leaves it, and ends the lesson
 * when the enemy is dead.
 */
#include "game/bosses/tutorial/MG_TUTORIAL.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/DirectorRules.h"
#include "game/core/IInput.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/DialogManager.h"
#include "game/ui/HUDManager.h"

namespace qor {

using lesson::In;

void MG_TUTORIAL::RunMinigame() {
  state = MinigameState::RUNNING;
  Prepare(Minigame::Gorm());
}

void MG_TUTORIAL::StartOpening() { StartRoutine(Opening()); }

// The waits add up to 10 s, and block presses do nothing until the last line, after the HUD and
// the hint have been called up.
engine::Routine MG_TUTORIAL::Opening() {
  co_await engine::WaitForSeconds(3.0f);
  if (DialogManager* d = DialogManager::instance())
    d->ShowBaloonID("CS_TUTORIAL01_V_09", Minigame::Valix(), 6.0f, false);
  co_await engine::WaitForSeconds(4.0f);
  lesson::Face(Minigame::Gorm(), -1.0f);
  co_await engine::WaitForSeconds(3.0f);
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  ShowHint(Minigame::Gorm(), Minigame::Valix(), "Block");
  gormCanBlock = true;
}

void MG_TUTORIAL::EnemyAttacks() { lesson::Press(Enemy(), &InputState::attack0); }

void MG_TUTORIAL::MinigameUpdate() {
  Character* gorm = Minigame::Gorm();
  // Gorm neither runs nor attacks on his own: only the counter attacks.
  if (gorm) {
    lesson::Release(gorm, &InputState::run);
    lesson::Release(gorm, &InputState::attack0);
    // Both the state's buffer and the commander's are emptied, since a press left in either could
    // still start an attack later.
    if (CharacterState* st = gorm->currentState()) st->inputState().buffer().Empty();
    if (CharacterCommander* cmd = gorm->commander())
      if (IInput* in = cmd->input()) in->state().buffer().Empty();
  }
  // Counter also triggers an enemy attack but leaves this timer alone, so the next timed attack
  // may follow it closely.
  if (engine::Time::time() - lastAttackTimer > 3.5f) {
    lastAttackTimer = engine::Time::time();
    EnemyAttacks();
  }
  if (gorm) {
    // An attack is kept only once Counter has set unlockAttack; any other attack sends Gorm back
    // to the held state.
    const bool kept = In<CharacterState_MINIGAME>(gorm) || In<CharacterState_BLOCK>(gorm) ||
                      (In<CharacterState_ATTACK0>(gorm) && unlockAttack);
    if (!kept || In<CharacterState_IDLE>(gorm)) {
      lesson::HoldInMinigame(gorm, *this);
      if (CharacterDrawer* d = gorm->drawer()) d->PlayAnimation(CharacterAnimation::Animation::IDLE);
    }
  }
  if (In<CharacterState_DEAD>(Enemy())) EndMinigame();
}

void MG_TUTORIAL::ProcessInput(engine::Component* sender, InputState& inputState) {
  Character* gorm = Minigame::Gorm();
  // The base handler is skipped during a block or an attack, so input cannot interrupt them.
  if (In<CharacterState_BLOCK>(gorm) || In<CharacterState_ATTACK0>(gorm)) return;
  TutorialLesson::ProcessInput(sender, inputState);
}

void MG_TUTORIAL::GormInputEvent(InputState& inputState) {
  LogPresses("Gorm", inputState);
  Character* gorm = Minigame::Gorm();
  // A computer-run Gorm is turned away here, because ValixInputEvent triggers his counter instead.
  if (inputState.block != InputState::ButtonState::DOWN || !gormCanBlock || lesson::IsCpu(gorm)) return;
  if (In<CharacterState_BLOCK>(gorm) || In<CharacterState_ATTACK0>(gorm)) return;
  Counter();
}

void MG_TUTORIAL::ValixInputEvent(InputState& inputState) {
  LogPresses("Valix", inputState);
  // A player alone on Valix makes the computer's Gorm counter.
  if (inputState.block != InputState::ButtonState::DOWN || !gormCanBlock || !lesson::IsCpu(Minigame::Gorm())) return;
  Counter();
}

void MG_TUTORIAL::Counter() {
  Character* gorm = Minigame::Gorm();
  if (!gorm) return;
  // Must be set before the attack is forced, or the next MinigameUpdate would put Gorm back into
  // the held state and cut the counter off.
  unlockAttack = true;
  EnemyAttacks();
  lesson::FaceTowards(gorm, Enemy());
  ForceAttack(gorm, "AutoFist");
  lesson::FaceTowards(gorm, Enemy());  // the attack state starts facing the way the stick is pushed
  engine::Log::Info(name() + ": Gorm counters with AutoFist");
}

void MG_TUTORIAL::EndMinigame() {
  // MinigameUpdate calls this on each frame that finds the enemy dead, so the guard keeps Finish
  // to a single run.
  if (state == MinigameState::END) return;
  state = MinigameState::END;
  Finish();
}

void MG_TUTORIAL::Register(engine::TypeRegistry& reg) { reg.Class<MG_TUTORIAL>("MG_TUTORIAL").Base<TutorialLesson>(); }

}  // namespace qor
