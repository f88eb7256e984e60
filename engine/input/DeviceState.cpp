/*
 * Turns device reports into one snapshot per frame of keys, mouse, touches and virtual controls.
 * BeginFrame has to run before the back ends report, since it clears the edges and the scroll; the
 * setters then derive new edges by comparing with the held state. Mouse buttons live in the key
 * array, so they also count in anyKey and in the down order. Virtual buttons keep a pending state
 * beside the visible one, and BeginFrame copies the first into the second.
 */
#include "engine/input/DeviceState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Relies on the mouse key codes being consecutive: button 2 is Mouse0 + 2.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

}  // namespace

DeviceState::DeviceState() = default;

void DeviceState::BeginFrame() {
  for (auto& k : keys_) k.down = k.up = false;
  downOrder_.clear();
  mouseScroll_ = {0, 0};
  // Ended touches are reported for one frame, then dropped; the rest stand still until moved.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  // Must follow the erase: resetting phases first would hide Ended, and finished touches would
  // never be dropped.
  for (auto& t : touches_) t.phase = Touch::Phase::Stationary;
  // The touch layer presses and releases during a frame's updates; those edges are this frame's
  // answer for everyone in the next frame.
  for (auto& [name, b] : virtualButtons_) {
    // `pendingHeld` is kept because it is a lasting state, while the edges are used up. A tap made
    // within one frame arrives here as down and up together with `held` false, and
    // GetVirtualButton still reports it through `down`.
    b.held = b.pendingHeld;
    b.down = b.pendingDown;
    b.up = b.pendingUp;
    b.pendingDown = b.pendingUp = false;
  }
}

DeviceState::KeyState& DeviceState::Key(KeyCode k) { return keys_[static_cast<std::size_t>(k)]; }

const DeviceState::KeyState* DeviceState::KeyOrNull(KeyCode k) const {
  const int v = static_cast<int>(k);
  // Code 0 is refused here and in SetKey, so slot 0 never holds a press.
  return v > 0 && v < kKeyCodeLimit ? &keys_[static_cast<std::size_t>(v)] : nullptr;
}

void DeviceState::SetKey(KeyCode key, bool down) {
  const int v = static_cast<int>(key);
  if (v <= 0 || v >= kKeyCodeLimit) return;
  KeyState& s = Key(key);
  // A key reported down again while held adds no edge and no second entry. One released and
  // pressed again within the frame is listed twice.
  if (down && !s.held) {
    s.down = true;
    downOrder_.push_back(key);
  }
  if (!down && s.held) s.up = true;
  s.held = down;
}

bool DeviceState::GetKey(KeyCode key) const {
  const KeyState* s = KeyOrNull(key);
  return s && (s->held || s->down);
}
bool DeviceState::GetKeyDown(KeyCode key) const {
  const KeyState* s = KeyOrNull(key);
  return s && s->down;
}
bool DeviceState::GetKeyUp(KeyCode key) const {
  const KeyState* s = KeyOrNull(key);
  return s && s->up;
}
bool DeviceState::anyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& s) { return s.held || s.down; });
}

void DeviceState::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) return;
  SetKey(MouseKey(button), down);
}
bool DeviceState::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && GetKey(MouseKey(button));
}
bool DeviceState::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && GetKeyDown(MouseKey(button));
}
bool DeviceState::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && GetKeyUp(MouseKey(button));
}

void DeviceState::TouchDown(int finger, Vector2 pos) {
  // A finger id already in the list restarts in place, which keeps one entry per finger.
  for (auto& t : touches_)
    if (t.fingerId == finger) {
      t.position = pos;
      t.phase = Touch::Phase::Began;
      return;
    }
  touches_.push_back({finger, pos, Touch::Phase::Began});
}

void DeviceState::TouchMove(int finger, Vector2 pos) {
  for (auto& t : touches_)
    if (t.fingerId == finger) {
      t.position = pos;
      // Began outlasts moves in the same frame, so readers do not miss the start of the touch.
      if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
      return;
    }
}

void DeviceState::TouchUp(int finger, Vector2 pos) {
  for (auto& t : touches_)
    if (t.fingerId == finger) {
      t.position = pos;
      // The entry stays until the next BeginFrame so that the end can be seen. A touch that begins
      // and ends within one frame reads as Ended alone.
      t.phase = Touch::Phase::Ended;
    }
}

void DeviceState::ReleaseAll() {
  // Each held key goes through SetKey so that it gets its up edge. Virtual buttons are left as
  // they are.
  for (int v = 1; v < kKeyCodeLimit; ++v)
    if (keys_[static_cast<std::size_t>(v)].held) SetKey(static_cast<KeyCode>(v), false);
  for (auto& t : touches_) t.phase = Touch::Phase::Ended;
}

void DeviceState::PressVirtualButton(const std::string& name, bool now) {
  VirtualButton& b = virtualButtons_[name];
  if (now) {
    if (!b.held) b.down = true;
    b.held = true;
  } else if (!b.pendingHeld) {
    b.pendingDown = true;
  }
  // Set in both modes: without it the next BeginFrame would copy false into `held` and drop a
  // press made with `now`.
  b.pendingHeld = true;
}

void DeviceState::ReleaseVirtualButton(const std::string& name, bool now) {
  auto it = virtualButtons_.find(name);
  if (it == virtualButtons_.end()) return;  // never pressed: nothing to release
  VirtualButton& b = it->second;
  if (now) {
    if (b.held) b.up = true;
    b.held = false;
    // Cancels a press still queued from the touch layer, which would otherwise surface as a down
    // edge next frame.
    b.pendingDown = false;
  } else if (b.pendingHeld) {
    b.pendingUp = true;
  }
  b.pendingHeld = false;
}

void DeviceState::SetVirtualAxis(const std::string& name, float value) {
  // Axes have no pending state, so a new value is readable at once.
  virtualAxes_[name] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

bool DeviceState::GetVirtualButton(const std::string& name) const {
  auto it = virtualButtons_.find(name);
  return it != virtualButtons_.end() && (it->second.held || it->second.down);
}
bool DeviceState::GetVirtualButtonDown(const std::string& name) const {
  auto it = virtualButtons_.find(name);
  return it != virtualButtons_.end() && it->second.down;
}
bool DeviceState::GetVirtualButtonUp(const std::string& name) const {
  auto it = virtualButtons_.find(name);
  return it != virtualButtons_.end() && it->second.up;
}
float DeviceState::GetVirtualAxis(const std::string& name) const {
  auto it = virtualAxes_.find(name);
  return it == virtualAxes_.end() ? 0.0f : it->second;
}

void DeviceState::ResetVirtual() {
  // These releases are queued, so buttons read as held until the next BeginFrame, while the axes
  // below drop to zero immediately.
  for (auto& [name, b] : virtualButtons_) ReleaseVirtualButton(name);
  for (auto& [name, v] : virtualAxes_) v = 0.0f;
}

}  // namespace engine
