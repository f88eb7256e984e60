#pragma once
#include "engine/base/Event.h"
#include "engine/base/Geometry.h"
#include "engine/base/Math.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/Component.h"

namespace qor {

/// Base of every widget the menu service can select: registered with the service while enabled,
/// raising its code event first and its scene event after it on select, deselect and confirm.
class GUISelectableElement : public engine::Component {
 public:
  /// Handler of the element's code events; it receives the element.
  using SELECTAB_ELEMENT_EVENT = engine::Event<GUISelectableElement&>;

  /// Code events, attached by windows.
  SELECTAB_ELEMENT_EVENT OnSelect, OnDeselect, OnConfirmDown, OnConfirmUp;
  /// Scene events, bound by the scene data.
  engine::CallbackList SceneOnSelect, SceneOnDeselect, SceneOnConfirmDown, SceneOnConfirmUp;

  /// Run once when the element is created (after it joined the service).
  virtual void Initialize() {}
  /// Joins the service's registry (once).
  void AddToManager();
  /// Leaves the registry; never makes a service when none exists.
  void RemoveFromManager();
  /// The element's extent; empty in the base.
  [[nodiscard]] virtual engine::Bounds GetBounds() const { return {}; }
  /// The element's position in the main camera's viewport, z forced to 0.
  [[nodiscard]] virtual engine::Vector3 GetVPPos() const;
  /// Shows the element selected and raises the select events.
  virtual void Select();
  /// Shows the element unselected and raises the deselect events.
  virtual void Deselect();
  /// The confirm press went down on the element.
  virtual void ConfirmDown();
  /// The confirm press was released on the element.
  virtual void ConfirmUp();

  /// Whether the element shows itself selected.
  [[nodiscard]] bool isSelected() const { return _isSelected; }
  /// Whether the element is in the service's registry.
  [[nodiscard]] bool addedToManager() const { return _addedToManager; }

  /// Top of the screen first (0 when an element or the main camera is missing).
  [[nodiscard]] static int CompareMeY(const GUISelectableElement* a, const GUISelectableElement* b);
  /// Left to right with a tolerance of 0.05 of the viewport, then top first.
  [[nodiscard]] static int CompareMeX(const GUISelectableElement* a, const GUISelectableElement* b);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  bool _isSelected = false;

 private:
  bool _addedToManager = false;
  bool _initialized = false;
};

}  // namespace qor
