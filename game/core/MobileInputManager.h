#pragma once
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/MobileTouchButtons.h"

namespace engine {
class Camera;
struct ControllerStatus;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The on-screen touch controls of a gameplay scene: whether they are in use at all (a real gamepad
/// switches them off), showing and hiding them, and moving action buttons onto objects.
class MobileInputManager : public engine::Component {
 public:
  /// Set from the command line (`--touch`): the desktop build shows touch controls only when asked.
  static inline bool touchControlsRequested = false;

  engine::Ref<engine::Object> virtualPad;
  engine::Ref<MobileMultiTouchButtons> mobileMultiTouchButtons;
  engine::Ref<MobileMoveButtons> mobileMoveButtons;
  engine::Vector3 linkedButtonOffset{0.0f};
  bool HudIsVisible = false;
  bool IgnoreHUDvisibility = false;
  std::string buttonIsLinked;

  /// The scene's touch-control manager (active objects only), or none.
  [[nodiscard]] static MobileInputManager* Find() { return engine::Object::FindObjectOfType<MobileInputManager>(); }

  /// A joystick name that belongs to a real gamepad (not the touch layer's own "fpc" device).
  [[nodiscard]] static bool IsRealGamepadName(std::string_view name);
  /// Connected joysticks that are real gamepads.
  [[nodiscard]] static int CountRealGamepads();

  /// Shows or hides the scene's touch arrows and action buttons together (nothing without touch
  /// controls).
  static void ShowTouchButtons(bool visible);
  void HideVirtualPad();
  /// Shows the arrows (and the analog stick when the arrows use it).
  void ShowVirtualPad();
  void ShowMultiTouchButtons();
  void HideAnalogicPad();
  void ShowAnalogicPad();
  void Pause();
  void LinkButtonToSceneObject(const std::string& action, engine::Transform& sceneObject, const engine::Vector3& offset);
  void LinkButtonToObject(const std::string& action, engine::Transform& screenObject, const engine::Vector3& offset,
                          bool forceUnlinkBefore = false);
  void UnlinkButton(const std::string& action);
  void SetColliderSize(const std::string& action, const engine::Vector3& size);
  void ResetColliderSize(const std::string& action);

  /// The connection handlers (the input layer's events call them).
  void OnControllerConnected(const engine::ControllerStatus& status);
  void OnControllerDisconnected(const engine::ControllerStatus& status);
  /// The application was suspended (true) or resumed.
  void OnApplicationPause(bool paused);

  void Awake() override;
  void Start() override;
  /// The touch controls follow the HUD: shown with it, hidden with it (unless a minigame or a
  /// cutscene manages them itself).
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void SetTouchPlay(bool touch);
  [[nodiscard]] static engine::Camera* GameCamera();
  engine::Connection _connected, _disconnected, _suspend;
};

}  // namespace qor
