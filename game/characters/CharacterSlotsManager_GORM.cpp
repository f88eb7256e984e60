/*
 * Picks one of four slot groups from the enemy count and a random draw, and opens it through the
 * base class. Exec runs the sequence: build the single-attack group once, wait for the decision
 * timer, choose, and apply only a layout that differs from the last one applied.
 */
#include "game/characters/CharacterSlotsManager_GORM.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/characters/CharacterSlot.h"

namespace qor {

namespace {
constexpr float kHoldAfterChange = 2.0f;  // a new layout stands 4 s
constexpr float kHoldAfterAutofist = 1.0f;  // the automatic punch stands 3 s
}  // namespace

// Draws run from 0 to 99, so a bound of 70 means 30 chances in 100. Eight enemies around a
// computer-driven hero count as 4: a draw of 20 gives single attacks, 21 gives blocking.
CharacterSlotsManager_GORM::STATE CharacterSlotsManager_GORM::ChooseLayout(int enemies, int draw) {
  if (enemies >= 4) return draw <= 20 ? STATE::PREFER_SINGLE_ATTACKS : STATE::PREFER_BLOCK;
  if (enemies == 3) return draw >= 70 ? STATE::PREFER_ATTACKS : STATE::PREFER_SINGLE_ATTACKS;
  if (enemies == 2) return draw >= 90 ? STATE::PREFER_AUTOFIST : STATE::PREFER_SINGLE_ATTACKS;
  return draw >= 70 ? STATE::PREFER_ATTACKS : STATE::PREFER_SINGLE_ATTACKS;
}

const std::vector<engine::Ref<CharacterSlot>>& CharacterSlotsManager_GORM::SlotsOf(STATE layout) const {
  switch (layout) {
    case STATE::PREFER_ATTACKS: return _attackSlots;
    case STATE::PREFER_BLOCK: return _blockSlots;
    case STATE::PREFER_AUTOFIST: return _autofistSlots;
    case STATE::PREFER_SINGLE_ATTACKS: break;
  }
  // Single attacks use the group the base class derived from _attackSlots, not a list of their
  // own.
  return mainAttacksSlots();
}

void CharacterSlotsManager_GORM::Exec() {
  BuildMainAttacksOnce(_attackSlots, "CharacterSlotsManager_GORM");
  if (!LayoutDecisionDue()) return;
  state = ChooseLayout(CountEnemiesAround(), DrawPercent());
  // An unchanged choice leaves slots and bookings alone, and the next decision follows after the
  // plain two seconds, since no hold is set.
  if (state == _lastState) return;
  ApplyLayout(SlotsOf(state), state == STATE::PREFER_AUTOFIST ? kHoldAfterAutofist : kHoldAfterChange);
  _lastState = state;
}

void CharacterSlotsManager_GORM::Register(engine::TypeRegistry& reg) {
  reg.Enum<STATE>("CharacterSlotsManager_GORM.STATE", {{"PREFER_SINGLE_ATTACKS", STATE::PREFER_SINGLE_ATTACKS},
                                                       {"PREFER_ATTACKS", STATE::PREFER_ATTACKS},
                                                       {"PREFER_BLOCK", STATE::PREFER_BLOCK},
                                                       {"PREFER_AUTOFIST", STATE::PREFER_AUTOFIST}});
  reg.Class<CharacterSlotsManager_GORM>("CharacterSlotsManager_GORM")
      .Base<CharacterSlotsManager>()
      .Field("state", &CharacterSlotsManager_GORM::state)
      .Field("_attackSlots", &CharacterSlotsManager_GORM::_attackSlots)
      .Field("_blockSlots", &CharacterSlotsManager_GORM::_blockSlots)
      .Field("_autofistSlots", &CharacterSlotsManager_GORM::_autofistSlots);
}

}  // namespace qor
