#pragma once
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/DeviceState.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// Direct device queries of the running engine: keys, mouse, touches and the on-screen virtual
/// buttons and stick. Every answer is this frame's snapshot (taken in the input phase), so an edge
/// reads the same for every caller in a frame. Without an engine or an input service everything
/// reads as released and zero.
///
/// Screen positions are pixels with the origin at the bottom-left corner of the window (x right,
/// y up), from (0, 0) to (width - 1, height - 1); the GUI's top-left space is height - 1 - y.
class Input {
 public:
  [[nodiscard]] static bool GetKey(KeyCode key);
  [[nodiscard]] static bool GetKeyDown(KeyCode key);
  [[nodiscard]] static bool GetKeyUp(KeyCode key);
  /// Some key or mouse button is held / went down this frame.
  [[nodiscard]] static bool anyKey();
  [[nodiscard]] static bool anyKeyDown();

  /// Mouse buttons 0 (left; a touch counts as one), 1 (right), 2 (middle).
  [[nodiscard]] static bool GetMouseButton(int button);
  [[nodiscard]] static bool GetMouseButtonDown(int button);
  [[nodiscard]] static bool GetMouseButtonUp(int button);
  [[nodiscard]] static Vector2 mousePosition();
  [[nodiscard]] static Vector2 mouseScrollDelta();

  [[nodiscard]] static int touchCount();
  /// The touch at `index` (0 .. touchCount - 1); a default touch when out of range.
  [[nodiscard]] static Touch GetTouch(int index);
  [[nodiscard]] static std::vector<Touch> touches();

  /// On-screen virtual buttons ("Fire1", "Fire2", "Fire3", "Jump"), by name. A press or release made
  /// during a frame is seen from the next frame's input phase on. On a desktop they answer as not
  /// pressed unless the touch layer is shown.
  [[nodiscard]] static bool GetButton(std::string_view name);
  [[nodiscard]] static bool GetButtonDown(std::string_view name);
  [[nodiscard]] static bool GetButtonUp(std::string_view name);
  /// The virtual stick's axes ("Horizontal", "Vertical"), -1..1; 0 unless the touch layer is shown.
  [[nodiscard]] static float GetAxis(std::string_view name);

  /// The touch layer's side: press and release a virtual button by name, move a virtual axis.
  /// Releasing a button that is not pressed does nothing.
  static void PressVirtualButton(std::string_view name);
  static void ReleaseVirtualButton(std::string_view name);
  static void SetVirtualAxis(std::string_view name, float value);

  /// Shows or hides the touch layer (the switch that makes virtual controls answer on a desktop).
  static void SetTouchLayerShown(bool on);
  [[nodiscard]] static bool touchLayerShown();
};

}  // namespace engine
