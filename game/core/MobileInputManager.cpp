/*
 * Decides whether a gameplay scene is played by touch or by gamepad, and keeps the on-screen
 * buttons in step with that choice. Awake makes the first choice and subscribes to the input
 * layer's events, which later switch the mode and pause the game. While touch play is on,
 * FixedUpdate copies changes of the HUD's visibility to the controls. Linking only stores a target
 * in a button; LateUpdate then moves the button there every frame until UnlinkButton puts it back.
 * Game::controllerConnected holds the current mode and is the opposite of touch play.
 */
#include "game/core/MobileInputManager.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/input/InputManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/time/Routine.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/ui/HUDManager.h"

namespace qor {

// Lower-casing first makes the test ignore case, so "uinput-FPC" is refused as well. An empty name
// passes as a real gamepad.
bool MobileInputManager::IsRealGamepadName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower != "uinput-fpc" && lower.find("fpc") == std::string::npos;
}

// Without an input manager the count is 0, which the callers take as "no gamepad".
int MobileInputManager::CountRealGamepads() {
  engine::InputManager* input = engine::InputManager::Current();
  if (!input) return 0;
  int n = 0;
  for (const engine::Joystick* j : input->joysticks())
    if (IsRealGamepadName(j->name())) ++n;
  return n;
}

// The game flag and the touch layer are set independently, so either one may be absent.
void MobileInputManager::SetTouchPlay(bool touch) {
  if (Game* g = Game::instance()) g->controllerConnected = !touch;
  if (engine::InputManager* input = engine::InputManager::Current()) input->SetTouchLayerShown(touch);
}

void MobileInputManager::Awake() {
  // References that are already set win; the scene is searched only for empty ones.
  if (!mobileMultiTouchButtons.Get()) mobileMultiTouchButtons = engine::Object::FindObjectOfType<MobileMultiTouchButtons>(true);
  if (!mobileMoveButtons.Get()) mobileMoveButtons = engine::Object::FindObjectOfType<MobileMoveButtons>(true);
  if (!touchControlsRequested) {
    // A desktop run without --touch: keyboard and gamepads read the input layer.
    SetTouchPlay(false);
    gameObject()->SetActive(false);
    // Leaves before the subscriptions below, so in such a run neither gamepad events nor a suspend
    // reach this component.
    return;
  }
  const bool pad = CountRealGamepads() > 0;
  SetTouchPlay(!pad);
  // Awake goes on after switching the object off: the subscriptions must still be made, because
  // OnControllerDisconnected is what brings the touch controls back.
  if (pad) gameObject()->SetActive(false);
  if (engine::InputManager* input = engine::InputManager::Current()) {
    _connected = input->controllerConnected().Subscribe(
        [this](const engine::ControllerStatus& s) { OnControllerConnected(s); }, this);
    _disconnected = input->controllerDisconnected().Subscribe(
        [this](const engine::ControllerStatus& s) { OnControllerDisconnected(s); }, this);
  }
  _suspend = engine::Application::onPause().Subscribe([this](bool paused) { OnApplicationPause(paused); }, this);
}

void MobileInputManager::Start() {
  // Starting hidden matches HudIsVisible's initial false, so the first FixedUpdate that sees a
  // visible HUD counts as a change and shows the controls.
  HideVirtualPad();
  buttonIsLinked.clear();
}

void MobileInputManager::OnDestroy() {
  _connected.Remove();
  _disconnected.Remove();
  _suspend.Remove();
}

void MobileInputManager::OnControllerConnected(const engine::ControllerStatus& status) {
  if (status.controllerType != engine::ControllerType::Joystick) return;
  // Counted again rather than trusted: the touch layer's own device also reports connections.
  if (CountRealGamepads() == 0) return;
  engine::Log::Info("Controller connected!");
  // Read before SetTouchPlay overwrites the flag. Only a real change from touch to gamepad pauses
  // the game; plugging in a second gamepad does not.
  const bool wasTouch = Game::instance() && !Game::instance()->controllerConnected;
  SetTouchPlay(false);
  HideVirtualPad();
  gameObject()->SetActive(false);
  if (wasTouch)
    if (Game* g = Game::instance()) g->Pause();
}

