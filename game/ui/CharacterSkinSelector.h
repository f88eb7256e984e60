#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class BaseSprite;
class Renderer;
class TypeRegistry;
}  // namespace engine

namespace qor {

class GUIButton;
class GUIColorButton;
class GUISelectableElement;
struct CharacterSkinSet;
struct CharacterSkinSetElement;

/// The colour selection scene: one hero set at a time, one of its elements and the grid of that
/// element's colours; a confirmed colour is chosen and saved at once.
class CharacterSkinSelector : public engine::Component {
 public:
  engine::Ref<engine::Object> colorsRoot;
  /// An inactive colour button copied into the grid.
  engine::Ref<engine::Object> colorButtonTemplate;
  engine::Ref<GUIButton> setSwticher, elementSwitcher;
  /// Hero figures, each named after the set it shows.
  std::vector<engine::Ref<engine::Object>> characters;
  engine::Ref<engine::Renderer> cityBackground, westernBackground, jungleBackground;
  engine::Ref<engine::BaseSprite> darkQuad;
  engine::Color cityColor{0.0f, 0.0f, 0.0f, 0.3f}, westernColor{0.2f, 0.1f, 0.0f, 0.3f},
      jungleColor{0.0f, 0.15f, 0.0f, 0.3f};
  /// Grid spacing in the root's units (one cell per unit before scaling).
  float cellSize = 1.0f;

  [[nodiscard]] const std::vector<engine::Ref<GUIColorButton>>& colorButtons() const { return _colorButtons; }
  [[nodiscard]] int setIndex() const { return _setIndex; }
  [[nodiscard]] int elementIndex() const { return _elementIndex; }
  [[nodiscard]] engine::Renderer* currentBackground() const { return _currentBackground.Get(); }

  void SwitchSet();
  void SwitchElement();
  void CreateSetWindow(int setIndex);
  void CreateSetElementWindow(int elementIndex);
  void CreateSetElementColorsWindow();
  void ShowCharacter(const std::string& setID);
  void SwitchBackground();
  void hOnClickOnColor(GUISelectableElement& source);
  void hOnClickBack();
  void MobileButtonClicked(int id);
  void MobileButtonSelect(int id);
  void MobileButtonDeselect(int id);

  void Start() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine SwitchBackgroundFX();
  [[nodiscard]] CharacterSkinSet* set() const;
  [[nodiscard]] CharacterSkinSetElement* element() const;
  [[nodiscard]] GUIColorButton* Button(int id) const;

  std::vector<engine::Ref<GUIColorButton>> _colorButtons;
  int _setIndex = -1, _elementIndex = -1;
  engine::Ref<engine::Renderer> _lastBackground, _currentBackground;
};

}  // namespace qor
