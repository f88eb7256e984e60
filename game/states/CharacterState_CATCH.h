#pragma once
#include "game/states/CharacterState.h"

namespace qor {

/// A hero catching the items he threw up in the air: no blow hurts him meanwhile. His interactions
/// put him back to standing when the catch is over.
class CharacterState_CATCH : public CharacterState {
 public:
  void ProcessAttacked(CharacterAttack*) override {}
  void ProcessHit(IDamagerItem*, const engine::Vector3&, DamagerHitType) override {}
  [[nodiscard]] std::string ToString() const override { return "CharacterState_CATCH"; }
};

}  // namespace qor