void MobileInputManager::OnControllerDisconnected(const engine::ControllerStatus& status) {
  if (status.controllerType != engine::ControllerType::Joystick) return;
  // Another real gamepad still plugged in keeps gamepad play.
  if (CountRealGamepads() > 0) return;
  Game* game = Game::instance();
  // The game is already in touch play, so there is nothing to switch and no reason to pause.
  if (game && !game->controllerConnected) return;
  engine::Log::Info("Controller disconnected!");
  SetTouchPlay(true);
  gameObject()->SetActive(true);
  ShowVirtualPad();
  ShowMultiTouchButtons();
  // The routine runs on the game, not on this component, and asks for the instance again after the
  // wait, because the game may be gone 0.1 seconds later. Without a game the controls still
  // appear, just without a pause.
  if (game)
    game->StartRoutine([]() -> engine::Routine {
      co_await engine::WaitForSeconds{0.1f};
      if (Game* g = Game::instance()) g->Pause();
    }());
}

// Resuming does nothing here, so the game stays paused until something else continues it. The
// level-complete state is left alone.
void MobileInputManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  Game* game = Game::instance();
  if (game && !game->IsState<GameState_LEVELCOMPLETE>()) game->Pause();
}

void MobileInputManager::HideVirtualPad() {
  if (MobileMoveButtons* m = mobileMoveButtons.Get()) m->SetVisible(false);
  if (MobileMultiTouchButtons* b = mobileMultiTouchButtons.Get()) b->SetVisible(false);
}

void MobileInputManager::ShowVirtualPad() {
  MobileMoveButtons* m = mobileMoveButtons.Get();
  if (m) m->SetVisible(true);
  // The stick also appears when there are no arrows at all, so the player still has a way to move.
  if (!m || m->enableAnalogic) ShowAnalogicPad();
}

void MobileInputManager::ShowMultiTouchButtons() {
  if (MobileMultiTouchButtons* b = mobileMultiTouchButtons.Get()) b->SetVisible(true);
}

void MobileInputManager::HideAnalogicPad() {
  if (engine::Object* pad = virtualPad.Get()) pad->SetActive(false);
}

void MobileInputManager::ShowAnalogicPad() {
  if (engine::Object* pad = virtualPad.Get()) pad->SetActive(true);
}

void MobileInputManager::Pause() {
  if (Game* g = Game::instance()) g->Pause();
}

// Ties each button of this name to a world object. The current position is stored as the one
// UnlinkButton returns to, so unlink a button before linking it again, or its moved position
// becomes its home. The offset is shared: the latest link sets it for every linked button.
void MobileInputManager::LinkButtonToSceneObject(const std::string& action, engine::Transform& sceneObject,
                                                 const engine::Vector3& offset) {
  linkedButtonOffset = offset;
  if (MobileMultiTouchButtons* all = mobileMultiTouchButtons.Get()) {
    for (const auto& ref : all->buttons) {
      MultiTouchButton* b = ref.Get();
      if (!b || b->ButtonName != action) continue;
      b->startBtnPos = b->transform().position();
      // LateUpdate prefers a screen target, so an old one has to be cleared or the world object
      // would be ignored.
      b->screenObjectTransform = nullptr;
      b->sceneObjectTransform = sceneObject.gameObject();
      b->gameObject()->SetActive(true);
    }
  }
  buttonIsLinked = action;
}

// Works like LinkButtonToSceneObject, but the target shares the buttons' own space, so LateUpdate
// copies its position without any projection.
void MobileInputManager::LinkButtonToObject(const std::string& action, engine::Transform& screenObject,
                                            const engine::Vector3& offset, bool forceUnlinkBefore) {
  (void)forceUnlinkBefore;
  linkedButtonOffset = offset;
  if (MobileMultiTouchButtons* all = mobileMultiTouchButtons.Get()) {
    for (const auto& ref : all->buttons) {
      MultiTouchButton* b = ref.Get();
      if (!b || b->ButtonName != action) continue;
      b->startBtnPos = b->transform().position();
      b->sceneObjectTransform = nullptr;
      b->screenObjectTransform = screenObject.gameObject();
    }
  }
  buttonIsLinked = action;
}

void MobileInputManager::ShowTouchButtons(bool visible) {
  // Find sees active objects only. In gamepad play the manager's object is off, so this call can't
  // bring the touch buttons back by mistake.
  if (!Find()) return;
  for (auto* b : engine::Object::FindObjectsOfType<MobileMoveButtons>(true)) b->SetVisible(visible);
  for (auto* b : engine::Object::FindObjectsOfType<MobileMultiTouchButtons>(true)) b->SetVisible(visible);
}

