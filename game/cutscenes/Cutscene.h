#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace qor {

/// The cutscene node. Only what the game core reads of it so far: the running cutscene and its time factor.
class Cutscene : public engine::Component {
 public:
  /// The cutscene running now (none between cutscenes).
  static inline engine::Ref<Cutscene> currentCutscene;
  /// The running cutscene's own time factor; 0 freezes routines that wait with Game::StopOnPause.
  float cutsceneTimescale = 1.0f;

  void OnDestroy() override {
    if (currentCutscene.Get() == this) currentCutscene.Reset();
  }
};

}  // namespace qor
