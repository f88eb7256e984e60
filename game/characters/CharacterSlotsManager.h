#pragma once
#include <vector>

#include "game/characters/CharacterComponent.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class CharacterSlot;

/// Owns a fighter's standing slots. So far only the list the level hub walks; the front, rear,
/// top and bottom groups come with the fighters.
class CharacterSlotsManager : public CharacterComponent {
 public:
  /// Every active slot under the manager's object, in hierarchy order, each bound to this manager.
  void SetupSlots();
  /// The slots (set up on first call when empty); destroyed ones are left out.
  [[nodiscard]] std::vector<CharacterSlot*> GetSlots();

  void Start() override { SetupSlots(); }

  static void Register(engine::TypeRegistry& reg);

 private:
  std::vector<engine::Ref<CharacterSlot>> _slots;
  bool _setUp = false;
};

}  // namespace qor
