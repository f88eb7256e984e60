#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/ui/GUIContainer.h"

namespace engine {
class SpriteAnimator;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

class GUIButton;
class GUISelectableElement;

/// A sprite-animated figure of a hero that plays one move: its clips one after another, each until it
/// ends or for 1.5 s, then "idle".
class GUICharacterAttackView : public engine::Component {
 public:
  struct Attack {
    std::string name;
    std::vector<std::string> animations;
  };
  /// Every layer of the figure; all play the same clip names.
  std::vector<engine::Ref<engine::SpriteAnimator>> animators;
  std::vector<Attack> attacks;

  /// Nothing when no attack has that name.
  void Play(const std::string& attackName);
  void PlayAnimation(const std::string& animName);

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine PlayRoutine(Attack attack);
};

/// The heroes' guide: a page per hero with a biography button and attack buttons; confirming an
/// attack plays it on the hero's figure and shows its description; the background slides between
/// the heroes.
class GUIWikiContainer : public GUIVerticalMenu {
 public:
  engine::Ref<GUICharacterAttackView> gorm, valix;
  std::vector<engine::Ref<GUIButton>> gormAttackButtons, valixAttackButtons;
  engine::Ref<engine::Object> gormWiki, valixWiki;
  engine::Ref<GUIButton> gormBioBT, valixBioBT;
  engine::Ref<engine::TextMeshBase> gormText, valixText;
  engine::Ref<engine::Object> background;
  engine::Vector3 gormBackground{8.6145f, 11.3144f, 0.0f};
  engine::Vector3 valixBackground{8.6843f, 11.3144f, 0.0f};

  [[nodiscard]] GUICharacterAttackView* currentCharacter() const { return _currentCharacter.Get(); }
  [[nodiscard]] const engine::Vector3& backgroundTarget() const { return _backgroundTarget; }

  void Open() override;
  void Close(bool disable = true) override;
  void hSelectGorm();
  void hSelectValix();
  void hOnAttackBTConfirmUp(GUISelectableElement& element);
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<GUICharacterAttackView> _currentCharacter;
  engine::Ref<engine::TextMeshBase> _currentText;
  engine::Vector3 _backgroundTarget{0.0f};
  bool _hooked = false;
};

}  // namespace qor
