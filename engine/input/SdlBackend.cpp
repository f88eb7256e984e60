/*
 * Turns SDL's event queue into engine input and sends vibration levels back to the controllers.
 * Poll takes events one at a time, shows each to the raw listeners and then passes it to Handle,
 * which writes to the input manager's device state or to a connected joystick, or raises
 * application and screen notices. Controllers live in pads_, keyed by SDL instance id: the added
 * event fills an entry, button, axis and vibration code looks it up, and the removed event erases
 * it. Nothing is polled unless the constructor managed to start the SDL subsystems.
 */
#include "engine/input/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/input/InputManager.h"

namespace engine {

namespace {

// The constructor and destructor must use the same mask, because SDL counts each subsystem's
// starts and stops.
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
// SDL ends a rumble after at most this long; long rumbles are re-sent before it runs out.
constexpr Uint32 kRumbleMs = 60000;
// Compared with differences of the `now` given to ApplyVibration, so that clock must run in
// seconds. Re-sending after 30 s leaves about half of the 60000 ms still to run.
constexpr double kRumbleRefresh = 30.0;

// Buttons without a case give nullopt, and Handle then drops the event.
std::optional<GamepadButton> PadButton(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DPadRight;
    default:
      return std::nullopt;
  }
}

// SDL's sticks read positive downwards; ours read positive upwards.
std::optional<std::pair<GamepadAxis, float>> PadAxis(int a, Sint16 raw) {
  // The raw range is lopsided: 32767 gives 1, but -32768 gives about -1.00003, which the clamp
  // brings back to -1.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return std::pair{GamepadAxis::LeftX, v};
    case SDL_CONTROLLER_AXIS_LEFTY:
      return std::pair{GamepadAxis::LeftY, -v};
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return std::pair{GamepadAxis::RightX, v};
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return std::pair{GamepadAxis::RightY, -v};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      // Triggers have no negative side, so a reading below zero counts as released.
      return std::pair{GamepadAxis::LeftTrigger, std::max(v, 0.0f)};
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return std::pair{GamepadAxis::RightTrigger, std::max(v, 0.0f)};
    default:
      return std::nullopt;
  }
}

// Height used to flip mouse y. An id that matches no window, or a window with no height, falls
// back to the screen height.
int WindowHeight(Uint32 windowId) {
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    if (height > 0) return height;
  }
  return Screen::height();
}

}  // namespace

// Ties an open SDL controller to the engine joystick it feeds. The SDL handle is closed by
// CloseController or the backend's destructor, not by Pad itself.
struct SdlInputBackend::Pad {
  SDL_GameController* controller = nullptr;
  Ref<Joystick> joystick;
  // Far enough in the past that the first non-zero level counts as due for sending.
  double lastRumble = -1e9;
  bool rumbling = false;
};

SdlInputBackend::SdlInputBackend(InputManager& input) : input_(input) {
  // Touches also move the pointer and press the first mouse button, as on touch platforms.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  // On failure initialised_ stays false: Poll returns at once, so no controller is ever opened,
  // and the destructor skips the subsystem shutdown.
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    Log::Errorf("Input: SDL game controller and event subsystems failed to start ({}); no device input",
                SDL_GetError());
    return;
  }
  initialised_ = true;
  // Controllers present at start arrive as device-added events on the first poll.
}

// Motors are stopped and controllers closed before the subsystem that owns them shuts down.
SdlInputBackend::~SdlInputBackend() {
  for (auto& [id, pad] : pads_) {
    if (pad->controller) {
      SDL_GameControllerRumble(pad->controller, 0, 0, 0);
      SDL_GameControllerClose(pad->controller);
    }
  }
  pads_.clear();
  if (initialised_) SDL_QuitSubSystem(kSubsystems);
}

// Ids start at 1 and are not reused, so removing an id twice cannot hit a later listener.
int SdlInputBackend::AddRawEventListener(std::function<void(const void*)> fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void SdlInputBackend::RemoveRawEventListener(int id) {
  std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
}

void SdlInputBackend::Poll() {
  // The second test covers the event subsystem having been shut down elsewhere while this object
  // is still alive.
  if (!initialised_ || (SDL_WasInit(SDL_INIT_EVENTS) & SDL_INIT_EVENTS) == 0) return;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    auto listeners = listeners_;  // a listener may remove itself
    // Working on the copy means a listener removed during this event may still be called for it,
    // and one added now first hears the next event.
    for (auto& [id, fn] : listeners) {
      // A throwing listener is logged and passed over, so the other listeners and Handle still get
      // the event.
      try {
        fn(&e);
      } catch (const std::exception& ex) {
        Log::Errorf("Input: raw event listener failed: {}", ex.what());
      } catch (...) {
        Log::Error("Input: raw event listener failed");
      }
    }
    Handle(&e);
  }
}

