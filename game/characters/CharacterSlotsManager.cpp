#include "game/characters/CharacterSlotsManager.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/characters/CharacterSlot.h"

namespace qor {

void CharacterSlotsManager::SetupSlots() {
  _slots.clear();
  _setUp = true;
  if (!gameObject()) return;
  for (CharacterSlot* s : gameObject()->GetComponentsInChildren<CharacterSlot>(false)) {
    s->manager = this;
    _slots.emplace_back(s);
  }
}

std::vector<CharacterSlot*> CharacterSlotsManager::GetSlots() {
  if (!_setUp) SetupSlots();
  std::vector<CharacterSlot*> out;
  out.reserve(_slots.size());
  for (const auto& r : _slots)
    if (CharacterSlot* s = r.Get()) out.push_back(s);
  return out;
}

void CharacterSlotsManager::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterSlotsManager>("CharacterSlotsManager").Base<engine::Component>();
}

}  // namespace qor
