#pragma once
#include <memory>
#include <string>

#include "game/ai/AI.h"
#include "game/ai/behaviourtree/BT.h"
#include "game/ai/behaviourtree/BTGameNodes.h"
#include "game/ai/flowchart/AINode.h"
#include "game/ai/nodes/SlotNodes.h"
#include "game/ai/nodes/SmallNodes.h"

namespace qor {

/// An AI that drives a fighter with a behaviour tree. The tree is built once, by `Init`, and is
/// the same for every tick; the run state lives in the fighter's context.
class BT_AI : public IAI, public ZBT::BTFactories {
 public:
  std::unique_ptr<ZBT::BT> bt;

  BT_AI() = default;
  /// A subclass builds its tree here and hands the root to TREE; the base builds none.
  virtual void Init() {}
  InputState& Exec(AIContext& context) override;
  [[nodiscard]] std::string ToString() const override { return "BT_AI"; }

 protected:
  void TREE(std::shared_ptr<ZBT::ROOT> root) { bt = std::make_unique<ZBT::BT>(std::move(root)); }

 private:
  // Built at the first tick rather than in the constructor: a base constructor cannot reach the
  // subclass's Init.
  bool _initDone = false;
};

/// The sample enemy as a tree: book a melee slot, walk there, attack.
class EnemyAIExample_BT : public BT_AI {
 public:
  void Init() override;
  [[nodiscard]] std::string ToString() const override { return "EnemyAIExample_BT"; }
};

/// The sample enemy as a flow chart assembled in code.
class EnemyAIExample_FC : public IAI {
 public:
  EnemyAIExample_FC();
  EnemyAIExample_FC(const EnemyAIExample_FC&) = delete;
  EnemyAIExample_FC& operator=(const EnemyAIExample_FC&) = delete;
  InputState& Exec(AIContext& context) override;
  [[nodiscard]] std::string ToString() const override { return "EnemyAIExample_FC"; }

  ZFC::Task root;
  SEARCH_SLOT search_slot_melee;
  _HAVE_I_BOOKED_A_SLOT haveIaBookedMeleSlot;
  MOVETO_BOOKED_SLOT move_to_meleeSlot;
  _HAVE_I_REACHED_BOOKED_SLOT haveIreachedMeleeSlot;
  ATTACK_BOOKED_SLOT attackMelee;
  _IS_BOOKED_SLOT_OUT_OF_RANGE attackOutOfRange;
  SEARCH_SLOT search_slot_ranged;
  _HAVE_I_BOOKED_A_SLOT haveIaBookedRangedSlot;
  MOVETO_BOOKED_SLOT move_to_rangedSlot;
  _HAVE_I_REACHED_BOOKED_SLOT haveIreachedRangedSlot;
  IDLE_ON_SLOT idle;
  _IS_IDLE_TIME_ENDED isIdleTimeEnded;
  SEARCH_RANDOM_SLOT search_slot_random;
  _HAVE_I_BOOKED_A_SLOT haveIBookedANewRandomSlotMelee;
  _HAVE_I_BOOKED_A_SLOT haveIBookedANewRandomSlotRanged;
  MOVETO_BOOKED_SLOT move_to_randomSlot;

 private:
  // The restarts the links end in: the next frame starts at the node named.
  ZFC::RESTART _restartSearchMelee{&search_slot_melee};
  ZFC::RESTART _restartAttackMelee{&attackMelee};
  ZFC::RESTART _restartIdle{&idle};
  ZFC::RESTART _restartMoveRandom{&move_to_randomSlot};
  ZFC::RESTART _restartSearchRandom{&search_slot_random};
};

/// The sample enemy as a hand-written state machine; its state is its own, so one instance serves
/// one fighter.
class EnemyAIExample_FSM : public IAI {
 public:
  enum class STATE { SEARCH_MELEE_SLOTS = 0, SEARCH_RANGED_SLOTS = 1, MOVE_TO_SLOT = 2, ATTACK = 3, IDLE = 4 };
  STATE state = STATE::SEARCH_MELEE_SLOTS;
  InputState& Exec(AIContext& context) override;
  [[nodiscard]] std::string ToString() const override { return "EnemyAIExample_FSM"; }

 private:
  /// Keeps the booked slot, else books the nearest free one of the type; the slot, or none.
  static CharacterSlot* KeepOrBook(Character& c, CharacterSlot::Type type);
};

}  // namespace qor