void SdlInputBackend::Handle(const void* event) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(event);
  DeviceState& d = input_.device();
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is ignored: only the real press and release change the key state.
      if (e.key.repeat == 0) {
        const KeyCode k = KeyFromScancode(e.key.keysym.scancode);
        if (k != KeyCode::None) d.SetKey(k, e.type == SDL_KEYDOWN);
      }
      break;
    case SDL_MOUSEMOTION:
      // SDL counts y down from the top, the engine up from the bottom. In a window 720 high, y 0
      // becomes 719 and y 719 becomes 0.
      d.SetMousePosition(
          {static_cast<float>(e.motion.x), static_cast<float>(WindowHeight(e.motion.windowID) - 1 - e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL numbers left 1, middle 2, right 3, x1 4, x2 5; ours are left 0, right 1, middle 2, 3, 4.
      static constexpr int kMap[] = {-1, 0, 2, 1, 3, 4};
      // Buttons past 5 would index beyond the table, so they become -1; the position is still
      // updated, but no button changes.
      const int b = e.button.button < 6 ? kMap[e.button.button] : -1;
      d.SetMousePosition(
          {static_cast<float>(e.button.x), static_cast<float>(WindowHeight(e.button.windowID) - 1 - e.button.y)});
      if (b >= 0) d.SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      d.AddMouseScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window with y downwards: y 0.25 on a 1080
      // high screen becomes 810.
      const Vector2 pos{e.tfinger.x * static_cast<float>(Screen::width()),
                        (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // SDL finger ids can be large and arbitrary, so each new finger gets a small number, kept
        // until it lifts.
        if (it == fingers_.end()) it = fingers_.emplace(e.tfinger.fingerId, nextFinger_++).first;
        // Moves and lifts of a finger whose press was not seen are dropped below.
        d.TouchDown(it->second, pos);
      } else if (it != fingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          d.TouchMove(it->second, pos);
        } else {
          d.TouchUp(it->second, pos);
          fingers_.erase(it);
          // Numbers restart only once no finger is down. If finger 0 lifts while 1 is held, the
          // next touch is 2, so a number in use is never given out twice.
          if (fingers_.empty()) nextFinger_ = 0;
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added event `which` is a device index, while for a removed event it is the instance
      // id that keys pads_.
      OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto it = pads_.find(e.cbutton.which); it != pads_.end())
        if (Joystick* j = it->second->joystick.Get())
          if (auto b = PadButton(e.cbutton.button)) j->SetButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (auto it = pads_.find(e.caxis.which); it != pads_.end())
        if (Joystick* j = it->second->joystick.Get())
          if (auto a = PadAxis(e.caxis.axis, e.caxis.value)) j->SetAxis(a->first, a->second);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Application::onPause().Raise(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Application::onPause().Raise(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          SDL_Window* w = SDL_GetWindowFromID(e.window.windowID);
          // SDL's desktop fullscreen flag includes this bit, so both fullscreen modes count.
          const bool full = w && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
          Screen::ReportSize(e.window.data1, e.window.data2, full);
          break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
          // The flag pairs each resume with an earlier minimise. SDL also reports a restore when a
          // maximised window returns to normal size, which must not raise a resume.
          if (!minimised_) Application::onPause().Raise(true);
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (minimised_) Application::onPause().Raise(false);
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys released while another window has focus never reach us: release them now.
          d.ReleaseAll();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void SdlInputBackend::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // Device indices shift as controllers come and go; the instance id stays the same for as long as
  // the controller is connected.
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (pads_.count(instance)) return;  // already open (SDL reports present pads once more at times)
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Errorf("Input: game controller {} could not be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  const char* name = SDL_GameControllerName(c);
  // SDL drives a low and a high frequency motor together, so a pad has two motors or none.
  const int motors = SDL_GameControllerHasRumble(c) ? 2 : 0;
  auto pad = std::make_unique<Pad>();
  pad->controller = c;
  pad->joystick = &input_.ConnectJoystick(name ? name : "Game Controller", motors);
  Log::Infof("Input: controller connected: \"{}\" ({} vibration motors)", name ? name : "", motors);
  pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = std::move(pad);
}

void SdlInputBackend::CloseController(std::int32_t instanceId) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  // The engine joystick is disconnected first, while the pad entry that leads to it still exists.
  if (Joystick* j = it->second->joystick.Get()) input_.DisconnectJoystick(j->id());
  SDL_GameControllerClose(it->second->controller);
  pads_.erase(it);
}

// Sends only when a level changed or a running rumble is due for renewal. Motor 0 is the low
// frequency one, motor 1 the high.
void SdlInputBackend::ApplyVibration(double now) {
  for (auto& [id, pad] : pads_) {
    Joystick* j = pad->joystick.Get();
    if (!j || !pad->controller) continue;
    const float low = j->GetVibration(0), high = j->GetVibration(1);
    const bool on = low > 0 || high > 0;
    const bool refresh = on && now - pad->lastRumble > kRumbleRefresh;
    if (!j->vibrationDirty() && !refresh) continue;
    j->ClearVibrationDirty();
    // Levels are already clamped to 0..1 by the joystick.
    const auto scale = [](float v) { return static_cast<Uint16>(std::lround(v * 65535.0f)); };
    // With both levels at zero this call stops the rumble.
    SDL_GameControllerRumble(pad->controller, scale(low), scale(high), on ? kRumbleMs : 0);
    pad->lastRumble = now;
    pad->rumbling = on;
  }
}

}  // namespace engine
