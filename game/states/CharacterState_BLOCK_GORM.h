#pragma once
#include "game/states/CharacterState_BLOCK.h"

namespace qor {

/// The first hero's block state. Only the scrum block's running flag is here so far.
class CharacterState_BLOCK_GORM : public CharacterState_BLOCK {
 public:
  /// The first hero's scrum block kind.
  struct ScrumBlock {
    /// Whether a scrum block is running (class-wide; the level hub clears it at level start).
    static inline bool isRunning = false;
  };
  [[nodiscard]] std::string ToString() const override { return "CharacterState_BLOCK_GORM"; }
};

}  // namespace qor
