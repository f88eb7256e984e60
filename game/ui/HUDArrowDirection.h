#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Transform;
}  // namespace engine

namespace qor {

/// The single pointing hand that shows where to go. So far what the level logic drives: direction,
/// target, show and hide; its drawing comes with the HUD.
class HUDArrowDirection : public engine::Component {
 public:
  enum class DIRECTION { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
  DIRECTION direction = DIRECTION::RIGHT;
  engine::Ref<engine::Object> target;

  void Show(bool withSound) {
    shown_ = true;
    (void)withSound;
  }
  void Hide() { shown_ = false; }
  [[nodiscard]] bool IsVisible() const { return shown_; }
  void SetTarget(engine::Transform* t);

  static void Register(engine::TypeRegistry& reg);

 private:
  bool shown_ = false;
};

}  // namespace qor
