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

/// The heroes' standing: the fight pose with adrenaline, the catch watch for items thrown up,
/// a head flip once in a long idle, and the end of the attack speed-up after half a second.
class CharacterState_IDLE_PLAYER : public CharacterState_IDLE {
 public:
  void Update() override;
  /// "idle", "idle_fight" with adrenaline, "idle_catch" with items in the air (stealth keeps its clip).
  void InitAnimations() override;
  /// Lets the interactions catch the items the hero threw up.
  void ListenItemsToReCatch();
  [[nodiscard]] bool hasFlipHeadAnimation() const { return _hasFlipHeadAnimation; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_IDLE_PLAYER"; }

 protected:
  bool _hasFlipHeadAnimation = false;
};

}  // namespace qor
