#pragma once
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// An entry of the pause menu's drop window: the human driving its hero leaves the game and the
/// computer takes the hero over. The last human player is never dropped.
class GUIDropPlayer : public engine::Component {
 public:
  /// The hero whose player leaves: VALIX when set, GORM otherwise.
  bool valix = false;

  /// Makes that hero's player leave when two humans play; otherwise nothing (logged).
  void hDrop();

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
