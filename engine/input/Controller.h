#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Handle.h"

namespace engine {

/// Controller type numbers as the game stores and compares them.
enum class ControllerType { Keyboard = 0, Mouse = 1, Joystick = 2, Custom = 3 };

/// Buttons of a gamepad in the standard layout (face buttons named by position, south = A).
enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};
/// Axes of a gamepad. Sticks run -1..1 with positive right and up; triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

/// Identifier names used in map files and input scripts ("A", "DPadUp", "LeftX").
[[nodiscard]] std::string_view GamepadButtonName(GamepadButton b);
[[nodiscard]] std::string_view GamepadAxisName(GamepadAxis a);
/// Display names of map elements ("A Button", "Left Shoulder", "Left Stick X").
[[nodiscard]] std::string_view GamepadButtonDisplayName(GamepadButton b);
[[nodiscard]] std::string_view GamepadAxisDisplayName(GamepadAxis a);
[[nodiscard]] std::optional<GamepadButton> ParseGamepadButton(std::string_view name);
[[nodiscard]] std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name);

/// A device the mapping layer knows: the keyboard, the mouse, or a joystick.
class Controller : public Trackable {
 public:
  Controller(int id, ControllerType type, std::string name) : id_(id), type_(type), name_(std::move(name)) {}
  ~Controller() override = default;
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  /// Keyboard and mouse have id 0; joysticks are numbered from 0 in connection order.
  [[nodiscard]] int id() const { return id_; }
  [[nodiscard]] ControllerType type() const { return type_; }
  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  int id_;
  ControllerType type_;
  std::string name_;
};

/// A connected joystick (a gamepad): its raw element state this frame and its vibration.
class Joystick final : public Controller {
 public:
  /// A joystick with `motors` vibration motors (0: no vibration).
  Joystick(int id, std::string name, int motors);

  [[nodiscard]] bool supportsVibration() const { return motors_ > 0; }
  [[nodiscard]] int vibrationMotorCount() const { return motors_; }
  /// Sets one motor's level. Levels are clamped to 0..1 (a NaN reads as 0); callers pass 3 or 6 to
  /// mean full strength. A motor number out of range does nothing.
  void SetVibration(int motor, float level);
  /// The clamped level of a motor (0 when out of range).
  [[nodiscard]] float GetVibration(int motor) const;
  /// Every motor to 0.
  void StopVibration();
  /// Whether the levels changed since the back end last applied them (read by the back end).
  [[nodiscard]] bool vibrationDirty() const { return vibrationDirty_; }
  void ClearVibrationDirty() { vibrationDirty_ = false; }

  /// Held this frame (also true when pressed and released within the frame).
  [[nodiscard]] bool GetButton(GamepadButton b) const;
  [[nodiscard]] bool GetButtonDown(GamepadButton b) const;
  [[nodiscard]] bool GetButtonUp(GamepadButton b) const;
  /// Raw axis value this frame, no dead zone.
  [[nodiscard]] float GetAxis(GamepadAxis a) const;
  /// Some button went down this frame.
  [[nodiscard]] bool anyButtonDown() const;
  [[nodiscard]] bool anyButton() const;
  /// Some axis passed `threshold` (away from rest) this frame.
  [[nodiscard]] bool AxisPassedThisFrame(float threshold) const;

  /// Device side: called by back ends while polling.
  void SetButton(GamepadButton b, bool down);
  void SetAxis(GamepadAxis a, float value);
  /// Starts a frame: this frame's edges are cleared.
  void BeginFrame();

  static constexpr int kMaxMotors = 2;

 private:
  struct ButtonState {
    bool held = false, down = false, up = false;
  };
  int motors_;
  std::array<float, kMaxMotors> levels_{};
  bool vibrationDirty_ = false;
  std::array<ButtonState, kGamepadButtonCount> buttons_{};
  std::array<float, kGamepadAxisCount> axes_{};
  std::array<float, kGamepadAxisCount> prevAxes_{};
};

}  // namespace engine
