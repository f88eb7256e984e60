#pragma once

namespace qor {

class MobileMultiTouchButtons;

/// What the on-screen touch controls hold this frame, for the vehicles' drivers. `present` is false
/// when the scene shows no touch controls: the drivers then read their input actions alone.
struct TouchDriving {
  bool present = false;
  bool left = false, right = false, up = false, down = false;
  /// The action buttons ("Fire1", "Fire2", "Fire3") held.
  bool fire1 = false, fire2 = false, fire3 = false;

  /// A direction from two opposite arrows: 1, -1, or 0 when both or neither are held.
  [[nodiscard]] static float Axis(bool plus, bool minus) { return plus == minus ? 0.0f : plus ? 1.0f : -1.0f; }
  /// The scene's active touch arrows and action buttons, read once.
  [[nodiscard]] static TouchDriving Read();
  /// The scene's active touch action buttons, or none.
  [[nodiscard]] static MobileMultiTouchButtons* Buttons();
  /// Takes the named button's pending press (or release) edge; false without touch controls.
  [[nodiscard]] static bool Down(const char* button);
  [[nodiscard]] static bool Up(const char* button);
};

}  // namespace qor
