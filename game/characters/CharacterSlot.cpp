#include "game/characters/CharacterSlot.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/core/IGameElement.h"

namespace qor {

bool CharacterSlot::Book(ISlotItem* item) {
  if (!item || _state == State::OFF) return false;
  if (_item && _item != item && _state != State::FREE) return false;
  _item = item;
  _itemRef = dynamic_cast<engine::Component*>(item);
  _itemIsComponent = _itemRef.Get() != nullptr;
  _state = State::BOOKED;
  item->AddBooking(this);
  return true;
}

void CharacterSlot::UnBook() {
  if (ISlotItem* booker = GetItem()) booker->RemoveBooking(this);
  _item = nullptr;
  _itemRef.Reset();
  if (_state != State::OFF) _state = State::FREE;
}

ISlotItem* CharacterSlot::GetItem() const {
  if (!_item) return nullptr;
  if (_itemIsComponent && !_itemRef.Get()) return nullptr;  // the booker was destroyed
  return _item;
}

Character* CharacterSlot::owner() const {
  CharacterSlotsManager* m = manager.Get();
  return m ? m->character() : nullptr;
}

void CharacterSlot::OnDestroy() {
  if (ISlotItem* booker = GetItem()) booker->RemoveBooking(this);
  _item = nullptr;
}

void CharacterSlot::Register(engine::TypeRegistry& reg) {
  reg.Enum<Type>("CharacterSlot.Type", {{"MELEE", Type::MELEE}, {"RANGED", Type::RANGED}, {"FAR_MELEE", Type::FAR_MELEE}});
  reg.Class<CharacterSlot>("CharacterSlot").Base<engine::Component>().Field("type", &CharacterSlot::type);
}

}  // namespace qor
