#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Menu navigation. So far which players' input the menus take; the navigation itself comes with the
/// menu service.
class GUIManager {
 public:
  /// -1: every player; otherwise the one player id; -2: no menu input.
  static inline int menuInputPlayer = -2;
  static void EnableMenuInputs(int playerId) { menuInputPlayer = playerId; }
  static void EnableMenuInputs() { menuInputPlayer = -1; }
  static void DisableMenuInputs() { menuInputPlayer = -2; }
};

/// A menu window. So far: opened and closed by activating its object.
class GUIContainer : public engine::Component {
 public:
  void Open() { gameObject()->SetActive(true); }
  void Close() { gameObject()->SetActive(false); }
};

}  // namespace qor
