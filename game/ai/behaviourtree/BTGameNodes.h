#pragma once
#include <limits>

#include "game/ai/AI.h"
#include "game/ai/behaviourtree/BT.h"
#include "game/characters/CharacterSlot.h"

namespace qor {
class Character;
}

namespace qor::ZBT {

/// A leaf that drives a fighter through its AI context.
class BT_Node : public NODE {
 public:
  /// The context of the current execution, when it is an AI context.
  AIContext* aiContext = nullptr;
  /// Refuses (FAILURE, logged once) a context that is not an AI context.
  RESULT Exec(BTContext& context) override;
  [[nodiscard]] Character* character() const { return aiContext ? aiContext->character() : nullptr; }
};

/// Keeps a FULL booked slot (SUCCESS when of its type), else books the nearest free opposing slot.
class SEARCH_NEAREST_SLOT : public BT_Node {
 public:
  CharacterSlot::Type type = CharacterSlot::Type::MELEE;
  RESULT Do() override;

 protected:
  /// The same with a slot not to book again.
  RESULT Search(const CharacterSlot* skip);
};
class SEARCH_NEAREST_SLOT_MELEE : public SEARCH_NEAREST_SLOT {
 public:
  void Begin() override { type = CharacterSlot::Type::MELEE; }
};
class SEARCH_NEAREST_SLOT_RANGED : public SEARCH_NEAREST_SLOT {
 public:
  void Begin() override { type = CharacterSlot::Type::RANGED; }
};
/// Books another free slot than the one the fighter walks to.
class SEARCH_RANDOM_SLOT_RANGED : public SEARCH_NEAREST_SLOT {
 public:
  SEARCH_RANDOM_SLOT_RANGED() { type = CharacterSlot::Type::RANGED; }
  RESULT Do() override;
};
class IS_ON_SLOT : public BT_Node {
 public:
  RESULT Do() override;
};
/// Walks to the booked slot; SUCCESS once the fighter stands on it, else RUNNING.
class MOVE_TO_TARGET : public BT_Node {
 public:
  RESULT Do() override;
};
/// Turns to the booked slot's owner and attacks; FAILURE once it is farther than 2 units.
class ATTACK_TARGET : public BT_Node {
 public:
  static constexpr float MAX_DISTANCE = 2.0f;
  RESULT Do() override;
};
/// RUNNING until its time has passed, then SUCCESS (and the count starts again). The time counted
/// lives in the context, so fighters sharing the tree each wait their own time.
class IDLE : public BT_Node {
 public:
  static constexpr const char* TIME_VARNAME = "IDLE_TIME";
  std::shared_ptr<IDLE> SetMaxTime(float maxTime);
  RESULT Do() override;
  [[nodiscard]] float maxTime() const { return _maxTime; }

 private:
  float _maxTime = std::numeric_limits<float>::max();
};
/// SUCCESS with the probability `paramList[0]` (0 to 1).
class PROBABILITY : public BT_Node {
 public:
  RESULT Do() override;
};

/// Walks `c` toward `slot` as MOVE_TO_TARGET does: along the path, stepping out in depth first when
/// already inside the owner's ring of slots.
void WalkToSlot(Character& c, CharacterSlot& slot, InputState& input);

}  // namespace qor::ZBT
