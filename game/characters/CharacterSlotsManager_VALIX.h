#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "game/characters/CharacterSlotsManager.h"

namespace qor {

/// The second hero's slots: every 2 s the number of enemies around him and a random draw choose
/// which group of his slots is open (single attacks, few attacks, melee or ranged attackers).
class CharacterSlotsManager_VALIX : public CharacterSlotsManager {
 public:
  enum class STATE { PREFER_SINGLE_ATTACKS = 0, PREFER_FEW_ATTACKS = 1, PREFER_MELEE = 2, PREFER_RANGED = 3 };

  /// The layout chosen last.
  STATE state = STATE::PREFER_SINGLE_ATTACKS;
  /// The hero's attack slots (at least two), ranged slots and melee slots (scene data).
  std::vector<engine::Ref<CharacterSlot>> _attackSlots;
  std::vector<engine::Ref<CharacterSlot>> _rangedSlots;
  std::vector<engine::Ref<CharacterSlot>> _meleeSlots;

  /// The layout for `enemies` fighters around and a draw `draw` in 0..99.
  [[nodiscard]] static STATE ChooseLayout(int enemies, int draw);
  /// Re-decides the layout every 2 s; a change holds for 4 s.
  void Exec() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] const std::vector<engine::Ref<CharacterSlot>>& SlotsOf(STATE layout) const;

  STATE _lastState = STATE::PREFER_SINGLE_ATTACKS;
};

}  // namespace qor
