#pragma once
#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class ImageEffect;
class Renderer;
class Material;
struct ControllerStatus;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// Filters a menu button on an arcade cabinet: exit, jukebox and options buttons by the cabinet's
/// switches, any other item hidden. Does nothing off the cabinet.
class DisableOnCab : public engine::Component {
 public:
  bool IsExitButton = false, IsJukeboxButton = false, IsOptionsButton = false;
  void Start() override;
};

/// A menu item shown only within fixed dates, enlarged while it has the focus.
class DateGatedMenuItem : public engine::Component {
 public:
  engine::DateTime inizio, fine;  // kept from the scene data; the dates in code decide
  engine::Ref<engine::Object> gfx;
  engine::Vector3 _scale{1.0f};
  engine::Vector3 scaleSelect{1.0f};

  void Select();
  void Unselect();
  void Start() override;

 protected:
  [[nodiscard]] virtual bool IsShown(const engine::DateTime& now) const {
    (void)now;
    return false;
  }
};

/// The crowdfunding item: from 16 September 2021 to 1 November 2021 (both ends excluded).
class EnableOnKickstarter : public DateGatedMenuItem {
 public:
  [[nodiscard]] static bool IsKickstarerPeriod(const engine::DateTime& now);
  [[nodiscard]] static bool IsKickstarerPeriod() { return IsKickstarerPeriod(engine::Application::Now()); }

 protected:
  [[nodiscard]] bool IsShown(const engine::DateTime& now) const override { return IsKickstarerPeriod(now); }
};

/// The sequel's item: after 21 November 2024 12:00:00.
class Mirovell2Notification : public DateGatedMenuItem {
 public:
  [[nodiscard]] static bool IsMirovell2MobileLaunched(const engine::DateTime& now);
  [[nodiscard]] static bool IsMirovell2MobileLaunched() { return IsMirovell2MobileLaunched(engine::Application::Now()); }

 protected:
  [[nodiscard]] bool IsShown(const engine::DateTime& now) const override { return IsMirovell2MobileLaunched(now); }
};

/// Keeps menu cameras about as wide as on a 16:9 screen (aspect ratios up to 1.95).
class FixMenuByAspectRatio : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Camera>> cam;
  /// 1.7777 / min(aspect, 1.95).
  [[nodiscard]] static float Factor(float width, float height);
  void Start() override;
};

/// Front-end menus on phones: one set of objects with a gamepad, another without; reloads "MENU"
/// when a gamepad comes or goes while a front-end scene is shown.
class MainMenuMobileAdapter : public engine::Component {
 public:
  bool disableAllPostprocess = false;
  bool FindAllPostprocess = false;
  std::vector<engine::Ref<engine::ImageEffect>> colorEffects, optimizedBlooms, colorCurves, analogTV, blooms;
  std::vector<engine::Ref<engine::Object>> disableElements, enableElements;
  bool controllerConnected = false;
  bool debugPanel = false;

  void BackToMainMenu();
  void EnableDisableMenuItems();
  void OnController(const engine::ControllerStatus& status, bool connected);

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<engine::ImageEffect>> _found;
  engine::Connection _connected, _disconnected;
};

// Home-console entry components: present so scene data loads, inert on this build.

/// Registers itself and deactivates its object at start.
class PS4_Main : public engine::Component {
 public:
  static PS4_Main* instance();
  void Check() {}
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<PS4_Main> _instance;
  bool _initialized = false;
};
class SWITCH_Main : public engine::Component {
 public:
  void Start() override;
};
class SetMaterialsTo_SWITCH : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Renderer>> renderers;
};
class ToggleByJoyconStyle : public engine::Component {
 public:
  engine::Ref<engine::Object> p1_dual, p1_singleL, p1_singleR, p2_dual, p2_singleL, p2_singleR;
  int player = -1;
  bool fallbackToDual = false;
};
class XBOX_UserNameText : public engine::Component {
 public:
  void Start() override;
};
class XB1_BaseManager : public engine::Component {
 public:
  static void Trace(const std::string& message);
  /// Keeps the object across scene loads.
  virtual void MyAwake();
  void Awake() override { MyAwake(); }
};
class XB1_PLM : public XB1_BaseManager {};
class _XBOXEntryPoint : public engine::Component {};
class _XBOXMain : public engine::Component {
 public:
  static void GoToEntryScreen();
  void Awake() override;
};

void RegisterPlatformAdapters(engine::TypeRegistry& reg);

}  // namespace qor
