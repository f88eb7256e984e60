/*
 * Runs the slap lesson from its opening to its end. RunMinigame idles the enemy and calls Prepare,
 * which starts Opening; that routine sets state to RUNNING as its last step, and until then
 * presses and updates do nothing. From then on attack1 from either hero leads to StartSequence,
 * and MinigameUpdate feeds further presses into the attack state until the enemy is dead.
 * EndMinigame then shuts out input at once by setting END and leaves Finish to a routine that
 * waits first.
 */
#include "game/bosses/tutorial/MG_TUTORIAL2.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/characters/DirectorRules.h"
#include "game/core/Game.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/DialogManager.h"
#include "game/ui/HUDManager.h"

namespace qor {

using lesson::In;

void MG_TUTORIAL2::RunMinigame() {
  // The enemy stands still: this lesson does not drive it.
  if (Character* enemy = Enemy())
    if (CharacterStateMachine* sm = enemy->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
  Prepare(Minigame::Valix());
}

void MG_TUTORIAL2::StartOpening() { StartRoutine(Opening()); }

engine::Routine MG_TUTORIAL2::Opening() {
  co_await engine::WaitForSeconds(0.5f);
  if (DialogManager* d = DialogManager::instance())
    d->ShowBaloonID("CS_TUTORIAL01_G_12", Minigame::Gorm(), 4.5f, false);
  co_await engine::WaitForSeconds(2.0f);
  // Prepare sent the enemy to enemyOffset from Valix, by default 2.2 to his left, so -1 turns him
  // towards it.
  lesson::Face(Minigame::Valix(), -1.0f);
  co_await engine::WaitForSeconds(3.0f);
  if (HUDManager* hud = HUDManager::instance.Get()) hud->Show();
  ShowHint(Minigame::Valix(), Minigame::Gorm(), "Attack1");
  gormCanBlock = true;
  // Set last: 0.5 + 2.0 + 3.0 = 5.5 s of waits pass before the first press counts.
  state = MinigameState::RUNNING;
}

void MG_TUTORIAL2::MinigameUpdate() {
  Character* valix = Minigame::Valix();
  if (valix) {
    lesson::Release(valix, &InputState::run);
    if (!In<CharacterState_MINIGAME>(valix) && !In<CharacterState_ATTACK0>(valix)) lesson::HoldInMinigame(valix, *this);
  }
  // The timer also runs between sequences, so once 0.3 s have passed since the last automatic
  // press, the next one comes on the first update that finds Valix attacking.
  lastAttackTimer += engine::Time::deltaTime();
  if (In<CharacterState_ATTACK0>(valix) && lastAttackTimer >= 0.3f) {
    // The sequence goes on without the player.
    lastAttackTimer = 0.0f;
    lesson::Press(valix, &InputState::attack1);
    // The press is handed to the state at once instead of waiting for its next input.
    if (CharacterState* st = valix->currentState()) st->ProcessInput(st->inputState());
  }
  if (In<CharacterState_DEAD>(Enemy())) EndMinigame();
}

void MG_TUTORIAL2::ProcessInput(engine::Component* sender, InputState& inputState) {
  if (state != MinigameState::RUNNING) return;
  TutorialLesson::ProcessInput(sender, inputState);
}

void MG_TUTORIAL2::GormInputEvent(InputState& inputState) {
  LogPresses("Gorm", inputState);
  if (inputState.attack1 != InputState::ButtonState::DOWN) return;
  Character* valix = Minigame::Valix();
  if (In<CharacterState_ATTACK0>(valix)) {
    // Gorm's player helps the sequence along.
    if (CharacterState* st = valix->currentState()) st->inputState().attack1 = InputState::ButtonState::DOWN;
    return;
  }
  StartSequence();
}

void MG_TUTORIAL2::ValixInputEvent(InputState& inputState) {
  LogPresses("Valix", inputState);
  if (inputState.attack1 != InputState::ButtonState::DOWN || In<CharacterState_ATTACK0>(Minigame::Valix())) return;
  StartSequence();
}

void MG_TUTORIAL2::StartSequence() {
  Character* valix = Minigame::Valix();
  if (!valix) return;
  unlockAttack = true;
  lesson::FaceTowards(valix, Enemy());
  ForceAttack(valix, "VerorSequence");
  lesson::FaceTowards(valix, Enemy());  // the attack state starts facing the way the stick is pushed
  engine::Log::Info(name() + ": Valix starts the VerorSequence");
}

void MG_TUTORIAL2::EndMinigame() {
  // A second call would start another FinishLater, and with it a second Finish and Exit.
  if (state == MinigameState::END) return;
  state = MinigameState::END;
  // The last slap is seen to land before the play goes on; the wait is on Game, which outlives
  // the lesson's own steps.
  engine::Component* host = Game::exists() ? static_cast<engine::Component*>(Game::instance()) : this;
  host->StartRoutine(FinishLater(), engine::LifeToken(static_cast<const engine::Trackable*>(this)));
}

engine::Routine MG_TUTORIAL2::FinishLater() {
  co_await engine::WaitForSeconds(1.0f);
  Finish();
}

void MG_TUTORIAL2::Register(engine::TypeRegistry& reg) {
  reg.Class<MG_TUTORIAL2>("MG_TUTORIAL2").Base<TutorialLesson>();
}

}  // namespace qor
