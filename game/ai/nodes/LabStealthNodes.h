#pragma once
#include "engine/base/Handle.h"
#include "game/ai/flowchart/AINode.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class LVL_LAB_Stealth_SafeNode;

/// The lab partner's stealth walk: to its first waypoint, then from waypoint to waypoint whenever
/// the way to the next is safe, and at the end it waits for the other hero to go past. Yes while
/// it is doing that; no with no stealth area, or once the other hero has overtaken it at the end.
/// Valix's node; `MG_GORM_STEALTH_NODE` is the same for Gorm.
class MG_VALIX_STEALTH_NODE : public ZFC::YesNo {
 public:
  enum class STEALTH_STATE { REACH_START_NODE = 0, WAIT_FOR_NEXT_NODE = 1, REACH_NEXT_NODE = 2, WAIT_FOR_PLAYER = 3 };
  STEALTH_STATE stealth_state = STEALTH_STATE::REACH_START_NODE;
  engine::Ref<LVL_LAB_Stealth_SafeNode> nextNode;
  void Do() override;

 protected:
  bool _gorm = false;
};

class MG_GORM_STEALTH_NODE : public MG_VALIX_STEALTH_NODE {
 public:
  MG_GORM_STEALTH_NODE() { _gorm = true; }
};

void RegisterLabStealthNodes(engine::TypeRegistry& reg);

}  // namespace qor
