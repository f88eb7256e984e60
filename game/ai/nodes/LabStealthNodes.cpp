/*
 * Walks a fighter through the current stealth area's safe nodes, waiting at each until the next is
 * safe, and then holds at the end for the other hero. Progress is kept in stealth_state and
 * nextNode between calls, while the area and the node each hero stands on come from state shared
 * through the level's classes. One Do handles one state, so arriving at a node and setting off
 * again take separate calls.
 */
#include "game/ai/nodes/LabStealthNodes.h"

#include "engine/base/Vector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/core/InputState.h"
#include "game/core/LevelManager.h"
#include "game/levels/lab/LVL_LAB.h"

namespace qor {

namespace {
using engine::Vector3;
using State = MG_VALIX_STEALTH_NODE::STEALTH_STATE;
}  // namespace

void MG_VALIX_STEALTH_NODE::Do() {
  // Without an area the answer is no, but stealth_state is kept, so the walk resumes in the state
  // it had.
  LVL_LAB_Stealth_TriggerArea* area = LVL_LAB_Stealth_TriggerArea::currentStealthTriggerArea.Get();
  Character* me = character();
  if (!area || !me) {
    _result = false;
    return;
  }
  _result = true;
  LVL_LAB_Stealth_SafeNode* on =
      (_gorm ? LVL_LAB_Stealth_SafeNode::GormOnSafeNode : LVL_LAB_Stealth_SafeNode::ValixOnSafeNode).Get();
  // A null node writes no input at all. Closer than 1e-5 the direction is zero, which avoids
  // dividing by a vanishing length. Running is switched off for the whole walk.
  auto walkTo = [&](LVL_LAB_Stealth_SafeNode* node) {
    if (!node) return;
    Vector3 d = node->transform().position() - me->transform().position();
    const float len = engine::Vec::Magnitude(d);
    d = len < 1e-5f ? Vector3(0.0f) : d / len;
    input().moveVector = d;
    input().lookVector = d;
    input().run = InputState::ButtonState::OFF;
  };
  switch (stealth_state) {
    case State::REACH_START_NODE: {
      LVL_LAB_Stealth_SafeNode* start = (_gorm ? area->GormStartNode : area->ValixStartNode).Get();
      if (on != start) walkTo(start);
      else stealth_state = State::WAIT_FOR_NEXT_NODE;
      break;
    }
    case State::WAIT_FOR_NEXT_NODE: {
      LVL_LAB_Stealth_SafeNode* next = _gorm ? area->GormNextNode() : area->ValixNextNode();
      if (next && next->IsSafe(me)) {
        // The target is remembered, so the walk keeps to the node that was found safe; safety is
        // not tested again on the way.
        nextNode = next;
        stealth_state = State::REACH_NEXT_NODE;
      }
      break;
    }
    case State::REACH_NEXT_NODE:
      if (on != nextNode.Get()) {
        walkTo(nextNode.Get());
      } else {
        LVL_LAB_Stealth_SafeNode* after = _gorm ? area->GormNextNode() : area->ValixNextNode();
        stealth_state = after ? State::WAIT_FOR_NEXT_NODE : State::WAIT_FOR_PLAYER;
      }
      break;
    case State::WAIT_FOR_PLAYER: {
      LevelManager* hub = LevelManager::exists() ? LevelManager::instance() : nullptr;
      Character* other = hub ? (_gorm ? hub->valix.Get() : hub->gorm.Get()) : nullptr;
      // This state is not left again within Do, so the answer follows the positions: at x = 12 it
      // is no while the other hero is at 12.5, and yes again if that hero drops back to 11.
      if (other && other->transform().position().x > me->transform().position().x) _result = false;
      break;
    }
  }
}

void RegisterLabStealthNodes(engine::TypeRegistry& reg) {
  reg.Class<MG_VALIX_STEALTH_NODE>("MG_VALIX_STEALTH_NODE").Base<ZFC::YesNo>();
  reg.Class<MG_GORM_STEALTH_NODE>("MG_GORM_STEALTH_NODE").Base<MG_VALIX_STEALTH_NODE>();
}

}  // namespace qor
