#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputManager;
class Joystick;

/// The SDL2 back end: keyboard (by scancode), mouse, touch, game controllers with rumble and
/// hot-plug, and the window and application events the engine cares about. It owns SDL event
/// polling for the whole engine; other modules that need raw SDL events (the GUI) listen through
/// AddRawEventListener.
class SdlInputBackend {
 public:
  /// Initialises SDL's game controller and event subsystems; logs and stays inert when that fails.
  explicit SdlInputBackend(InputManager& input);
  ~SdlInputBackend();
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  [[nodiscard]] bool initialised() const { return initialised_; }
  /// Drains SDL's event queue into the device state (the input phase calls it).
  void Poll();
  /// Sends changed vibration levels to the controllers (and refreshes long rumbles).
  void ApplyVibration(double now);
  /// Open game controllers.
  [[nodiscard]] int openControllers() const { return static_cast<int>(pads_.size()); }

  /// `fn` receives every polled event as a `const SDL_Event*`; returns an id for RemoveRawEventListener.
  int AddRawEventListener(std::function<void(const void* sdlEvent)> fn);
  void RemoveRawEventListener(int id);

  /// Our key for an SDL scancode (KeyCode::None when the key has no number of ours).
  [[nodiscard]] static KeyCode KeyFromScancode(int scancode);

 private:
  struct Pad;
  void Handle(const void* event);
  void OpenController(int deviceIndex);
  void CloseController(std::int32_t instanceId);

  InputManager& input_;
  bool initialised_ = false;
  bool minimised_ = false;
  std::map<std::int32_t, std::unique_ptr<Pad>> pads_;  // by SDL joystick instance id
  std::map<std::int64_t, int> fingers_;                // SDL finger id -> our finger id
  int nextFinger_ = 0;
  std::vector<std::pair<int, std::function<void(const void*)>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
