#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/input/Controller.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteAnimator;
struct SpriteAnimationClip;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class IGameElement;

/// The button a player presses for an action: which icon, which clip and which label.
struct ButtonPrompt {
  engine::ControllerType type = engine::ControllerType::Joystick;
  /// The pad button ("A", "Y", "Right Shoulder") or the key ("I", "Left Shift").
  std::string buttonName;
};

/// A button prompt: the icon of the button bound to an action, over a world element (kept on the
/// screen), beside a hero's HUD panel or at a screen point. The icon is the one of the player's own
/// device and binding: the pad button he has bound, or the key cap with the key's name.
class HUDButtonHint : public engine::Component {
 public:
  engine::Ref<engine::SpriteAnimator> gamepadButton;
  engine::Ref<engine::SpriteAnimator> keyboardButton;
  engine::Ref<engine::TextMeshBase> keyboardText;
  /// How far the key label drops on the key's pressed frame (screen units).
  float offsetText = 10.0f;
  /// Show the icon still instead of animated.
  bool stopAnimation = false;

  /// Over a world element plus `offset`; with no element the prompt hides.
  void Show(Character* character, IGameElement* gameElement, const std::string& actionName,
            const engine::Vector3& offset);
  /// Over a fighter plus `offset`, for `character`'s player.
  void Show(Character* character, Character& over, const std::string& actionName, const engine::Vector3& offset);
  /// Beside the HUD panel that shows `character` (nothing when no panel shows it).
  void Show(Character* character, const std::string& actionName, const engine::Vector3& offset);
  /// At a point of the screen's viewport, for the human hero (the second one first).
  void Show(const engine::Vector3& viewportPosition, const std::string& actionName);
  /// Deactivates the prompt and forgets what it followed.
  void Hide();

  /// The pad's default letter of an action ("Attack0" A, "Attack1" X, "Grab" Y, "Block" B; else "").
  [[nodiscard]] static std::string GetButtonNameFromAction(const std::string& action);
  /// The button `character`'s player presses for `actionName` on the device he plays with: his
  /// binding on the keyboard or on the pad. A fighter with no human input, or an action with no
  /// binding on that device, falls back to the pad's default letter.
  [[nodiscard]] static ButtonPrompt ButtonFor(const Character* character, const std::string& actionName);
  void SetAnimationAccordingToActionButton(engine::ControllerType type, const std::string& buttonName,
                                           const std::string& actionName);
  /// The key's frame callback: the label drops on the pressed frame (1).
  void UpdateText(engine::SpriteAnimator& animator, const engine::SpriteAnimationClip& clip, int frameNo);

  /// What the prompt follows (none once it is gone).
  [[nodiscard]] IGameElement* gameElement() const;
  [[nodiscard]] const std::string& actionName() const { return _actionName; }
  /// The clip the visible icon plays and the key's label ("" for a pad icon).
  [[nodiscard]] const std::string& shownClip() const { return _shownClip; }
  [[nodiscard]] const std::string& shownLabel() const { return _shownLabel; }
  [[nodiscard]] bool IsShown() const;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void Place();
  void Parent();
  /// What the prompt follows, an element or a fighter; none once it is gone or going.
  [[nodiscard]] engine::Component* Followed() const;
  void ShowFor(const ButtonPrompt& b, const std::string& actionName);
  /// Shrinks the key label to the cap it is shown on.
  void FitLabel();
  /// The share of a cap's width its label may take (the rest is the cap's border).
  static constexpr float kLabelFaceShare = 0.8f;

  /// The component behind the element, held weakly: a destroyed element reads as none.
  engine::Ref<engine::Component> _gameElement;
  engine::Ref<engine::Object> _transform;
  engine::Vector3 _offset{0.0f};
  engine::Vector3 _startPosText{0.0f};
  engine::Vector3 _startScaleText{1.0f};
  std::string _actionName;
  std::string _shownClip;
  std::string _shownLabel;
  bool _following = false;
};

}  // namespace qor
