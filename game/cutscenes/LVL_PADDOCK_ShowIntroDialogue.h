#pragma once

namespace qor {

/// The paddock level's intro. So far the flag the level-complete state sets: whether the previous
/// level was the film set.
struct LVL_PADDOCK_ShowIntroDialogue {
  static inline bool fromLVLSET = false;
};

}  // namespace qor
