/*
 * Small scene components that adapt menus to the device, the date and the connected controller,
 * plus console-named ones that mostly switch off or destroy their own object. Most of them work
 * alone. MainMenuMobileAdapter holds the most state: Awake counts gamepads, subscribes to
 * connection events and shows one of two element lists. A later connection change reloads the
 * "MENU" scene instead of patching the current one. RegisterPlatformAdapters makes the types and
 * their scene fields known to the type registry.
 */
#include "game/services/PlatformAdapters.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/InputManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CabConfig.h"
#include "game/core/Game.h"
#include "game/core/Main.h"
#include "game/core/MobileInputManager.h"
#include "game/services/StoryBoard.h"

namespace qor {

// Outside IS_CAB the object keeps its state. Otherwise the first flag that is set picks the config
// switch, in the order exit, jukebox, options, and an object with no flag set is hidden.
void DisableOnCab::Start() {
  if (!Game::IS_CAB) return;
  bool show = false;
  if (IsExitButton) show = CabConfig::CAB_ENABLE_EXITBTN;
  else if (IsJukeboxButton) show = CabConfig::CAB_ENABLE_JUKEBOXBTN;
  else if (IsOptionsButton) show = CabConfig::CAB_ENABLE_OPTIONSBTN;
  gameObject()->SetActive(show);
}

// The date is checked once, here, so an item does not appear or vanish while its scene stays open.
// The original scale is recorded even for a hidden item, because Unselect restores it and relies
// on Start having run.
void DateGatedMenuItem::Start() {
  gameObject()->SetActive(IsShown(engine::Application::Now()));
  if (engine::Object* g = gfx.Get()) _scale = g->transform().localScale();
}

void DateGatedMenuItem::Select() {
  if (engine::Object* g = gfx.Get()) g->transform().SetLocalScale(scaleSelect);
}

void DateGatedMenuItem::Unselect() {
  if (engine::Object* g = gfx.Get()) g->transform().SetLocalScale(_scale);
}

// Both comparisons are strict, so the two boundary instants themselves fall outside the period.
bool EnableOnKickstarter::IsKickstarerPeriod(const engine::DateTime& now) {
  return now > engine::DateTime{2021, 9, 16, 0, 0, 0} && now < engine::DateTime{2021, 11, 1, 0, 0, 0};
}

// Has a start but no end: once the moment has passed, this stays true.
bool Mirovell2Notification::IsMirovell2MobileLaunched(const engine::DateTime& now) {
  return now > engine::DateTime{2024, 11, 21, 12, 0, 0};
}

// The ratio is capped at 1.95, so wider screens all get the same factor. 2400x1080 has a ratio of
// about 2.22, is capped, and yields 1.7777 / 1.95, about 0.91. Narrower screens get a larger
// factor and so a larger view. The negated tests also catch NaN.
float FixMenuByAspectRatio::Factor(float width, float height) {
  if (!(width > 0) || !(height > 0)) return 1.0f;  // no screen yet: leave the cameras alone
  return 1.7777f / std::min(width / height, 1.95f);
}

void FixMenuByAspectRatio::Start() {
  const float f = Factor(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  // Scales the camera's current size, so running it twice on one camera would compound the factor.
  // The fraction is dropped: 540 at a factor of 0.9116 becomes 492.
  for (const auto& ref : cam)
    if (engine::Camera* c = ref.Get()) c->SetOrthographicSize(std::trunc(c->orthographicSize() * f));
}

void MainMenuMobileAdapter::Awake() {
  // Must be set before EnableDisableMenuItems at the end of Awake, which reads it.
  controllerConnected = MobileInputManager::CountRealGamepads() > 0;
  if (engine::InputManager* input = engine::InputManager::Current()) {
    _connected = input->controllerConnected().Subscribe(
        [this](const engine::ControllerStatus& s) { OnController(s, true); }, this);
    _disconnected = input->controllerDisconnected().Subscribe(
        [this](const engine::ControllerStatus& s) { OnController(s, false); }, this);
  }
  // The search only fills _found; the effects in it are switched off only if disableAllPostprocess
  // is set as well.
  if (FindAllPostprocess)
    for (engine::ImageEffect* e : engine::Object::FindObjectsOfType<engine::ImageEffect>(true)) _found.emplace_back(e);
  if (disableAllPostprocess) {
    for (auto* list : {&colorEffects, &optimizedBlooms, &colorCurves, &analogTV, &blooms, &_found})
      for (const auto& ref : *list)
        if (engine::ImageEffect* e = ref.Get()) e->SetEnabled(false);
  }
  EnableDisableMenuItems();
}

void MainMenuMobileAdapter::OnDestroy() {
  // Handlers of an unloaded menu must not react to later connections.
  _connected.Remove();
  _disconnected.Remove();
}

void MainMenuMobileAdapter::BackToMainMenu() { StoryBoard::BackToMainMenu(); }

// The two lists are opposites: disableElements are active while a real gamepad is connected,
// enableElements while none is. Entries whose object is gone are skipped.
void MainMenuMobileAdapter::EnableDisableMenuItems() {
  for (const auto& ref : disableElements)
    if (engine::Object* o = ref.Get()) o->SetActive(controllerConnected);
  for (const auto& ref : enableElements)
    if (engine::Object* o = ref.Get()) o->SetActive(!controllerConnected);
}

void MainMenuMobileAdapter::OnController(const engine::ControllerStatus& status, bool connected) {
  const std::string scene = engine::SceneManager::activeSceneName();
  // In any other scene the event is ignored, so plugging in a controller there does not throw the
  // player back to the menu.
  if (scene != "MENU" && scene != "CREDITS" && scene != "MENU_SKINCOLORSELECTOR" && scene != "JUKEBOX") return;
  if (status.controllerType != engine::ControllerType::Joystick || !MobileInputManager::IsRealGamepadName(status.name))
    return;
  engine::Log::Info(connected ? "Controller connected!" : "Controller disconnected!");
  // Reflects this event alone. If one of two gamepads is unplugged this becomes false, but an
  // adapter waking in the reloaded scene counts again and finds the other.
  controllerConnected = connected;
  engine::SceneManager::LoadScene("MENU");
}

// Creates the object on first use. Awake stores the reference, and Start then deactivates the
// object without clearing it, so later calls still find the same component.
PS4_Main* PS4_Main::instance() {
  if (PS4_Main* p = _instance.Get()) return p;
  engine::Object* o = engine::Object::Create("PS4_Main");
  return o->AddComponent<PS4_Main>();
}

void PS4_Main::Awake() { _instance = this; }
void PS4_Main::Start() { gameObject()->SetActive(false); }
void PS4_Main::OnDestroy() {
  // Awake lets the newest copy take over, so an older copy being destroyed must not clear the
  // newer one's reference.
  if (_instance.Get() == this) _instance = nullptr;
}

void SWITCH_Main::Start() { engine::Object::Destroy(gameObject()); }
void XBOX_UserNameText::Start() { engine::Object::Destroy(gameObject()); }
// Every message is logged at error level, whatever it says.
void XB1_BaseManager::Trace(const std::string& message) { engine::Log::Error(message); }
void XB1_BaseManager::MyAwake() { engine::Object::DontDestroyOnLoad(gameObject()); }
void _XBOXMain::GoToEntryScreen() { Main::LoadLevel("_XBOXEntryPoint"); }
void _XBOXMain::Awake() { gameObject()->SetActive(false); }

void RegisterPlatformAdapters(engine::TypeRegistry& reg) {
  using engine::Component;
  reg.Class<DisableOnCab>("DisableOnCab")
      .Base<Component>()
      .Field("IsExitButton", &DisableOnCab::IsExitButton)
      .Field("IsJukeboxButton", &DisableOnCab::IsJukeboxButton)
      .Field("IsOptionsButton", &DisableOnCab::IsOptionsButton);
  reg.Class<DateGatedMenuItem>("DateGatedMenuItem")
      .Base<Component>()
      .Field("gfx", &DateGatedMenuItem::gfx)
      .Field("scaleSelect", &DateGatedMenuItem::scaleSelect)
      .Method("Select", &DateGatedMenuItem::Select)
      .Method("Unselect", &DateGatedMenuItem::Unselect);
  reg.Class<EnableOnKickstarter>("EnableOnKickstarter").Base<DateGatedMenuItem>();
  reg.Class<Mirovell2Notification>("Mirovell2Notification").Base<DateGatedMenuItem>();
  reg.Class<FixMenuByAspectRatio>("FixMenuByAspectRatio").Base<Component>().Field("cam", &FixMenuByAspectRatio::cam);
  reg.Class<MainMenuMobileAdapter>("MainMenuMobileAdapter")
      .Base<Component>()
      .Field("disableAllPostprocess", &MainMenuMobileAdapter::disableAllPostprocess)
      .Field("FindAllPostprocess", &MainMenuMobileAdapter::FindAllPostprocess)
      .Field("colorEffects", &MainMenuMobileAdapter::colorEffects)
      .Field("optimizedBlooms", &MainMenuMobileAdapter::optimizedBlooms)
      .Field("colorCurves", &MainMenuMobileAdapter::colorCurves)
      .Field("analogTV", &MainMenuMobileAdapter::analogTV)
      .Field("blooms", &MainMenuMobileAdapter::blooms)
      .Field("disableElements", &MainMenuMobileAdapter::disableElements)
      .Field("enableElements", &MainMenuMobileAdapter::enableElements)
      .Field("debugPanel", &MainMenuMobileAdapter::debugPanel);
  reg.Class<PS4_Main>("PS4_Main").Base<Component>();
  reg.Class<SWITCH_Main>("SWITCH_Main").Base<Component>();
  reg.Class<SetMaterialsTo_SWITCH>("SetMaterialsTo_SWITCH").Base<Component>().Field("renderers", &SetMaterialsTo_SWITCH::renderers);
  reg.Class<ToggleByJoyconStyle>("ToggleByJoyconStyle")
      .Base<Component>()
      .Field("p1_dual", &ToggleByJoyconStyle::p1_dual)
      .Field("p1_singleL", &ToggleByJoyconStyle::p1_singleL)
      .Field("p1_singleR", &ToggleByJoyconStyle::p1_singleR)
      .Field("p2_dual", &ToggleByJoyconStyle::p2_dual)
      .Field("p2_singleL", &ToggleByJoyconStyle::p2_singleL)
      .Field("p2_singleR", &ToggleByJoyconStyle::p2_singleR)
      .Field("player", &ToggleByJoyconStyle::player)
      .Field("fallbackToDual", &ToggleByJoyconStyle::fallbackToDual);
  reg.Class<XBOX_UserNameText>("XBOX_UserNameText").Base<Component>();
  reg.Class<XB1_BaseManager>("XB1_BaseManager").Base<Component>();
  reg.Class<XB1_PLM>("XB1_PLM").Base<XB1_BaseManager>();
  reg.Class<_XBOXEntryPoint>("_XBOXEntryPoint").Base<Component>();
  reg.Class<_XBOXMain>("_XBOXMain").Base<Component>();
}

}  // namespace qor
