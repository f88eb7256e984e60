#pragma once
#include "engine/base/Handle.h"
#include "game/core/LogicNodes.h"

namespace qor {

/// The cutscene node. So far what the game core reads of it: the running cutscene, its time factor
/// and its clock.
class Cutscene : public LCutsecene {
 public:
  /// The cutscene running now (none between cutscenes).
  static inline engine::Ref<Cutscene> currentCutscene;
  /// The running cutscene's own time factor; 0 freezes routines that wait with Game::StopOnPause.
  float cutsceneTimescale = 1.0f;
  float duration = 0.0f;
  float Timer = 0.0f;

  void OnDestroy() override {
    if (currentCutscene.Get() == this) currentCutscene.Reset();
  }
};

}  // namespace qor
