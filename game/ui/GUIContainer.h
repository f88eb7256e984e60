#pragma once
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class GUISelectableElement;

/// Base of every menu window: open and close by activating its object; every open window
/// answers the back press with its back events.
class GUIContainer : public engine::Component {
 public:
  /// Handler of the back event; it receives the window.
  using EVENT = engine::Event<GUIContainer&>;

  /// Raised on the back press (code side), before `SceneOnBack`.
  EVENT OnBack;
  /// Raised on the back press (scene side).
  engine::CallbackList SceneOnBack;
  /// Selected by the service when the window opens (optional).
  engine::Ref<GUISelectableElement> firstSelected;

  /// Activates the window and selects `firstSelected` when set. A window activated otherwise
  /// selects it when no open window holds the selection.
  virtual void Open();
  /// Every active element of the scene leaves the service; then the window goes when `disable`.
  virtual void Close(bool disable = true);
  /// Called once when the window is created; empty here.
  virtual void OnCreate() {}

  void Awake() override { OnCreate(); }
  void OnEnable() override;
  void Update() override;

  /// Registers the windows and every menu widget.
  static void Register(engine::TypeRegistry& reg);

 private:
  long _openedFrame = -1;
  bool _opening = false;
};

/// The window base of the list windows: a pointing hand hidden at start.
class GUIVerticalMenu : public GUIContainer {
 public:
  /// The pointing-hand marker (optional).
  engine::Ref<engine::Object> hand;
  void Start() override {
    if (engine::Object* h = hand.Get()) h->SetActive(false);
  }
};

}  // namespace qor
