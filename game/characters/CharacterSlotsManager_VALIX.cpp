/*
 * Runs the same decision loop as the first hero's manager, but with its own groups and with
 * thresholds that reach up to eight enemies. Exec compares each choice with the last applied
 * layout and touches the slots only on a change.
 */
#include "game/characters/CharacterSlotsManager_VALIX.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/characters/CharacterSlot.h"

namespace qor {

namespace {
constexpr float kHoldAfterChange = 2.0f;  // a new layout stands 4 s
}  // namespace

// The branches go from many enemies to few, so each one relies on the larger counts having
// returned already. Nine enemies around a computer-driven hero count as 5: a draw of 89 gives few
// attacks, 95 gives single attacks.
CharacterSlotsManager_VALIX::STATE CharacterSlotsManager_VALIX::ChooseLayout(int enemies, int draw) {
  if (enemies >= 8) return draw >= 20 ? STATE::PREFER_RANGED : STATE::PREFER_MELEE;
  if (enemies == 7) return draw <= 69 ? STATE::PREFER_MELEE : STATE::PREFER_FEW_ATTACKS;
  // The draw plays no part at exactly six.
  if (enemies == 6) return STATE::PREFER_FEW_ATTACKS;
  if (enemies >= 4) return draw <= 89 ? STATE::PREFER_FEW_ATTACKS : STATE::PREFER_SINGLE_ATTACKS;
  return draw >= 70 ? STATE::PREFER_FEW_ATTACKS : STATE::PREFER_SINGLE_ATTACKS;
}

const std::vector<engine::Ref<CharacterSlot>>& CharacterSlotsManager_VALIX::SlotsOf(STATE layout) const {
  switch (layout) {
    case STATE::PREFER_FEW_ATTACKS: return _attackSlots;
    // ToggleSlots opens slots of type RANGED under every layout, so the group chosen here decides
    // which slots of the other types stay open beside them.
    case STATE::PREFER_RANGED: return _rangedSlots;
    case STATE::PREFER_MELEE: return _meleeSlots;
    case STATE::PREFER_SINGLE_ATTACKS: break;
  }
  return mainAttacksSlots();
}

void CharacterSlotsManager_VALIX::Exec() {
  BuildMainAttacksOnce(_attackSlots, "CharacterSlotsManager_VALIX");
  if (!LayoutDecisionDue()) return;
  state = ChooseLayout(CountEnemiesAround(), DrawPercent());
  if (state == _lastState) return;
  ApplyLayout(SlotsOf(state), kHoldAfterChange);
  // Recorded only after the layout is applied, so _lastState names the group opened last even if
  // the public state field is changed elsewhere.
  _lastState = state;
}

void CharacterSlotsManager_VALIX::Register(engine::TypeRegistry& reg) {
  reg.Enum<STATE>("CharacterSlotsManager_VALIX.STATE", {{"PREFER_SINGLE_ATTACKS", STATE::PREFER_SINGLE_ATTACKS},
                                                        {"PREFER_FEW_ATTACKS", STATE::PREFER_FEW_ATTACKS},
                                                        {"PREFER_MELEE", STATE::PREFER_MELEE},
                                                        {"PREFER_RANGED", STATE::PREFER_RANGED}});
  reg.Class<CharacterSlotsManager_VALIX>("CharacterSlotsManager_VALIX")
      .Base<CharacterSlotsManager>()
      .Field("state", &CharacterSlotsManager_VALIX::state)
      .Field("_attackSlots", &CharacterSlotsManager_VALIX::_attackSlots)
      .Field("_rangedSlots", &CharacterSlotsManager_VALIX::_rangedSlots)
      .Field("_meleeSlots", &CharacterSlotsManager_VALIX::_meleeSlots);
}

}  // namespace qor
