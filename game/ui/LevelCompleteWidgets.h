#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class TextMeshBase;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// One level on the level-complete screen's list. So far what that screen sets: shown, locked,
/// interactable and selected; its menu behaviour comes with the menus.
class GUILevelButton : public engine::Component {
 public:
  engine::Ref<engine::Object> lockObject;
  engine::Ref<engine::Object> labelObject;
  engine::Ref<engine::Object> pictureObject;
  /// Shown while the button is selected (optional).
  engine::Ref<engine::Object> selectionObject;
  bool interactable = true;
  bool selected = false;

  /// Keeps the selection mark in step with `selected`.
  void LateUpdate() override {
    if (engine::Object* mark = selectionObject.Get(); mark && mark->activeSelf() != selected) mark->SetActive(selected);
  }

  void SetLocked(bool locked) {
    if (lockObject) lockObject->SetActive(locked);
    if (labelObject) labelObject->SetActive(!locked);
    if (pictureObject) pictureObject->SetActive(!locked);
  }
};

/// The level statistics panel: shown on request with each hero's points of the level.
class HUDLevelCompleteStats : public engine::Component {
 public:
  /// Texts that get "GORM <points>" and "VALIX <points>" (optional).
  engine::Ref<engine::TextMeshBase> gormPoints;
  engine::Ref<engine::TextMeshBase> valixPoints;

  /// Fills the texts from the level's heroes, then shows the panel.
  void Show();
};

void RegisterLevelCompleteWidgets(engine::TypeRegistry& reg);

}  // namespace qor
