#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/input/Controller.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// What kind of element drives an action: a two-way axis or an on/off button.
enum class ElementType { Axis = 0, Button = 1 };
/// Which way an element pushes an axis action.
enum class Pole { Positive = 0, Negative = 1 };
/// The part of a physical axis that drives the element.
enum class AxisRange { Full = 0, Positive = 1, Negative = 2 };
/// Modifier keys that must be held with a keyboard element (none are used by the game's maps).
enum class ModifierKeys { None = 0 };

[[nodiscard]] const char* PoleName(Pole p);  // "Positive" / "Negative"

/// One binding in a controller map: a physical element (a key, a gamepad button or axis) driving an
/// action. `id` is unique within its map and survives replacement.
struct ActionElementMap {
  int id = 0;
  int actionId = -1;
  ElementType elementType = ElementType::Button;
  Pole axisContribution = Pole::Positive;
  AxisRange axisRange = AxisRange::Full;
  bool invert = false;
  bool enabled = true;
  /// Keyboard maps: the key.
  KeyCode keyCode = KeyCode::None;
  ModifierKeys modifiers = ModifierKeys::None;
  /// Joystick maps: a gamepad button when `physicalAxis` is false, else a gamepad axis.
  int elementIndex = -1;
  bool physicalAxis = false;
  /// The display name of the physical element ("Up Arrow", "A Button", "Left Stick X").
  std::string elementIdentifierName;

  [[nodiscard]] const std::string& elementName() const { return elementIdentifierName; }
};

/// A request to put a binding into a map, replacing the one with `elementMapId` (or adding one when
/// that id is not in the map).
struct ElementAssignment {
  ControllerType type = ControllerType::Keyboard;
  ElementType elementType = ElementType::Button;
  /// Joystick element index (a GamepadButton or, with `physicalAxis`, a GamepadAxis); -1 for keys.
  int elementIdentifier = -1;
  bool physicalAxis = false;
  AxisRange axisRange = AxisRange::Full;
  KeyCode keyboardKey = KeyCode::None;
  ModifierKeys modifiers = ModifierKeys::None;
  int actionId = -1;
  Pole axisContribution = Pole::Positive;
  bool invert = false;
  int elementMapId = -1;
};

/// The bindings of one controller type for one player in one category and layout. Copied per player
/// from the map file, so remapping one player's map leaves the other's alone.
class ControllerMap : public Trackable {
 public:
  ControllerMap(ControllerType type, std::string category, std::string layout)
      : type_(type), category_(std::move(category)), layout_(std::move(layout)) {}

  [[nodiscard]] ControllerType controllerType() const { return type_; }
  [[nodiscard]] const std::string& category() const { return category_; }
  [[nodiscard]] const std::string& layout() const { return layout_; }
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

  [[nodiscard]] const std::vector<ActionElementMap>& elements() const { return elements_; }
  /// Every binding of the action, in map order (copies: the map may change under the caller).
  [[nodiscard]] std::vector<ActionElementMap> ElementMapsWithAction(int actionId) const;
  /// The bindings of the action whose element type is Button (ButtonMaps) or Axis (AxisMaps).
  [[nodiscard]] std::vector<ActionElementMap> ButtonMapsWithAction(int actionId) const;
  [[nodiscard]] std::vector<ActionElementMap> AxisMapsWithAction(int actionId) const;
  [[nodiscard]] bool ContainsAction(int actionId) const;
  /// The first binding of the action, or nullptr.
  [[nodiscard]] const ActionElementMap* FirstElementMapWithAction(int actionId) const;
  [[nodiscard]] const ActionElementMap* FindElementMap(int elementMapId) const;

  /// Adds a binding; returns its id.
  int Add(ActionElementMap element);
  /// Replaces the binding with `a.elementMapId` in place (keeping its id and position), or adds one
  /// when the id is not in the map. False, with the map unchanged, when the assignment is for
  /// another controller type or names no key or element.
  bool ReplaceElementMap(const ElementAssignment& a);
  /// Sets the invert flag of one binding; false when the id is not in the map.
  bool SetInvert(int elementMapId, bool invert);
  /// Removes one binding; false when the id is not in the map.
  bool DeleteElementMap(int elementMapId);

 private:
  ControllerType type_;
  std::string category_;
  std::string layout_;
  bool enabled_ = true;
  std::vector<ActionElementMap> elements_;
  int nextId_ = 1;
};

}  // namespace engine
