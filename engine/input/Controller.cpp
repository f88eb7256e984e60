/*
 * Maps gamepad buttons and axes to and from their names, and keeps one joystick's state for the
 * frame. Back ends call BeginFrame first, then SetButton and SetAxis while polling; the queries
 * read the result until the next BeginFrame. Vibration runs the other way: levels are set here,
 * and a dirty flag tells the back end that they changed.
 */
#include "engine/input/Controller.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Names {
  std::string_view id;
  std::string_view display;
};

// The enum value is the row index, so rows must follow GamepadButton's order: DPadUp is 11 and
// picks the twelfth row. A missing row would still compile and leave the last name empty.
constexpr Names kButtons[kGamepadButtonCount] = {
    {"A", "A Button"},
    {"B", "B Button"},
    {"X", "X Button"},
    {"Y", "Y Button"},
    {"Back", "Back Button"},
    {"Guide", "Guide Button"},
    {"Start", "Start Button"},
    {"LeftStick", "Left Stick Button"},
    {"RightStick", "Right Stick Button"},
    {"LeftShoulder", "Left Shoulder"},
    {"RightShoulder", "Right Shoulder"},
    {"DPadUp", "D-Pad Up"},
    {"DPadDown", "D-Pad Down"},
    {"DPadLeft", "D-Pad Left"},
    {"DPadRight", "D-Pad Right"},
};

constexpr Names kAxes[kGamepadAxisCount] = {
    {"LeftX", "Left Stick X"},   {"LeftY", "Left Stick Y"},       {"RightX", "Right Stick X"},
    {"RightY", "Right Stick Y"}, {"LeftTrigger", "Left Trigger"}, {"RightTrigger", "Right Trigger"},
};

}  // namespace

std::string_view GamepadButtonName(GamepadButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kGamepadButtonCount ? kButtons[i].id : "";
}
std::string_view GamepadAxisName(GamepadAxis a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i < kGamepadAxisCount ? kAxes[i].id : "";
}
std::string_view GamepadButtonDisplayName(GamepadButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kGamepadButtonCount ? kButtons[i].display : "";
}
std::string_view GamepadAxisDisplayName(GamepadAxis a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i < kGamepadAxisCount ? kAxes[i].display : "";
}
// Matches the identifier exactly, case included, and not the display name: "DPadUp" parses, while
// "D-Pad Up" gives nullopt.
std::optional<GamepadButton> ParseGamepadButton(std::string_view name) {
  for (int i = 0; i < kGamepadButtonCount; ++i)
    if (kButtons[i].id == name) return static_cast<GamepadButton>(i);
  return std::nullopt;
}
std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name) {
  for (int i = 0; i < kGamepadAxisCount; ++i)
    if (kAxes[i].id == name) return static_cast<GamepadAxis>(i);
  return std::nullopt;
}

Joystick::Joystick(int id, std::string name, int motors)
    : Controller(id, ControllerType::Joystick, std::move(name)), motors_(std::clamp(motors, 0, kMaxMotors)) {}

void Joystick::SetVibration(int motor, float level) {
  if (motor < 0 || motor >= motors_) return;
  // Callers pass levels above 1 to mean "full"; clamping is the contract, not an error.
  const float v = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
  // Compared after clamping and before the store, so asking for 3 and then 6 raises the flag at
  // most once: both become 1.
  if (levels_[static_cast<std::size_t>(motor)] != v) vibrationDirty_ = true;
  levels_[static_cast<std::size_t>(motor)] = v;
}

float Joystick::GetVibration(int motor) const {
  return motor >= 0 && motor < motors_ ? levels_[static_cast<std::size_t>(motor)] : 0.0f;
}

void Joystick::StopVibration() {
  // Going through SetVibration marks the levels dirty only if some motor was running.
  for (int m = 0; m < motors_; ++m) SetVibration(m, 0.0f);
}

bool Joystick::GetButton(GamepadButton b) const {
  const auto& s = buttons_[static_cast<std::size_t>(b)];
  return s.held || s.down;
}
bool Joystick::GetButtonDown(GamepadButton b) const { return buttons_[static_cast<std::size_t>(b)].down; }
bool Joystick::GetButtonUp(GamepadButton b) const { return buttons_[static_cast<std::size_t>(b)].up; }
float Joystick::GetAxis(GamepadAxis a) const { return axes_[static_cast<std::size_t>(a)]; }

bool Joystick::anyButtonDown() const {
  return std::any_of(buttons_.begin(), buttons_.end(), [](const ButtonState& s) { return s.down; });
}
bool Joystick::anyButton() const {
  return std::any_of(buttons_.begin(), buttons_.end(), [](const ButtonState& s) { return s.held || s.down; });
}

void Joystick::SetButton(GamepadButton b, bool down) {
  const int i = static_cast<int>(b);
  if (i < 0 || i >= kGamepadButtonCount) return;
  auto& s = buttons_[static_cast<std::size_t>(i)];
  // Edges come from comparing with `held`, so repeated reports of the same state add none. A press
  // and release within one frame leaves `down` and `up` both true and `held` false.
  if (down && !s.held) s.down = true;
  if (!down && s.held) s.up = true;
  s.held = down;
}

void Joystick::SetAxis(GamepadAxis a, float value) {
  const int i = static_cast<int>(a);
  if (i < 0 || i >= kGamepadAxisCount) return;
  // NaN is tested first because std::clamp would hand it back unchanged.
  axes_[static_cast<std::size_t>(i)] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

// Compares magnitudes, not signs. With a threshold of 0.5, moving from 0.3 to -0.6 counts, but
// swinging from 0.6 to -0.6 does not, as the axis was already past it.
bool Joystick::AxisPassedThisFrame(float threshold) const {
  for (std::size_t i = 0; i < axes_.size(); ++i)
    if (std::abs(axes_[i]) >= threshold && std::abs(prevAxes_[i]) < threshold) return true;
  return false;
}

void Joystick::BeginFrame() {
  // The copy must precede this frame's SetAxis calls. A second BeginFrame in the same frame would
  // make both arrays equal and lose the crossings.
  prevAxes_ = axes_;
  for (auto& s : buttons_) s.down = s.up = false;
}

}  // namespace engine