void MobileInputManager::UnlinkButton(const std::string& action) {
  // With no link recorded, the button is where it belongs and its position is left alone.
  if (buttonIsLinked.empty()) return;
  if (MobileMultiTouchButtons* all = mobileMultiTouchButtons.Get()) {
    for (const auto& ref : all->buttons) {
      MultiTouchButton* b = ref.Get();
      if (!b || b->ButtonName != action) continue;
      // Linking may have switched on a button that should be hidden, so it goes off again if the
      // whole set is hidden or the button is forced hidden.
      if (!all->IsVisible || b->forceHidden) b->gameObject()->SetActive(false);
      b->transform().SetPosition(b->startBtnPos);
      b->sceneObjectTransform = nullptr;
      b->screenObjectTransform = nullptr;
    }
  }
  // Unlinking another action keeps the record of the one linked last.
  if (buttonIsLinked == action) buttonIsLinked.clear();
}

void MobileInputManager::SetColliderSize(const std::string& action, const engine::Vector3& size) {
  if (MobileMultiTouchButtons* all = mobileMultiTouchButtons.Get())
    if (MultiTouchButton* b = all->FindButton(action)) b->SetColliderSize(size);
}

void MobileInputManager::ResetColliderSize(const std::string& action) {
  if (MobileMultiTouchButtons* all = mobileMultiTouchButtons.Get())
    if (MultiTouchButton* b = all->FindButton(action)) b->ResetColliderSize();
}

engine::Camera* MobileInputManager::GameCamera() {
  CameraManager* cams = CameraManager::Current();
  return cams ? cams->gameCamera.Get() : nullptr;
}

void MobileInputManager::FixedUpdate() {
  const HUDManager* hud = HUDManager::instance.Get();
  // Acts only on a change, so controls shown or hidden by other code stay that way until the HUD
  // next changes. While IgnoreHUDvisibility is set, HudIsVisible isn't updated, so a change made
  // meanwhile is applied once the flag is cleared.
  if (!hud || IgnoreHUDvisibility || hud->IsVisible == HudIsVisible) return;
  HudIsVisible = hud->IsVisible;
  engine::Log::Info(std::string("HudIsVisible: ") + (HudIsVisible ? "True" : "False"));
  if (HudIsVisible) {
    ShowMultiTouchButtons();
    ShowVirtualPad();
  } else {
    HideVirtualPad();
  }
}

void MobileInputManager::LateUpdate() {
  MobileMultiTouchButtons* all = mobileMultiTouchButtons.Get();
  if (!all) return;
  for (const auto& ref : all->buttons) {
    MultiTouchButton* b = ref.Get();
    if (!b) continue;
    engine::Object* screenObj = b->screenObjectTransform.Get();
    engine::Object* worldObj = b->sceneObjectTransform.Get();
    engine::Transform* screen = screenObj ? &screenObj->transform() : nullptr;
    engine::Transform* world = worldObj ? &worldObj->transform() : nullptr;
    // Unlinked buttons keep their place.
    if (!screen && !world) continue;
    // Repeated each frame, so a linked button comes back even after the HUD has hidden the set.
    if (!b->gameObject()->activeInHierarchy()) b->gameObject()->SetActive(true);
    if (screen) {
      b->transform().SetPosition(screen->position() + linkedButtonOffset);
    } else if (engine::Camera* cam = GameCamera()) {
      // World objects are seen through the game camera, whose screen is 640 by 360 pixels; the
      // buttons sit on a twice-as-large grid under the screen camera.
      const engine::Vector3 v = cam->WorldToViewportPoint(world->position());
      const engine::Vector2 p(v.x * 640.0f, v.y * 360.0f);
      // Doubling and subtracting puts the origin at the screen's centre. A viewport point of
      // (0.75, 0.25) gives p = (480, 90) and a local position of (320, -180) before the offset;
      // the centre (0.5, 0.5) gives (0, 0).
      b->transform().SetLocalPosition(engine::Vector3(2 * p.x - 640 + linkedButtonOffset.x,
                                                      2 * p.y - 360 + linkedButtonOffset.y, linkedButtonOffset.z));
    }
  }
}

void MobileInputManager::Register(engine::TypeRegistry& reg) {
  RegisterTouchButtons(reg);
  reg.Class<MobileInputManager>("MobileInputManager")
      .Base<engine::Component>()
      .Field("virtualPad", &MobileInputManager::virtualPad)
      .Field("mobileMultiTouchButtons", &MobileInputManager::mobileMultiTouchButtons)
      .Field("mobileMoveButtons", &MobileInputManager::mobileMoveButtons)
      .Field("IgnoreHUDvisibility", &MobileInputManager::IgnoreHUDvisibility);
}

}  // namespace qor
