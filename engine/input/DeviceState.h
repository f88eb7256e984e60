#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// One touch on the screen. Positions are screen pixels with the origin at the bottom-left.
struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int fingerId = 0;
  Vector2 position{0, 0};
  Phase phase = Phase::Began;
};

/// The raw keyboard, mouse, touch and virtual-control state of the current frame. Back ends write
/// into it while the input phase polls; everything read during the rest of the frame is that
/// snapshot, so an edge answers the same to every caller in a frame.
class DeviceState {
 public:
  DeviceState();

  /// Starts a frame: clears this frame's edges and takes the virtual controls' pending edges.
  void BeginFrame();

  // Device side (back ends).
  void SetKey(KeyCode key, bool down);
  /// Mouse buttons 0 (left), 1 (right), 2 (middle), 3, 4.
  void SetMouseButton(int button, bool down);
  /// Pixels, origin bottom-left.
  void SetMousePosition(Vector2 pos) { mousePosition_ = pos; }
  void AddMouseScroll(Vector2 delta) { mouseScroll_ += delta; }
  void TouchDown(int finger, Vector2 pos);
  void TouchMove(int finger, Vector2 pos);
  void TouchUp(int finger, Vector2 pos);
  /// Everything released (focus lost): keys and buttons report their release.
  void ReleaseAll();

  // Queries.
  [[nodiscard]] bool GetKey(KeyCode key) const;
  [[nodiscard]] bool GetKeyDown(KeyCode key) const;
  [[nodiscard]] bool GetKeyUp(KeyCode key) const;
  [[nodiscard]] bool anyKey() const;
  [[nodiscard]] bool anyKeyDown() const { return !downOrder_.empty(); }
  /// Keys (and mouse buttons) that went down this frame, in the order they were reported.
  [[nodiscard]] const std::vector<KeyCode>& keysDownThisFrame() const { return downOrder_; }
  [[nodiscard]] bool GetMouseButton(int button) const;
  [[nodiscard]] bool GetMouseButtonDown(int button) const;
  [[nodiscard]] bool GetMouseButtonUp(int button) const;
  [[nodiscard]] Vector2 mousePosition() const { return mousePosition_; }
  [[nodiscard]] Vector2 mouseScrollDelta() const { return mouseScroll_; }
  /// Current touches, ended ones included in the frame they ended.
  [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }

  // Virtual (on-screen) buttons and axes, by name.
  /// The touch layer's press and release, seen from the next frame on; `now` (scripted input in the
  /// input phase) makes it this frame's answer at once.
  void PressVirtualButton(const std::string& name, bool now = false);
  void ReleaseVirtualButton(const std::string& name, bool now = false);
  void SetVirtualAxis(const std::string& name, float value);
  [[nodiscard]] bool GetVirtualButton(const std::string& name) const;
  [[nodiscard]] bool GetVirtualButtonDown(const std::string& name) const;
  [[nodiscard]] bool GetVirtualButtonUp(const std::string& name) const;
  [[nodiscard]] float GetVirtualAxis(const std::string& name) const;
  /// Releases every virtual button and zeroes every virtual axis.
  void ResetVirtual();

  static constexpr int kMouseButtons = 7;

 private:
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  struct VirtualButton {
    bool held = false;  // as seen this frame
    bool down = false, up = false;
    bool pendingHeld = false;  // as pressed or released by the touch layer, seen next frame
    bool pendingDown = false, pendingUp = false;
  };
  KeyState& Key(KeyCode k);
  [[nodiscard]] const KeyState* KeyOrNull(KeyCode k) const;

  std::array<KeyState, kKeyCodeLimit> keys_{};
  std::vector<KeyCode> downOrder_;
  Vector2 mousePosition_{0, 0};
  Vector2 mouseScroll_{0, 0};
  std::vector<Touch> touches_;
  std::map<std::string, VirtualButton, std::less<>> virtualButtons_;
  std::map<std::string, float, std::less<>> virtualAxes_;
};

}  // namespace engine
