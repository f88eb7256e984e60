#pragma once
#include "game/ai/flowchart/AINode.h"
#include "game/characters/CharacterSlot.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Keeps a FULL slot of its type around a target that still fights, else books the nearest free
/// opposing slot of that type.
class SEARCH_SLOT : public ZFC::Task {
 public:
  CharacterSlot::Type _type = CharacterSlot::Type::MELEE;
  SEARCH_SLOT* SetType(CharacterSlot::Type t) {
    _type = t;
    return this;
  }
  void Do() override;
};
class SEARCH_SLOT_MELEE : public SEARCH_SLOT {
 public:
  void Do() override;
};
class SEARCH_SLOT_FAR_MELEE : public SEARCH_SLOT {
 public:
  void Do() override;
};
class SEARCH_SLOT_RANGED : public SEARCH_SLOT {
 public:
  void Do() override;
};
/// Moves the booking to the nearest other free RANGED slot.
class SEARCH_RANDOM_SLOT : public ZFC::Task {
 public:
  void Do() override;
};
/// Walks to the booked slot facing its owner, wandering and pausing on the way, around the owner.
class MOVETO_BOOKED_SLOT : public ZFC::Task {
 public:
  bool makeRandomPauses = false;
  bool makeRandomMovements = true;
  float runDistance = 6.0f;
  float _time = 0.0f;
  float _timeSpeed = 1.0f;
  void Initialize() override;
  void Do() override;
};
/// Walks toward the booked slot's owner.
class MOVETO_BOOKED_SLOT_CHARACTER : public ZFC::Task {
 public:
  void Do() override;
};
/// Backs away from the booked slot's owner, facing it.
class MOVEAWAY_FROM_BOOKED_SLOT_CHARACTER : public ZFC::Task {
 public:
  void Do() override;
};

void RegisterSlotNodes(engine::TypeRegistry& reg);

}  // namespace qor
