#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/states/CharacterState.h"

namespace qor {

class InteractiveItem;

/// A hero on a ladder (an interactive item with a top; its own position is the foot). The move
/// input's depth drives the climb: the climbing clip is stepped by hand, and the hero moves one
/// OFFSETY step each time the clip wraps.
class CharacterState_LADDER : public CharacterState {
 public:
  /// The height climbed in one cycle of the climbing clip (8 frames, 0 to 7).
  static constexpr float OFFSETY = 2.3f;
  enum class MODE { FLOOR = 0, ROOF = 1 };
  enum class STATE { CLIMB = 0, EXIT_UP = 1, ENTER_UP = 2 };

  void Begin() override;
  void Update() override;
  void End() override;
  /// Stores the ladder and enters it from the bottom or the top, whichever the hero is nearer in
  /// height. A ladder without a top (not a ladder) stands the hero again.
  void SetLadder(InteractiveItem* ladder);
  /// The climbing clip, paused and stepped by hand from now on; the hero moved by `offset`.
  void SwitchToClimb(const engine::Vector3& offset);
  /// Off the top: the exit clip.
  void ExitUp();
  /// Off the ladder: the idle clip again, and the idle state.
  void Exit();

  [[nodiscard]] MODE mode() const { return _mode; }
  [[nodiscard]] STATE state() const { return _state; }
  [[nodiscard]] float frame() const { return _frame; }
  [[nodiscard]] int lastFrame() const { return lastFrameI; }
  [[nodiscard]] std::string ToString() const override { return "CharacterState_LADDER"; }

 private:
  [[nodiscard]] engine::Vector3 Roof() const;
  [[nodiscard]] int ShowFrame();

  engine::Ref<InteractiveItem> _ladder;
  bool _interacted = false;
  MODE _mode = MODE::FLOOR;
  STATE _state = STATE::CLIMB;
  float _frame = 0.0f;
  bool _isGorm = false;
  int lastFrameI = 0;
  float _enterTime = 0.0f;
};

}  // namespace qor
