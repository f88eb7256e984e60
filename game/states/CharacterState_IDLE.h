#pragma once
#include "game/states/CharacterState.h"

namespace qor {

/// Standing: every fighter's default state, and the one most others return to.
class CharacterState_IDLE : public CharacterState {
 public:
  /// Plays the IDLE slot; the fighter's first idle also starts the idle desync.
  void Begin() override;
  /// Time, then listening.
  void Update() override;
  /// Plays the IDLE slot.
  virtual void InitAnimations();
  /// Buttons first, then a move turns the fighter and starts walking; block is heard last.
  virtual void ListenChangeState();
  [[nodiscard]] std::string ToString() const override { return "CharacterState_IDLE"; }
};

}  // namespace qor
