#pragma once
#include "engine/time/Routine.h"
#include "game/bosses/tutorial/TutorialLesson.h"

namespace qor {

/// The tutorial's second lesson: Valix's slap sequence. A press of Attack1 (by either player) makes
/// Valix perform "VerorSequence", and the lesson presses Attack1 for him every 0.3 s while it runs.
/// Input is taken only once the opening is over; the lesson ends 1 s after its enemy died.
class MG_TUTORIAL2 : public TutorialLesson {
 public:
  void RunMinigame() override;
  void MinigameUpdate() override;
  void EndMinigame() override;
  /// Ignored until the lesson runs.
  void ProcessInput(engine::Component* sender, InputState& inputState) override;
  void GormInputEvent(InputState& inputState) override;
  void ValixInputEvent(InputState& inputState) override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  void StartOpening() override;

 private:
  engine::Routine Opening();
  engine::Routine FinishLater();
  void StartSequence();
};

}  // namespace qor
