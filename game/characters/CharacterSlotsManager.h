#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "game/characters/CharacterComponent.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class CharacterSlot;

/// Owns a fighter's standing slots and answers which of them are in front, behind, on top or at
/// the bottom.
class CharacterSlotsManager : public CharacterComponent {
 public:
  /// Binds to the fighter and sets the slots up.
  void Initialize() override;
  /// Every active slot under the manager's object, in hierarchy order, bound to this manager and
  /// initialised.
  void SetupSlots();
  /// The slots (set up on first call); destroyed ones are left out.
  [[nodiscard]] std::vector<CharacterSlot*> GetSlots();
  /// The slots in front of the fighter's facing (x >= 0 counts as right), in slot order. The list
  /// is the manager's own and valid until the next call.
  [[nodiscard]] const std::vector<CharacterSlot*>& GetFrontSlots();
  /// The slots behind the fighter's facing, as GetFrontSlots.
  [[nodiscard]] const std::vector<CharacterSlot*>& GetRearSlots();
  /// The slots of the top group, gathered on the first call.
  [[nodiscard]] const std::vector<CharacterSlot*>& GetTopSlots();
  /// The slots of the bottom group, gathered on the first call.
  [[nodiscard]] const std::vector<CharacterSlot*>& GetBottomSlots();


  static void Register(engine::TypeRegistry& reg);

 protected:
  /// Opens every RANGED slot and every slot in `filteredSlots`; closes (disables and switches off)
  /// all others.
  void ToggleSlots(const std::vector<CharacterSlot*>& filteredSlots);
  /// The opposing fighters within 6 units of the fighter (bosses, ignorable and inactive ones left
  /// out), four fewer when a computer drives it.
  [[nodiscard]] int CountEnemiesAround() const;
  /// The first two attack slots, then every FAR_MELEE one among them, in list order.
  [[nodiscard]] static std::vector<engine::Ref<CharacterSlot>> MainAttacksSlots(
      const std::vector<engine::Ref<CharacterSlot>>& attackSlots);
  /// The living slots of `slots`.
  [[nodiscard]] static std::vector<CharacterSlot*> Live(const std::vector<engine::Ref<CharacterSlot>>& slots);

  // The layout loop of the two heroes' managers.
  /// A random integer in 0..99.
  [[nodiscard]] virtual int DrawPercent();
  /// Builds the single-attack group from `attackSlots` on the first call, logging when there are
  /// fewer than two (`kind` names the manager in the line).
  void BuildMainAttacksOnce(const std::vector<engine::Ref<CharacterSlot>>& attackSlots, const char* kind);
  /// The single-attack group.
  [[nodiscard]] const std::vector<engine::Ref<CharacterSlot>>& mainAttacksSlots() const { return _mainAttacksSlots; }
  /// True once every 2 s of game time.
  [[nodiscard]] bool LayoutDecisionDue();
  /// Opens `slots` (and every ranged slot) and holds the layout: the next decision comes `hold`
  /// seconds after the usual 2 s.
  void ApplyLayout(const std::vector<engine::Ref<CharacterSlot>>& slots, float hold);

 private:
  /// A group gathered once; destroyed slots drop out of the answer.
  struct Group {
    bool built = false;
    std::vector<engine::Ref<CharacterSlot>> refs;
    std::vector<CharacterSlot*> live;
  };
  const std::vector<CharacterSlot*>& GroupSlots(Group& group, bool top);
  void FillFacing(std::vector<CharacterSlot*>& out, bool front);

  std::vector<engine::Ref<CharacterSlot>> _slots;
  std::vector<CharacterSlot*> _frontSlots;
  std::vector<CharacterSlot*> _rearSlots;
  Group _topSlots;
  Group _bottomSlots;
  bool _setUp = false;
  float _updateDelay = 0.0f;
  std::vector<engine::Ref<CharacterSlot>> _mainAttacksSlots;
  bool _mainAttacksBuilt = false;
};

}  // namespace qor
