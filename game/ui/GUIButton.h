#pragma once
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/services/CharacterSkinSetsLibrary.h"
#include "game/ui/GUISelectableElement.h"

namespace engine {
class BaseSprite;
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// A localised text button: orange when idle, yellow while selected, with a shadow outline of ten
/// meshes that flickers while selected. The base of level tiles and option widgets.
class GUIButton : public GUISelectableElement {
 public:
  static inline const engine::Color _colorSelected{1.0f, 0.85f, 0.0f, 1.0f};
  static inline const engine::Color _colorDeselected{0.8f, 0.4f, 0.0f, 1.0f};

  /// Sentence id of the text; empty: the owning code sets the text.
  std::string localizedSentenceID;
  /// The main text; the first text mesh on the object or its children when not set. Its first
  /// child's text mesh, when there is one, is the shadow.
  engine::Ref<engine::TextMeshBase> text;
  /// Texts are shown in upper case.
  bool textToUpper = false;
  /// Shows itself selected after initialisation (the service's selection does not change).
  bool SelectOnStart = false;

  /// Shows `s` on the outline meshes and the main mesh (through the language fonts).
  void SetText(const std::string& s);
  /// Re-reads the sentence in the current language.
  void hLanguageChanged();
  /// The outline meshes: nine copies of the shadow, then the shadow (empty without a shadow).
  [[nodiscard]] const std::vector<engine::Ref<engine::TextMeshBase>>& shadows() const { return _textShadowsTM; }

  void Initialize() override;
  [[nodiscard]] engine::Bounds GetBounds() const override;
  void Select() override;
  void Deselect() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  /// Takes the main and shadow meshes (idempotent).
  void FindMeshes();
  engine::Ref<engine::TextMeshBase> _textTM;
  engine::Ref<engine::TextMeshBase> _textShadowTM;
  std::vector<engine::Ref<engine::TextMeshBase>> _textShadowsTM;

 private:
  void TweenColor(const engine::Color& c);
  engine::Tween _colorTween;
  engine::Connection _languageListener;
  float _startTime = 0.0f;
};

/// A button that cycles through a list of values on each confirm.
class GUIEnumButton : public GUIButton {
 public:
  struct KeyValue {
    std::string key;
    std::string value;
  };
  /// Raised after a confirm changed the value.
  SELECTAB_ELEMENT_EVENT OnChange;

  [[nodiscard]] const KeyValue& currentValue() const { return _values[static_cast<std::size_t>(_index)]; }
  [[nodiscard]] int index() const { return _index; }
  [[nodiscard]] bool locked() const { return _locked; }
  /// Takes the values (an empty list keeps one empty entry) and shows the first.
  GUIEnumButton& Set(std::vector<KeyValue> values);
  /// Shows the current value's sentence.
  void UpdateText();
  /// Hides the text and ignores confirms.
  void Lock();
  /// Shows the text and takes confirms again.
  void Unlock();

  void Initialize() override;
  void ConfirmDown() override;

 private:
  std::vector<KeyValue> _values{{"EMPTY", ""}};
  int _index = 0;
  bool _locked = false;
};

/// A jukebox entry: shows its label unchanged and starts its music track on confirm.
class GUIJukeButton : public GUIButton {
 public:
  std::string label;
  std::string musicEvent;
  void Initialize() override;
  void ConfirmDown() override;
};

/// A colour swatch with a border that shows the selection.
class GUIColorButton : public GUISelectableElement {
 public:
  static inline const engine::Color _colorSelected{1.0f, 1.0f, 1.0f, 1.0f};
  static inline const engine::Color _colorDeselected{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Ref<engine::BaseSprite> border;
  engine::Ref<engine::BaseSprite> quad;
  /// Shown instead of the swatch when the colour is fully transparent.
  engine::Ref<engine::BaseSprite> defaultQuad;
  CharacterSkinSetElementColor color;

  void Start() override;
  void Select() override;
  void Deselect() override;
  [[nodiscard]] engine::Bounds GetBounds() const override;
  /// Scales the swatch from nothing to full size over 0.4 s after `delay` seconds.
  void FadeIn(float delay);

 private:
  engine::Routine FadeInRoutine(float delay);
};

/// Registers the button kinds.
void RegisterGUIButtons(engine::TypeRegistry& reg);

}  // namespace qor
