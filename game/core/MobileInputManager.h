#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace qor {

/// The on-screen touch controls. So far: the virtual pad object the game states show and hide.
class MobileInputManager : public engine::Component {
 public:
  engine::Ref<engine::Object> virtualPad;

  /// The scene's touch-control manager (active objects only), or none.
  [[nodiscard]] static MobileInputManager* Find() { return engine::Object::FindObjectOfType<MobileInputManager>(); }
  void ShowVirtualPad() {
    if (engine::Object* pad = virtualPad.Get()) pad->SetActive(true);
  }
};

}  // namespace qor
