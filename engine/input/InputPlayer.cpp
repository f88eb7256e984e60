/*
 * Holds one player's maps, joysticks and the state of each action. Evaluate reads every enabled
 * element of every enabled map from the keyboard or the player's joysticks, merges the readings
 * per action and compares them with the previous frame to get the down and up edges. The GetButton
 * and GetAxis calls only look up that stored result, so they give the same answer until the next
 * Evaluate. Joysticks are held as Refs and may vanish at any time, while the maps are owned here.
 */
#include "engine/input/InputPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputManager.h"

namespace engine {

namespace {

float Sign(Pole p) { return p == Pole::Positive ? 1.0f : -1.0f; }

// What one binding gives this frame: its signed value and, for physical buttons, held and down.
struct Reading {
  float value = 0;
  bool active = false;
  bool isButton = false;
  bool buttonHeld = false;
  bool buttonDown = false;
};

// The order matters: invert first, then the dead zone, the range and the pole. With range Negative
// and pole Positive, raw -0.8 becomes 0.8, while raw 0.8 becomes 0. Values that pass the dead zone
// are not rescaled, so 0.2 stays 0.2.
float ShapeAxis(float raw, const ActionElementMap& e) {
  float r = e.invert ? -raw : raw;
  if (std::abs(r) < InputManager::kAxisDeadZone) r = 0;
  switch (e.axisRange) {
    case AxisRange::Positive:
      r = std::max(r, 0.0f);
      break;
    case AxisRange::Negative:
      // A half range yields the size of the push, never a negative number; the pole alone then
      // gives the sign.
      r = std::max(-r, 0.0f);
      break;
    case AxisRange::Full:
      break;
  }
  return r * Sign(e.axisContribution);
}

Reading ReadKey(const DeviceState& d, const ActionElementMap& e) {
  Reading r;
  r.isButton = true;
  r.buttonHeld = d.GetKey(e.keyCode);
  r.buttonDown = d.GetKeyDown(e.keyCode);
  r.active = r.buttonHeld;
  // A held key gives a full 1 or -1, so two keys with opposite poles make up an axis. Pole
  // Negative together with invert gives 1 again.
  r.value = r.buttonHeld ? Sign(e.axisContribution) * (e.invert ? -1.0f : 1.0f) : 0.0f;
  return r;
}

Reading ReadJoystick(const Joystick& j, const ActionElementMap& e) {
  Reading r;
  if (e.physicalAxis) {
    if (e.elementIndex < 0 || e.elementIndex >= kGamepadAxisCount) return r;
    r.value = ShapeAxis(j.GetAxis(static_cast<GamepadAxis>(e.elementIndex)), e);
    // Tests the shaped value in both directions. A push of 0.3 has a value but is not active: it
    // moves an Axis action and leaves a Button action released.
    r.active = std::abs(r.value) >= InputManager::kButtonThreshold;
    return r;
  }
  if (e.elementIndex < 0 || e.elementIndex >= kGamepadButtonCount) return r;
  const auto b = static_cast<GamepadButton>(e.elementIndex);
  r.isButton = true;
  r.buttonHeld = j.GetButton(b);
  r.buttonDown = j.GetButtonDown(b);
  r.active = r.buttonHeld;
  r.value = r.buttonHeld ? Sign(e.axisContribution) * (e.invert ? -1.0f : 1.0f) : 0.0f;
  return r;
}

}  // namespace

InputPlayer::InputPlayer(InputManager& owner, int id, std::string name)
    : owner_(owner), id_(id), name_(std::move(name)) {}

InputPlayer::~InputPlayer() = default;

bool InputPlayer::isSystem() const { return id_ == InputManager::kSystemPlayerId; }

// Returns nullptr for -1, for ids past the list and before the first Evaluate; the getters turn
// that into false or 0.
const InputPlayer::ActionState* InputPlayer::State(int actionId) const {
  return actionId >= 0 && actionId < static_cast<int>(states_.size()) ? &states_[static_cast<std::size_t>(actionId)]
                                                                      : nullptr;
}

// A search by name on each call; an unknown name gives -1 and so reads as released.
int InputPlayer::ActionId(std::string_view name) const { return owner_.GetActionId(name); }

bool InputPlayer::GetButton(int actionId) const {
  const ActionState* s = State(actionId);
  return s && s->held;
}
bool InputPlayer::GetButtonDown(int actionId) const {
  const ActionState* s = State(actionId);
  return s && s->down;
}
bool InputPlayer::GetButtonUp(int actionId) const {
  const ActionState* s = State(actionId);
  return s && s->up;
}
float InputPlayer::GetAxis(int actionId) const {
  const ActionState* s = State(actionId);
  return s ? s->value : 0.0f;
}
bool InputPlayer::GetButton(std::string_view action) const { return GetButton(ActionId(action)); }
bool InputPlayer::GetButtonDown(std::string_view action) const { return GetButtonDown(ActionId(action)); }
bool InputPlayer::GetButtonUp(std::string_view action) const { return GetButtonUp(ActionId(action)); }
float InputPlayer::GetAxis(std::string_view action) const { return GetAxis(ActionId(action)); }

std::vector<Joystick*> InputPlayer::joysticks() const {
  std::vector<Joystick*> out;
  // Refs to disconnected joysticks stay in the list and are filtered out here.
  for (const auto& r : joysticks_)
    if (Joystick* j = r.Get()) out.push_back(j);
  return out;
}

void InputPlayer::AddJoystick(Joystick& j) {
  // Keeps each joystick in the list at most once, so that it is not read or vibrated twice.
  for (const auto& r : joysticks_)
    if (r.Get() == &j) return;
  joysticks_.emplace_back(&j);
}

bool InputPlayer::RemoveJoystick(const Joystick& j) {
  return std::erase_if(joysticks_, [&](const Ref<Joystick>& r) { return r.Get() == &j; }) > 0;
}

void InputPlayer::RemoveAllJoysticks() { joysticks_.clear(); }

std::vector<ControllerMap*> InputPlayer::GetMaps(ControllerType type) const {
  std::vector<ControllerMap*> out;
  for (const auto& m : maps_)
    if (m->controllerType() == type) out.push_back(m.get());
  return out;
}

std::vector<ControllerMap*> InputPlayer::GetAllMaps() const {
  std::vector<ControllerMap*> out;
  for (const auto& m : maps_) out.push_back(m.get());
  return out;
}

ControllerMap* InputPlayer::GetMap(ControllerType type, std::string_view category, std::string_view layout) const {
  for (const auto& m : maps_)
    if (m->controllerType() == type && m->category() == category && m->layout() == layout) return m.get();
  return nullptr;
}

// Takes ownership and needs a non-null map, since the result is dereferenced. The returned
// reference stays valid when more maps are added.
ControllerMap& InputPlayer::AddMap(std::unique_ptr<ControllerMap> map) {
  maps_.push_back(std::move(map));
  return *maps_.back();
}

// The layout is not compared, so all layouts of the category switch together, for every controller
// type.
void InputPlayer::SetMapsEnabled(bool on, std::string_view category) {
  for (auto& m : maps_)
    if (m->category() == category) m->SetEnabled(on);
}

void InputPlayer::SetMapsEnabled(bool on, ControllerType type, std::string_view category) {
  for (auto& m : maps_)
    if (m->controllerType() == type && m->category() == category) m->SetEnabled(on);
}

std::optional<ActionElementMap> InputPlayer::FirstElementMapWithAction(ControllerType type, int actionId,
                                                                       bool includeDisabledMaps) const {
  for (const auto& m : maps_) {
    if (m->controllerType() != type || (!m->enabled() && !includeDisabledMaps)) continue;
    // Elements that are switched off are passed over even when disabled maps are included;
    // ElementMapsWithAction returns those too.
    for (const auto& e : m->elements())
      if (e.actionId == actionId && e.enabled) return e;
  }
  return std::nullopt;
}

std::vector<ActionElementMap> InputPlayer::ElementMapsWithAction(ControllerType type, int actionId,
                                                                 bool includeDisabledMaps) const {
  std::vector<ActionElementMap> out;
  for (const auto& m : maps_) {
    if (m->controllerType() != type || (!m->enabled() && !includeDisabledMaps)) continue;
    for (const auto& e : m->elements())
      if (e.actionId == actionId) out.push_back(e);
  }
  return out;
}

void InputPlayer::SetVibration(int motor, float level) {
  for (Joystick* j : joysticks())
    if (j->supportsVibration()) j->SetVibration(motor, level);
}

void InputPlayer::StopVibration() {
  for (Joystick* j : joysticks()) j->StopVibration();
}

// Meant to run once per frame: a second run would find the action already held and so drop its
// down edge.
void InputPlayer::Evaluate() {
  const auto& actions = owner_.actions();
  std::vector<ActionState> next(actions.size());
  std::vector<bool> prevHeld(actions.size(), false);
  // Whether an element of the action was pressed this frame (or is an axis): a key held when its
  // map is switched on (the menu's, opened by that very press) is not a new press of the action.
  std::vector<bool> pressedNow(actions.size(), false);
  // Copies as far as both lists reach, since states_ is empty before the first run.
  for (std::size_t i = 0; i < states_.size() && i < prevHeld.size(); ++i) prevHeld[i] = states_[i].held;
  anyButtonDown_ = anyButton_ = false;

  const DeviceState& device = owner_.device();
  const std::vector<Joystick*> sticks = joysticks();
  auto take = [&](const ActionElementMap& e, const Reading& r) {
    // Comes before the action check, so a bound button counts for the any-button flags even when
    // its action id is out of range.
    if (r.isButton) {
      anyButton_ = anyButton_ || r.buttonHeld;
      anyButtonDown_ = anyButtonDown_ || r.buttonDown;
    }
    if (e.actionId < 0 || e.actionId >= static_cast<int>(next.size())) return;
    ActionState& s = next[static_cast<std::size_t>(e.actionId)];
    // An axis has no press edge of its own, so it always counts as pressed now and its down edge
    // rests on prevHeld alone.
    if (!r.isButton || r.buttonDown) pressedNow[static_cast<std::size_t>(e.actionId)] = true;
    // For an Axis action any value beyond the dead zone counts as held, 0.3 for instance; a Button
    // action needs an active element.
    s.held = s.held || r.active ||
             (actions[static_cast<std::size_t>(e.actionId)].type == ElementType::Axis && r.value != 0.0f);
    // The comparison is strict, so on a tie the element read first stays: with -1 and then 1 held
    // together, the value remains -1.
    if (std::abs(r.value) > std::abs(s.value)) s.value = r.value;  // the strongest element wins
  };

  for (const auto& m : maps_) {
    if (!m->enabled()) continue;
    for (const auto& e : m->elements()) {
      if (!e.enabled) continue;
      if (m->controllerType() == ControllerType::Keyboard) {
        if (keyboard_) take(e, ReadKey(device, e));
      } else if (m->controllerType() == ControllerType::Joystick) {
        // Each element is read from every joystick of the player, so two pads act together on the
        // same action.
        for (const Joystick* j : sticks) take(e, ReadJoystick(*j, e));
      }
    }
  }
  for (std::size_t i = 0; i < next.size(); ++i) {
    ActionState& s = next[i];
    // Button actions report exactly 0 or 1: a trigger at 0.7 gives 1.
    if (actions[i].type == ElementType::Button) s.value = s.held ? 1.0f : 0.0f;
    s.down = s.held && !prevHeld[i] && pressedNow[i];
    // Releasing is not tied to a device edge, so switching a map off while its key is held also
    // gives an up.
    s.up = !s.held && prevHeld[i];
  }
  states_ = std::move(next);

  // The last active controller: the keyboard on a key press, a joystick on a button or a stick push.
  if (keyboard_) {
    for (KeyCode k : device.keysDownThisFrame())
      if (IsKeyboardKey(k)) {
        NoteActive(owner_.keyboard());
        break;
      }
  }
  // Joysticks follow the keyboard, so with input from both in one frame a joystick is noted last.
  for (Joystick* j : sticks)
    if (j->anyButtonDown() || j->AxisPassedThisFrame(InputManager::kButtonThreshold)) NoteActive(*j);
}

}  // namespace engine
