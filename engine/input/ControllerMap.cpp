/*
 * Stores one controller type's bindings as an ordered list and answers lookups by scanning it, so
 * position decides which binding counts as first. Remapping builds and checks a complete binding
 * before touching the list, then overwrites the match or falls back to Add. The find methods
 * return pointers into the list, which adding or deleting bindings can invalidate.
 */
#include "engine/input/ControllerMap.h"

#include <algorithm>

namespace engine {

const char* PoleName(Pole p) { return p == Pole::Positive ? "Positive" : "Negative"; }

std::vector<ActionElementMap> ControllerMap::ElementMapsWithAction(int actionId) const {
  std::vector<ActionElementMap> out;
  for (const auto& e : elements_)
    if (e.actionId == actionId) out.push_back(e);
  return out;
}

std::vector<ActionElementMap> ControllerMap::ButtonMapsWithAction(int actionId) const {
  std::vector<ActionElementMap> out;
  for (const auto& e : elements_)
    if (e.actionId == actionId && e.elementType == ElementType::Button) out.push_back(e);
  return out;
}

std::vector<ActionElementMap> ControllerMap::AxisMapsWithAction(int actionId) const {
  std::vector<ActionElementMap> out;
  for (const auto& e : elements_)
    if (e.actionId == actionId && e.elementType == ElementType::Axis) out.push_back(e);
  return out;
}

bool ControllerMap::ContainsAction(int actionId) const { return FirstElementMapWithAction(actionId) != nullptr; }

const ActionElementMap* ControllerMap::FirstElementMapWithAction(int actionId) const {
  for (const auto& e : elements_)
    if (e.actionId == actionId) return &e;
  return nullptr;
}

const ActionElementMap* ControllerMap::FindElementMap(int elementMapId) const {
  for (const auto& e : elements_)
    if (e.id == elementMapId) return &e;
  return nullptr;
}

int ControllerMap::Add(ActionElementMap element) {
  // A non-positive or already used id is swapped for nextId_, which stays above the ids handed out
  // so far. With ids 1 and 5 present nextId_ is 6, so adding another 5 stores it as 6.
  if (element.id <= 0 || FindElementMap(element.id)) element.id = nextId_;
  nextId_ = std::max(nextId_, element.id + 1);
  elements_.push_back(std::move(element));
  return elements_.back().id;
}

bool ControllerMap::ReplaceElementMap(const ElementAssignment& a) {
  if (a.type != type_) return false;
  ActionElementMap e;
  e.actionId = a.actionId;
  e.elementType = a.elementType;
  e.axisContribution = a.axisContribution;
  e.axisRange = a.axisRange;
  e.invert = a.invert;
  e.modifiers = a.modifiers;
  if (type_ == ControllerType::Keyboard) {
    if (!IsKeyboardKey(a.keyboardKey)) return false;
    e.keyCode = a.keyboardKey;
    e.elementIdentifierName = KeyDisplayName(a.keyboardKey);
  } else if (type_ == ControllerType::Joystick) {
    // The flag decides what the index means: 9 is the Left Shoulder as a button, but is refused as
    // an axis because there are six of those.
    const int limit = a.physicalAxis ? kGamepadAxisCount : kGamepadButtonCount;
    if (a.elementIdentifier < 0 || a.elementIdentifier >= limit) return false;
    e.elementIndex = a.elementIdentifier;
    e.physicalAxis = a.physicalAxis;
    e.elementIdentifierName =
        std::string(a.physicalAxis ? GamepadAxisDisplayName(static_cast<GamepadAxis>(a.elementIdentifier))
                                   : GamepadButtonDisplayName(static_cast<GamepadButton>(a.elementIdentifier)));
  } else {
    return false;
  }
  for (auto& old : elements_)
    if (old.id == a.elementMapId) {
      // The new binding starts with id 0 and enabled, so both values are carried over before the
      // overwrite; a disabled binding stays disabled when remapped.
      e.id = old.id;
      e.enabled = old.enabled;
      old = std::move(e);
      return true;
    }
  // The id is still 0 here, so Add assigns a fresh one; the requested elementMapId is not kept.
  Add(std::move(e));
  return true;
}

bool ControllerMap::SetInvert(int elementMapId, bool invert) {
  for (auto& e : elements_)
    if (e.id == elementMapId) {
      e.invert = invert;
      return true;
    }
  return false;
}

bool ControllerMap::DeleteElementMap(int elementMapId) {
  return std::erase_if(elements_, [&](const ActionElementMap& e) { return e.id == elementMapId; }) > 0;
}

}  // namespace engine
