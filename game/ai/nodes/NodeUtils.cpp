/*
 * Small shared queries on a fighter's position, booked slot and current state, plus a warning that
 * is logged once. The state tests answer false for a fighter without a state machine, so callers
 * need no check of their own.
 */
#include "game/ai/nodes/NodeUtils.h"

#include <set>

#include "engine/base/Log.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_STUNNED.h"

namespace qor::nodes {

engine::Vector3 Me(const Character& c) { return c.transform().position(); }

CharacterSlot* Booked(const Character* c) { return c ? c->GetBookedSlot() : nullptr; }

Character* BookedOwner(const Character* c) {
  CharacterSlot* s = Booked(c);
  return s ? s->owner() : nullptr;
}

bool IsDead(const Character& c) {
  CharacterStateMachine* sm = c.stateMachine();
  return sm && sm->IsState<CharacterState_DEAD>();
}

bool IsStunned(const Character& c) {
  CharacterStateMachine* sm = c.stateMachine();
  return sm && sm->IsState<CharacterState_STUNNED>();
}

bool IsAttacking0(const Character& c) {
  CharacterStateMachine* sm = c.stateMachine();
  return sm && sm->IsState<CharacterState_ATTACK0>();
}

void LogOnce(const std::string& key, const std::string& text) {
  static std::set<std::string> logged;
  // insert reports true only for a key not seen before, so a repeated key stays silent even when
  // its text differs.
  if (logged.insert(key).second) engine::Log::Warning(text);
}

}  // namespace qor::nodes
