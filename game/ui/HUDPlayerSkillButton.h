#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/input/Controller.h"
#include "engine/scene/Component.h"

namespace engine {
class InputPlayer;
class SpriteAnimator;
class TextMesh;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The icon of the button a player presses for a vehicle skill: the pad button or the key cap with
/// the key's name as the player has them bound, with a pressed and a released look.
class HUDPlayerSkillButton : public engine::Component {
 public:
  engine::Ref<engine::SpriteAnimator> gamepadButton;
  engine::Ref<engine::SpriteAnimator> keyboardButton;
  engine::Ref<engine::TextMeshBase> keyboardText;
  /// The key's label in scenes that have a plain cap and no animators.
  engine::Ref<engine::TextMesh> label;
  float offsetText = 10.0f;
  int playerId = -1;
  std::string action;
  bool pressed = false;

  /// Shows the button bound to `actionName` for input player `player` on his active device.
  void Show(int player, const std::string& actionName);
  /// Switches the icon's own object off.
  void Hide();
  void SetPressed();
  void SetReleased();
  /// The player's last active controller; else his first pad; else the keyboard.
  [[nodiscard]] static engine::Controller* GetActiveController(const engine::InputPlayer* player);
  /// The element bound to the action on the active controller ("" for an unknown action or none).
  [[nodiscard]] static std::string GetActionButton(const engine::InputPlayer* player, const std::string& actionID,
                                                   engine::ControllerType& controllerType);
  void SetAnimationAccordingToActionButton(engine::ControllerType type, const std::string& buttonName,
                                           const std::string& actionName);
  [[nodiscard]] engine::ControllerType controllerType() const { return _controllerType; }

  void Awake() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] engine::TextMeshBase* Label() const;
  void SetLook(int frame);
  engine::Vector3 _startPosText{0.0f};
  engine::ControllerType _controllerType = engine::ControllerType::Keyboard;
};

}  // namespace qor
