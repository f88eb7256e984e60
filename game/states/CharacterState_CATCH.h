#pragma once
#include "game/states/CharacterState.h"

namespace qor {

/// A hero catching the items he threw up in the air. For now only its name; the catch clip and
/// putting the items back into the hands come with the block and catch states.
class CharacterState_CATCH : public CharacterState {
 public:
  [[nodiscard]] std::string ToString() const override { return "CharacterState_CATCH"; }
};

}  // namespace qor
