#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Object;
}  // namespace engine

namespace qor {

/// The heads-up display's root: the sliding bar group (with the hero panels) and its visibility; the
/// player markers and the combo counter come later.
class HUDManager : public engine::Component {
 public:
  /// The scene's HUD root, set when it is made; none in a scene without a HUD.
  static inline engine::Ref<HUDManager> instance;

  /// The group that slides in and out.
  engine::Ref<engine::Object> bars;
  /// True at creation and after Show, false after Hide.
  bool IsVisible = true;

  /// Slides the bars in (local y 0) over half a second.
  void Show();
  /// Slides the bars out (local y 300) over half a second.
  void Hide();

  void Awake() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
