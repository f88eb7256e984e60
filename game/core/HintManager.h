#pragma once
#include "game/tools/Cheats.h"

namespace qor {

/// The level's button prompts and direction arrow (a plain object owned by the level hub). So far
/// only the calls the hub makes; the prompts themselves come with the hints.
class HintManager {
 public:
  /// The switch of all button prompts and the direction arrow.
  static inline bool toggle = true;

  /// Prepares the manager at level start.
  void Initialize() { _initialized = true; }
  /// The per-frame step (run by the level hub). The developers' hide-guides chord flips the switch
  /// first, whether or not the manager has anything to show.
  void Update() {
    if (Cheats::OnHideGUI()) toggle = !toggle;
  }
  [[nodiscard]] bool initialized() const { return _initialized; }

 private:
  bool _initialized = false;
};

}  // namespace qor
