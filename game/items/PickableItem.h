#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class CharacterAttack;

/// An item a fighter carries in a hand (boxes, sticks, pans). So far its states, picking, dropping
/// and throwing; its blows, wear, landing and flashing come with the level objects.
class PickableItem : public engine::Component, public IPickableItem {
 public:
  enum class Type { SMALL_BOX = 0, BIG_BOX = 1, STICK = 2, PAN = 3 };
  enum class STATE { DEFAULT = 0, PICKABLE = 1, PICKED = 2, DROPPING = 3 };

  Type type = Type::SMALL_BOX;
  /// What IsThrowable answers.
  bool canBeThrown = true;
  /// Audio event played when the item, held in a hand, lands a blow.
  std::string sfxHit;

  [[nodiscard]] STATE state() const { return _state; }
  /// The carrier, or none.
  [[nodiscard]] Character* picker() const { return _picker.Get(); }
  /// The carrier's hand that holds the item (none when not carried or the carrier is gone).
  [[nodiscard]] CharacterHand* hand() const { return _picker.Get() ? _hand : nullptr; }
  /// The fighter that dropped or threw the item last, or none.
  [[nodiscard]] Character* dropper() const { return _dropper.Get(); }
  /// True after Throw, until the item is picked again.
  [[nodiscard]] bool thrown() const { return _thrown; }

  /// The item, held in a hand, took part in a blow of `attack` (wear and breaking come with the
  /// level objects; nothing happens yet).
  virtual void ProcessUsedInAttack(CharacterAttack* attack);

  /// Makes the item pickable and registers it with the level's pickables.
  void SetPickable(Character* character = nullptr);

  // IPickableItem
  [[nodiscard]] engine::Vector3 GetPickHandlePosition() const override;
  /// True at rest and when pickable; false while carried or falling.
  [[nodiscard]] bool IsPickable() const override;
  [[nodiscard]] bool IsThrowable() const override { return canBeThrown; }
  /// Only a PICKABLE item accepts: it leaves the pick candidates, goes into `hand` and is PICKED.
  bool TryToPick(Character* picker, CharacterHand* hand) override;
  /// Lets go: the carrier becomes the dropper, the item falls (DROPPING) pushed by twice `force`.
  void Drop(const engine::Vector3& force) override;
  /// A drop with (0.75 x force) lifted by 200, marked as thrown.
  void Throw(const engine::Vector3& force) override;

  static void Register(engine::TypeRegistry& reg);

 private:
  STATE _state = STATE::DEFAULT;
  engine::Ref<Character> _picker;
  engine::Ref<Character> _dropper;
  CharacterHand* _hand = nullptr;  // lives with the carrier's interactions; read only while the carrier lives
  bool _thrown = false;
};

}  // namespace qor
