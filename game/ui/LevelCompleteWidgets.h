#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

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

/// The level statistics panel: the play time and each hero's points of the level.
class HUDLevelCompleteStats : public engine::Component {
 public:
  /// Gets "TIME mm:ss" of the game's play time, scaled in 1 s after the panel shows (optional).
  engine::Ref<engine::TextMeshBase> timeText;
  /// Texts that get "GORM <points>" and "VALIX <points>" (optional).
  engine::Ref<engine::TextMeshBase> gormPoints;
  engine::Ref<engine::TextMeshBase> valixPoints;

  /// Fills the texts from the game and the level's heroes, then shows the panel.
  void Show();
  /// Seconds as minutes and seconds, two digits each ("07:05"); negative reads as 0, and the
  /// minutes stop at 99.
  [[nodiscard]] static std::string PlayTimeText(float seconds);

 private:
  engine::Routine ScaleInTime();
};

void RegisterLevelCompleteWidgets(engine::TypeRegistry& reg);

}  // namespace qor
