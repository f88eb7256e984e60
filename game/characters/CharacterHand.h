#pragma once
#include "game/core/TrackedPtr.h"
#include "game/items/ItemInterfaces.h"

namespace qor {

/// One hand of a fighter: an id and the item it holds. Owned by the fighter's interactions, which
/// keep each hand at a fixed address for the fighter's life (items keep a pointer to their hand).
class CharacterHand {
 public:
  /// A hand with `id` (CharacterInteractions::HANDS value) holding nothing.
  explicit CharacterHand(int id = 0) : _id(id) {}

  /// The hand's id.
  [[nodiscard]] int id() const { return _id; }
  /// The held item, or none (also once the item's object is gone).
  [[nodiscard]] IPickableItem* item() const { return _item.Get(); }
  /// Holds no (living) item.
  [[nodiscard]] bool isFree() const { return item() == nullptr; }
  /// Holds `anItem`.
  void AddItem(IPickableItem* anItem) { _item = TrackedPtr<IPickableItem>(anItem); }
  /// Holds nothing.
  void RemoveItem() { _item = TrackedPtr<IPickableItem>(); }

 private:
  int _id = 0;
  TrackedPtr<IPickableItem> _item;
};

}  // namespace qor
