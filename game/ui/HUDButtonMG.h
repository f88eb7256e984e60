#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/input/Controller.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteAnimator;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// The large button prompt of a minigame: the button of one action as the hero's player has it
/// bound (the big pad button, or the big key with the key's name). Obeys the level's hint switch.
class HUDButtonMG : public engine::Component {
 public:
  enum class Action { Attack0 = 0, Attack1 = 1, Block = 2, Grab = 3 };
  /// Set by the scene or a minigame: the next frame shows the prompt and clears the flag.
  bool ShowHUD = false;
  engine::Ref<engine::SpriteAnimator> gamepadButton;
  engine::Ref<engine::SpriteAnimator> keyboardButton;
  engine::Ref<engine::TextMeshBase> keyboardText;
  /// The frame the icon clips start from.
  int startFrame = 0;
  /// Whose binding is shown (default: the level's first hero).
  engine::Ref<Character> character;
  Action action = Action::Attack0;
  float offsetText = 1.0f;

  [[nodiscard]] static const char* ActionName(Action a);
  void Show();
  /// Hides the icon and the key; the prompt's own object stays active.
  void Hide();
  void SetAnimationAccordingToActionButton(engine::ControllerType type, const std::string& buttonName,
                                           const std::string& actionName);
  [[nodiscard]] const std::string& shownClip() const { return _shownClip; }

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Vector3 _startPosText{0.0f};
  std::string _shownClip;
};

}  // namespace qor
