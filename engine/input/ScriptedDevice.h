#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/input/Controller.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputManager;

/// A device driven by a script or by tests: keys, gamepad buttons and axes, mouse, touches and the
/// virtual controls, each change at a given frame. Changes are applied in the input phase of their
/// frame (frames count from 1, the first frame the engine runs), so they go through the real loop.
/// The line format is documented in content/input/README.md.
class ScriptedDevice {
 public:
  explicit ScriptedDevice(InputManager& input) : input_(input) {}

  /// One scripted change.
  struct Command {
    enum class Kind {
      Press,
      Release,
      Button,
      Axis,
      Connect,
      Disconnect,
      Mouse,
      Touch,
      Untouch,
      VPress,
      VRelease,
      VAxis,
      Quit
    };
    Kind kind = Kind::Press;
    KeyCode key = KeyCode::None;
    int index = 0;  ///< scripted joystick number, finger id, or vibration motors for Connect
    int motors = 2;
    GamepadButton button = GamepadButton::A;
    GamepadAxis axis = GamepadAxis::LeftX;
    bool down = true;
    float value = 0;
    Vector2 position{0, 0};
    std::string name;
  };

  /// Parses one command ("press Space", "axis 0 LeftX 0.5"); nullopt with `error` set when broken.
  [[nodiscard]] static std::optional<Command> ParseCommand(std::string_view text, std::string* error = nullptr);

  /// Adds every "frame N command" line of a script. A bad line is logged with its number and
  /// skipped; returns how many lines were bad.
  int LoadScript(std::string_view text, std::string_view sourceName = "input script");
  /// Reads a script file; false (logged) when it cannot be read.
  bool LoadScriptFile(const std::filesystem::path& file);

  /// Schedules a command for frame `frame` (a past frame means the next one). False when it does
  /// not parse (logged).
  bool At(long frame, std::string_view command);
  /// Schedules a command for the next frame's input phase.
  bool Next(std::string_view command);

  // Typed shortcuts for tests, applied at the next input phase.
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  void SetButton(int joystick, GamepadButton button, bool down);
  void SetAxis(int joystick, GamepadAxis axis, float value);
  void ConnectJoystick(int joystick, std::string name = "Scripted Gamepad", int motors = 2);
  void DisconnectJoystick(int joystick);

  /// The input-mapping joystick behind a scripted joystick number, or nullptr.
  [[nodiscard]] Joystick* joystick(int index) const;
  /// Commands not yet applied.
  [[nodiscard]] std::size_t pending() const { return events_.size(); }

  /// Applies every command due at `frame` (the input phase calls it).
  void Apply(long frame);

 private:
  void Schedule(long frame, Command c);
  void Run(const Command& c);
  Joystick* EnsureJoystick(int index);

  InputManager& input_;
  long lastApplied_ = 0;
  std::multimap<long, Command> events_;  // by frame, in the order added within a frame
  std::map<int, Ref<Joystick>> joysticks_;
};

}  // namespace engine
