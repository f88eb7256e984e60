#pragma once
#include "game/states/CharacterState.h"

namespace qor {

/// Walking and running on the navigation mesh.
class CharacterState_WALK : public CharacterState {
 public:
  enum class STATE { WALK = 0, RUN = 1 };

  /// Turns the fighter to the look vector.
  void Begin() override;
  /// Moves first, then listens; back to idle when the move stopped and nothing else started.
  void Update() override;
  /// Moves the fighter one frame; true when there is no move input.
  virtual bool UpdateWalk();
  /// Plays WALK for a direction above 0, else WALKBACK, when the direction changed or on `force`.
  void ChangeWalkAnimationDirection(float direction, bool force);

  [[nodiscard]] STATE walkState() const { return _state; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_WALK"; }

 protected:
  float _lastDirection = 0.0f;
  STATE _state = STATE::WALK;
};

}  // namespace qor
