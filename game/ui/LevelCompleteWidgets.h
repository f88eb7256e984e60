#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// One level on the level-complete screen's list. So far what that screen sets: shown, locked,
/// interactable and selected; its menu behaviour comes with the menus.
class GUILevelButton : public engine::Component {
 public:
  engine::Ref<engine::Object> lockObject;
  engine::Ref<engine::Object> labelObject;
  engine::Ref<engine::Object> pictureObject;
  bool interactable = true;
  bool selected = false;

  void SetLocked(bool locked) {
    if (lockObject) lockObject->SetActive(locked);
    if (labelObject) labelObject->SetActive(!locked);
    if (pictureObject) pictureObject->SetActive(!locked);
  }
};

/// The level statistics panel. So far: shown on request.
class HUDLevelCompleteStats : public engine::Component {
 public:
  void Show() { gameObject()->SetActive(true); }
};

void RegisterLevelCompleteWidgets(engine::TypeRegistry& reg);

}  // namespace qor
