#pragma once
#include "game/states/CharacterState.h"

namespace qor {

/// A knocked-down fighter. For now only whether the AIs ignore it while it lies there; the fall,
/// the wait and getting up come with the hit and stun states.
class CharacterState_STUNNED : public CharacterState {
 public:
  /// True for most stuns; the fat enemy's forms answer false.
  [[nodiscard]] virtual bool ignorableState() const { return true; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_STUNNED"; }
};

}  // namespace qor
