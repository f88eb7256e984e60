#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class TextMesh;
}  // namespace engine

namespace qor {

/// The on-screen hint of the button a player presses for a skill: for now the key's label among its
/// children, shown, hidden and pressed.
class HUDPlayerSkillButton : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> label;
  int playerId = -1;
  std::string action;
  bool pressed = false;

  /// Binds the hint to `player`'s `actionName` and switches its icon children on.
  void Show(int player, const std::string& actionName);
  /// Switches the hint's own object off.
  void Hide();
  void SetPressed();
  void SetReleased();

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
