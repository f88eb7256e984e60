/*
 * Static access to the current InputManager's device state, looked up again on every call, with
 * released, zero or empty answers when there is no manager. Key, mouse and touch queries go
 * through Dev, while virtual buttons and axes are read through VirtualDev, which applies a further
 * condition. Writes to virtual controls skip that condition and reach the device state whenever a
 * manager exists.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/base/Application.h"
#include "engine/input/InputManager.h"

namespace engine {

namespace {

const DeviceState* Dev() {
  InputManager* m = InputManager::Current();
  return m ? &m->device() : nullptr;
}

// Virtual controls answer on mobile platforms, and on a desktop only while the touch layer shows.
const DeviceState* VirtualDev() {
  InputManager* m = InputManager::Current();
  // This gates reading, not recording: on a desktop with the layer hidden, a held virtual button
  // is still stored but reads as released until the layer is shown.
  if (!m || (!Application::isMobilePlatform() && !m->touchLayerShown())) return nullptr;
  return &m->device();
}

}  // namespace

bool Input::GetKey(KeyCode key) { return Dev() && Dev()->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return Dev() && Dev()->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Dev() && Dev()->GetKeyUp(key); }
bool Input::anyKey() { return Dev() && Dev()->anyKey(); }
bool Input::anyKeyDown() { return Dev() && Dev()->anyKeyDown(); }

bool Input::GetMouseButton(int button) { return Dev() && Dev()->GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Dev() && Dev()->GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Dev() && Dev()->GetMouseButtonUp(button); }
Vector2 Input::mousePosition() { return Dev() ? Dev()->mousePosition() : Vector2{0, 0}; }
Vector2 Input::mouseScrollDelta() { return Dev() ? Dev()->mouseScrollDelta() : Vector2{0, 0}; }

int Input::touchCount() { return Dev() ? static_cast<int>(Dev()->touches().size()) : 0; }
// An index is valid for the current frame, not for a finger's lifetime. If fingers 4 and 7 are
// touching, index 1 is finger 7; once 4 is dropped, finger 7 moves to index 0. Use fingerId to
// follow a touch.
Touch Input::GetTouch(int index) {
  if (!Dev() || index < 0 || index >= touchCount()) return {};
  return Dev()->touches()[static_cast<std::size_t>(index)];
}
std::vector<Touch> Input::touches() { return Dev() ? Dev()->touches() : std::vector<Touch>{}; }

bool Input::GetButton(std::string_view name) {
  const DeviceState* d = VirtualDev();
  // The name is copied because DeviceState takes a std::string, and a string_view does not convert
  // to one implicitly.
  return d && d->GetVirtualButton(std::string(name));
}
bool Input::GetButtonDown(std::string_view name) {
  const DeviceState* d = VirtualDev();
  return d && d->GetVirtualButtonDown(std::string(name));
}
bool Input::GetButtonUp(std::string_view name) {
  const DeviceState* d = VirtualDev();
  return d && d->GetVirtualButtonUp(std::string(name));
}
float Input::GetAxis(std::string_view name) {
  const DeviceState* d = VirtualDev();
  return d ? d->GetVirtualAxis(std::string(name)) : 0.0f;
}

void Input::PressVirtualButton(std::string_view name) {
  // Leaves `now` at its default of false, so the press is queued and becomes visible at the next
  // BeginFrame.
  if (InputManager* m = InputManager::Current()) m->device().PressVirtualButton(std::string(name));
}
void Input::ReleaseVirtualButton(std::string_view name) {
  if (InputManager* m = InputManager::Current()) m->device().ReleaseVirtualButton(std::string(name));
}
// Unlike a press, this changes the stored value at once, so GetAxis can return it within the same
// frame.
void Input::SetVirtualAxis(std::string_view name, float value) {
  if (InputManager* m = InputManager::Current()) m->device().SetVirtualAxis(std::string(name), value);
}

void Input::SetTouchLayerShown(bool on) {
  if (InputManager* m = InputManager::Current()) m->SetTouchLayerShown(on);
}
bool Input::touchLayerShown() {
  InputManager* m = InputManager::Current();
  return m && m->touchLayerShown();
}

}  // namespace engine
