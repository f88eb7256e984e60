#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "game/core/TrackedPtr.h"
#include "game/items/ItemInterfaces.h"

namespace qor {

class Character;

/// Which pickable items each fighter could pick up now, and who could pick each item. Both sides
/// always hold the same pairs; entries of destroyed fighters or items are dropped. Every query
/// returns a new list, so a caller may keep iterating while others change the registry.
class PickablesManager {
 public:
  /// Pairs `picker` with `item` (each side once).
  void AddCandidateBind(Character* picker, IPickableItem* item);
  /// Unpairs them.
  void RemoveCandidateBind(Character* picker, IPickableItem* item);
  /// Removes `item` from every fighter's list and empties its own list (the entry stays).
  void ClearPickableItem(IPickableItem* item);
  /// Removes `character` from every item's list and empties its own list.
  void ClearCharacter(Character* character);
  /// The fighter has at least one item in reach.
  [[nodiscard]] bool HaveCharacterSomePickableItemsAround(Character* character);
  /// The item that came into the fighter's reach first, or none.
  [[nodiscard]] IPickableItem* GetFirstPickableItemFromCharacter(Character* character);
  /// The fighters that could pick `item` (empty when it has no entry).
  [[nodiscard]] std::vector<Character*> GetCharactersThatCanPickMe(IPickableItem* item);

  /// Adds to the items that may be picked now (no duplicates).
  void AddToPickables(IPickableItem* item);
  void RemoveFromPickables(IPickableItem* item);
  /// The items that may be picked now.
  [[nodiscard]] std::vector<IPickableItem*> GetAllPickables();

 private:
  struct CharacterEntry {
    engine::Ref<Character> character;
    std::vector<TrackedPtr<IPickableItem>> items;
  };
  struct ItemEntry {
    TrackedPtr<IPickableItem> item;
    std::vector<engine::Ref<Character>> characters;
  };
  void Prune();
  CharacterEntry* Find(const Character* c);
  ItemEntry* Find(const IPickableItem* i);
  CharacterEntry& Ensure(Character* c);
  ItemEntry& Ensure(IPickableItem* i);

  std::vector<TrackedPtr<IPickableItem>> _pickables;
  std::vector<CharacterEntry> _candidateCharacterToPickableBinds;
  std::vector<ItemEntry> _candidatePickableToCharacterBinds;
};

}  // namespace qor
