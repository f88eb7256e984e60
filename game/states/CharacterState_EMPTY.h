#pragma once
#include "game/states/CharacterState.h"

namespace qor {

/// An inert state for set pieces that hold the fighter: input and blows are ignored, the animation
/// stays whatever was playing.
class CharacterState_EMPTY : public CharacterState {
 public:
  void ProcessInput(InputState&) override {}
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  [[nodiscard]] std::string ToString() const override { return "CharacterState_EMPTY"; }
};

}  // namespace qor
