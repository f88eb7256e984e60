#pragma once
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
class CharacterSlotsManager;
class ISlotItem;

/// A standing place around a fighter that one booker at a time may take. So far booking and the
/// state the level hub reads; the navigation-mesh test comes with the fighters.
class CharacterSlot : public engine::Component {
 public:
  enum class Type { MELEE = 0, RANGED = 1, FAR_MELEE = 2 };
  enum class State { FREE = 0, BOOKED = 1, FULL = 2, OFF = 3 };

  engine::Ref<CharacterSlotsManager> manager;
  Type type = Type::MELEE;

  [[nodiscard]] State state() const { return _state; }
  /// Sets the state directly (the slot's own steps and tests use it).
  void SetState(State s) { _state = s; }
  /// Takes the slot for `item`; false when someone else has it or it is off.
  bool Book(ISlotItem* item);
  /// Frees the slot.
  void UnBook();
  /// The booker, or none.
  [[nodiscard]] ISlotItem* GetItem() const;
  /// The booker is that very object.
  [[nodiscard]] bool HasItem(const ISlotItem* anItem) const { return anItem && GetItem() == anItem; }
  [[nodiscard]] bool IsFull() const { return _state == State::FULL; }
  /// The fighter whose slot this is (the manager's fighter), or none.
  [[nodiscard]] Character* owner() const;

  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  State _state = State::FREE;
  ISlotItem* _item = nullptr;
  engine::Ref<engine::Component> _itemRef;  // the booker's liveness when it is a component
  bool _itemIsComponent = false;
};

}  // namespace qor
