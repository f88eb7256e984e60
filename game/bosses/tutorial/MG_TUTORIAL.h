#pragma once
#include "engine/time/Routine.h"
#include "game/bosses/tutorial/TutorialLesson.h"

namespace qor {

/// The tutorial's first lesson: Gorm's block and the counter that follows it. The enemy attacks
/// Gorm every 3.5 s; once the prompt is up, a press of Block makes the enemy attack at once and Gorm
/// answers with "AutoFist". Ends when the enemy is dead.
class MG_TUTORIAL : public TutorialLesson {
 public:
  void RunMinigame() override;
  void MinigameUpdate() override;
  void EndMinigame() override;
  /// Ignored while Gorm blocks or attacks.
  void ProcessInput(engine::Component* sender, InputState& inputState) override;
  void GormInputEvent(InputState& inputState) override;
  void ValixInputEvent(InputState& inputState) override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  void StartOpening() override;

 private:
  engine::Routine Opening();
  void Counter();
  /// The enemy is made to attack: attack0 DOWN in its state's input and its source's.
  void EnemyAttacks();
};

}  // namespace qor
