#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/input/Controller.h"
#include "engine/input/DeviceState.h"
#include "engine/input/InputPlayer.h"

namespace engine {

/// A controller connection or disconnection, as the events report it.
struct ControllerStatus {
  int controllerId = 0;
  ControllerType controllerType = ControllerType::Joystick;
  std::string name;
};

/// The input-mapping layer (a service of the engine): actions, players with their maps, the known
/// controllers and the raw device state. Maps come from content/input/maps.json; nothing about the
/// game's actions is built into the code.
class InputManager {
 public:
  /// The system player's id (never counted in playerCount()).
  static constexpr int kSystemPlayerId = 9999999;
  /// Stick and trigger values nearer zero than this read as 0 through actions (raw reads keep them).
  static constexpr float kAxisDeadZone = 0.2f;
  /// An axis element drives a button action once it passes this value.
  static constexpr float kButtonThreshold = 0.5f;

  InputManager();
  ~InputManager();
  InputManager(const InputManager&) = delete;
  InputManager& operator=(const InputManager&) = delete;

  /// The manager of the running engine, or nullptr.
  [[nodiscard]] static InputManager* Current();

  // Map data.
  /// Replaces actions, players and maps with a map document (JSON). On a broken document the current
  /// data stays, the reason goes to `error` (and the log) and false is returned.
  bool LoadMaps(std::string_view json, std::string* error = nullptr);
  /// Loads `relative` (without ".json") from the content folders; a broken file is logged with its
  /// path and the line and column of the fault. When nothing loads and no maps exist yet, the built-in
  /// default maps (DefaultMapsText) are loaded, so the game stays playable; false is still returned.
  bool LoadMapsFromContent(std::string_view relative = "input/maps");
  /// The shipped content/input/maps.json, embedded at build time.
  [[nodiscard]] static std::string_view DefaultMapsText();
  /// The current actions, players and maps (remaps included) as a map document that LoadMaps reads.
  [[nodiscard]] std::string SaveMaps() const;

  // Actions.
  [[nodiscard]] const std::vector<InputAction>& actions() const { return actions_; }
  [[nodiscard]] const InputAction* GetAction(std::string_view name) const;
  [[nodiscard]] const InputAction* GetAction(int id) const;
  /// -1 when there is no such action.
  [[nodiscard]] int GetActionId(std::string_view name) const;

  // Players.
  /// Players other than the system player.
  [[nodiscard]] int playerCount() const;
  /// A player by id (the system player too), or nullptr.
  [[nodiscard]] InputPlayer* GetPlayer(int id) const;
  [[nodiscard]] InputPlayer& systemPlayer() const { return *system_; }
  /// Every player by ascending id; the system player last when asked for.
  [[nodiscard]] std::vector<InputPlayer*> GetPlayers(bool includeSystem = false) const;
  /// The playing players, by ascending id (a fixed order).
  [[nodiscard]] std::vector<InputPlayer*> playingPlayers() const;

  // Controllers.
  [[nodiscard]] Controller& keyboard() { return keyboard_; }
  [[nodiscard]] Controller& mouse() { return mouse_; }
  /// Keyboard, mouse, then the joysticks in connection order.
  [[nodiscard]] std::vector<Controller*> controllers() const;
  [[nodiscard]] std::vector<Joystick*> joysticks() const;
  [[nodiscard]] int joystickCount() const { return static_cast<int>(joysticks_.size()); }
  [[nodiscard]] Joystick* GetJoystick(int id) const;
  /// Gives a joystick to a player, taking it from every other player first when asked.
  void AssignJoystick(InputPlayer& player, Joystick& joystick, bool removeFromOthers = true);
  /// Every player (the system player too) loses its joysticks.
  void RemoveAllJoysticks();
  /// Stops the vibration of every joystick of every player, the system player included.
  void StopAllVibrations();

  /// Raised on the main thread in the input phase after the connection was seen.
  [[nodiscard]] Event<const ControllerStatus&>& controllerConnected() { return connected_; }
  [[nodiscard]] Event<const ControllerStatus&>& controllerDisconnected() { return disconnected_; }

  /// The type of the controller that gave input last (keyboard before any input).
  [[nodiscard]] ControllerType lastActiveControllerType() const { return lastActiveType_; }
  [[nodiscard]] Ref<Controller> lastActiveController() const { return lastActive_; }

  // Keyboard polling (the remapping screen): some key went down this frame, and the first one reported.
  [[nodiscard]] bool anyKeyDown() const;
  [[nodiscard]] std::optional<KeyCode> FirstKeyDown() const;

  // Device side (back ends and the scripted device).
  [[nodiscard]] DeviceState& device() { return device_; }
  [[nodiscard]] const DeviceState& device() const { return device_; }
  /// A new joystick with the next free id (the connection event follows in Update).
  Joystick& ConnectJoystick(std::string name, int vibrationMotors);
  /// Removes a joystick; Refs to it read as none from now on. False for an unknown id.
  bool DisconnectJoystick(int id);

  /// Whether the on-screen touch layer is shown; on a desktop virtual buttons and axes answer only then.
  [[nodiscard]] bool touchLayerShown() const { return touchLayer_; }
  void SetTouchLayerShown(bool on) { touchLayer_ = on; }

  /// Start of the input phase: clears the previous frame's edges.
  void BeginFrame();
  /// End of the input phase: assigns new joysticks, raises connection events, evaluates actions.
  void Update();

 private:
  /// LoadMaps, naming `source` (a file path, or "" for text handed in) in what it logs.
  bool LoadMapsFrom(std::string_view text, const std::string& source, std::string* error);
  void AutoAssign(Joystick& j);
  void ClearPlayers();

  DeviceState device_;
  Controller keyboard_{0, ControllerType::Keyboard, "Keyboard"};
  Controller mouse_{0, ControllerType::Mouse, "Mouse"};
  std::vector<std::unique_ptr<Joystick>> joysticks_;
  int nextJoystickId_ = 0;
  std::vector<InputAction> actions_;
  std::vector<std::unique_ptr<InputPlayer>> players_;
  std::unique_ptr<InputPlayer> system_;
  std::vector<ControllerStatus> pendingConnected_, pendingDisconnected_;
  std::vector<Ref<Joystick>> pendingAssign_;
  Event<const ControllerStatus&> connected_, disconnected_;
  ControllerType lastActiveType_ = ControllerType::Keyboard;
  Ref<Controller> lastActive_;
  bool touchLayer_ = false;
};

}  // namespace engine
