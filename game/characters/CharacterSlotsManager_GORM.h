#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "game/characters/CharacterSlotsManager.h"

namespace qor {

/// The first hero's slots: every 2 s the number of enemies around him and a random draw choose
/// which group of his slots is open (single attacks, attacks, blocking or his automatic punch).
class CharacterSlotsManager_GORM : public CharacterSlotsManager {
 public:
  enum class STATE { PREFER_SINGLE_ATTACKS = 0, PREFER_ATTACKS = 1, PREFER_BLOCK = 2, PREFER_AUTOFIST = 3 };

  /// The layout chosen last.
  STATE state = STATE::PREFER_SINGLE_ATTACKS;
  /// The hero's attack slots (at least two), blocking slots and automatic-punch slots (scene data).
  std::vector<engine::Ref<CharacterSlot>> _attackSlots;
  std::vector<engine::Ref<CharacterSlot>> _blockSlots;
  std::vector<engine::Ref<CharacterSlot>> _autofistSlots;

  /// The layout for `enemies` fighters around and a draw `draw` in 0..99.
  [[nodiscard]] static STATE ChooseLayout(int enemies, int draw);
  /// Re-decides the layout every 2 s; a change holds for 4 s (3 s for the automatic punch).
  void Exec() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] const std::vector<engine::Ref<CharacterSlot>>& SlotsOf(STATE layout) const;

  STATE _lastState = STATE::PREFER_SINGLE_ATTACKS;
};

}  // namespace qor
