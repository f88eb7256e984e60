#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/input/ControllerMap.h"

namespace engine {

class InputManager;

/// An action the game reads by name or id ("Attack0", "AxisX").
struct InputAction {
  int id = -1;
  std::string name;
  /// Axis actions have a signed value; button actions are on or off.
  ElementType type = ElementType::Button;
  /// The action's group in the map file (documentation only; maps have their own categories).
  std::string category;
  std::string descriptiveName;
};

/// A numbered player of the mapping layer (0, 1, ... and the system player): its maps, its joysticks,
/// and the state of every action this frame. Action answers are computed once per frame in the input
/// phase, so every caller sees the same edges.
class InputPlayer : public Trackable {
 public:
  InputPlayer(InputManager& owner, int id, std::string name);
  ~InputPlayer() override;
  InputPlayer(const InputPlayer&) = delete;
  InputPlayer& operator=(const InputPlayer&) = delete;

  [[nodiscard]] int id() const { return id_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] bool isSystem() const;
  /// Playing players take part in "every playing player" loops.
  [[nodiscard]] bool isPlaying() const { return playing_; }
  void SetPlaying(bool on) { playing_ = on; }

  // Actions, by id or name (an unknown action reads as not pressed, axis 0).
  [[nodiscard]] bool GetButton(int actionId) const;
  [[nodiscard]] bool GetButtonDown(int actionId) const;
  [[nodiscard]] bool GetButtonUp(int actionId) const;
  [[nodiscard]] float GetAxis(int actionId) const;
  [[nodiscard]] bool GetButton(std::string_view action) const;
  [[nodiscard]] bool GetButtonDown(std::string_view action) const;
  [[nodiscard]] bool GetButtonUp(std::string_view action) const;
  [[nodiscard]] float GetAxis(std::string_view action) const;
  /// Some physical button bound in this player's enabled maps (a key, a gamepad button) went down
  /// this frame / is held. Sticks and triggers do not count.
  [[nodiscard]] bool GetAnyButtonDown() const { return anyButtonDown_; }
  [[nodiscard]] bool GetAnyButton() const { return anyButton_; }

  // Controllers.
  /// Whether this player reads the keyboard (its keyboard maps count).
  [[nodiscard]] bool hasKeyboard() const { return keyboard_; }
  void SetKeyboard(bool on) { keyboard_ = on; }
  /// The joysticks assigned to this player that are still connected.
  [[nodiscard]] std::vector<Joystick*> joysticks() const;
  [[nodiscard]] int joystickCount() const { return static_cast<int>(joysticks().size()); }
  /// Assigns a joystick (also kept by other players unless the manager's AssignJoystick says).
  void AddJoystick(Joystick& j);
  /// False when the joystick was not assigned to this player.
  bool RemoveJoystick(const Joystick& j);
  void RemoveAllJoysticks();
  /// The controller that last gave input for this player (none before any input).
  [[nodiscard]] Ref<Controller> lastActiveController() const { return lastActive_; }

  // Maps.
  /// Every map of this player for a controller type, in file order.
  [[nodiscard]] std::vector<ControllerMap*> GetMaps(ControllerType type) const;
  [[nodiscard]] std::vector<ControllerMap*> GetAllMaps() const;
  /// The map of a controller type, category and layout, or nullptr.
  [[nodiscard]] ControllerMap* GetMap(ControllerType type, std::string_view category, std::string_view layout) const;
  [[nodiscard]] ControllerMap* GetKeyboardMap(std::string_view category, std::string_view layout) const {
    return GetMap(ControllerType::Keyboard, category, layout);
  }
  /// Adds a map (the player owns it); returns it.
  ControllerMap& AddMap(std::unique_ptr<ControllerMap> map);
  /// Switches every map of a category on or off (all controller types).
  void SetMapsEnabled(bool on, std::string_view category);
  void SetMapsEnabled(bool on, ControllerType type, std::string_view category);
  /// The first binding of an action in this player's maps of one controller type (enabled maps only
  /// unless `includeDisabledMaps`).
  [[nodiscard]] std::optional<ActionElementMap> FirstElementMapWithAction(ControllerType type, int actionId,
                                                                          bool includeDisabledMaps = false) const;
  /// Every binding of an action in the maps of one controller type, in map order.
  [[nodiscard]] std::vector<ActionElementMap> ElementMapsWithAction(ControllerType type, int actionId,
                                                                    bool includeDisabledMaps = false) const;

  // Vibration of every joystick of this player that has the motor.
  void SetVibration(int motor, float level);
  void StopVibration();

  /// Per-frame evaluation (the manager calls it in the input phase).
  void Evaluate();

 private:
  friend class InputManager;
  struct ActionState {
    float value = 0;
    bool held = false, down = false, up = false;
  };
  [[nodiscard]] const ActionState* State(int actionId) const;
  [[nodiscard]] int ActionId(std::string_view name) const;
  void NoteActive(Controller& c) { lastActive_ = &c; }

  InputManager& owner_;
  int id_;
  std::string name_;
  bool playing_ = true;
  bool keyboard_ = false;
  std::vector<Ref<Joystick>> joysticks_;
  std::vector<std::unique_ptr<ControllerMap>> maps_;
  std::vector<ActionState> states_;
  bool anyButtonDown_ = false, anyButton_ = false;
  Ref<Controller> lastActive_;
};

}  // namespace engine
