/*
 * Holds the tree leaves that steer a fighter: they book a slot near an opponent, walk to it,
 * attack, wait or roll a chance. BT_Node::Exec turns the tree's context into the AI context,
 * through which leaves reach the character and write movement and buttons to inputState. The
 * booking ties them together: a search makes it, and the move, check and attack leaves work from
 * it.
 */
#include "game/ai/behaviourtree/BTGameNodes.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/nav/NavMesh.h"
#include "engine/time/Time.h"
#include "game/ai/nodes/NodeUtils.h"
#include "game/characters/Character.h"
#include "game/core/LevelManager.h"

namespace qor::ZBT {

using R = NODE::RESULT;
using engine::Vector3;

R BT_Node::Exec(BTContext& context) {
  // Wrapped anew on each run, since the same leaf may next be run with another fighter's context.
  aiContext = AIContext::Wrap(&context);
  if (!aiContext) {
    static bool logged = false;
    if (!logged) engine::Log::Error("A behaviour-tree game leaf ran without an AI context: it fails");
    logged = true;
    _currentContext = &context;
    return R::FAILURE;
  }
  return NODE::Exec(context);
}

R SEARCH_NEAREST_SLOT::Search(const CharacterSlot* skip) {
  Character* c = character();
  if (!c) return R::FAILURE;
  // A full booked slot is never traded for another: the search succeeds if its type fits and fails
  // otherwise.
  if (CharacterSlot* s = c->GetBookedSlot(); s && s->IsFull()) {
    aiContext->debugStr += "ABSFULL";
    return s->type == type ? R::SUCCESS : R::FAILURE;
  }
  if (!LevelManager::exists()) return R::FAILURE;
  CharacterSlot* s = LevelManager::instance()->GetNearestOppositeFreeSlot(*c, type, skip);
  if (!s) return R::FAILURE;
  s->Book(c);
  return R::SUCCESS;
}

R SEARCH_NEAREST_SLOT::Do() { return Search(nullptr); }

R SEARCH_RANDOM_SLOT_RANGED::Do() {
  Character* c = character();
  CharacterSlot* current = c ? c->GetBookedSlot() : nullptr;
  // A booked slot that is not yet full is passed over, so the search looks for a different one;
  // the choice is still the nearest.
  return Search(current && !current->IsFull() ? current : nullptr);
}

R IS_ON_SLOT::Do() {
  CharacterSlot* s = nodes::Booked(character());
  return s && s->IsFull() ? R::SUCCESS : R::FAILURE;
}

void WalkToSlot(Character& c, CharacterSlot& slot, InputState& input) {
  const Vector3 me = nodes::Me(c);
  const Vector3 slotPos = slot.transform().position();
  Vector3 waypoint = slotPos;
  engine::NavMeshPath path;
  // A path of one corner has no next point to walk to: the slot itself serves then.
  if (engine::NavMesh::CalculatePath(me, slotPos, engine::NavMesh::AllAreas, path) && path.corners.size() >= 2)
    waypoint = path.corners[1];
  if (Character* owner = slot.owner()) {
    const Vector3 ownerPos = nodes::Me(*owner);
    const float d = engine::Vec::Distance(me, ownerPos);
    // For a slot 3 from its owner, s is 2. A fighter at distance 1 has its waypoint shifted by 3 *
    // (2 - 1) = 3 in z; at 2 or more nothing shifts.
    const float s = engine::Vec::Distance(slotPos, ownerPos) / 1.5f;
    // Already inside the ring of slots: step out in depth first, on our side of the owner.
    if (d < s) waypoint.z += (me.z >= ownerPos.z ? 1.0f : -1.0f) * 3.0f * (s - d);
  }
  input.moveVector = nodes::Normalise(waypoint - me);
}

R MOVE_TO_TARGET::Do() {
  Character* c = character();
  CharacterSlot* slot = nodes::Booked(c);
  if (!slot) return R::FAILURE;
  aiContext->debugStr += "-->" + slot->gameObject()->name;
  // Walking input is written even on the tick that finds the slot full and succeeds.
  WalkToSlot(*c, *slot, aiContext->inputState);
  return slot->IsFull() ? R::SUCCESS : R::RUNNING;
}

R ATTACK_TARGET::Do() {
  Character* c = character();
  Character* owner = nodes::BookedOwner(c);
  if (!owner) return R::FAILURE;
  const Vector3 toOwner = nodes::Me(*owner) - nodes::Me(*c);
  InputState& in = aiContext->inputState;
  // Only a nudge: it turns the fighter toward the target without walking it there.
  in.moveVector = nodes::Normalise(toOwner) * 0.02f;
  in.attack0 = InputState::ButtonState::DOWN;
  // The turn and the button press are already written, so a tick that answers FAILURE still
  // carries them.
  return engine::Vec::Magnitude(toOwner) > MAX_DISTANCE ? R::FAILURE : R::RUNNING;
}

std::shared_ptr<IDLE> IDLE::SetMaxTime(float maxTime) {
  _maxTime = maxTime;
  return std::static_pointer_cast<IDLE>(shared_from_this());
}

R IDLE::Do() {
  float t = _currentContext->Get<float>(this, TIME_VARNAME, 0.0f) + engine::Time::deltaTime();
  R r = R::RUNNING;
  // With a maximum of 1 and ticks of 0.4, the sums 0.4 and 0.8 keep running and 1.2 succeeds. The
  // excess is dropped, and the next wait starts from 0.
  if (t > _maxTime) {
    t = 0.0f;
    r = R::SUCCESS;
  }
  _currentContext->Set<float>(this, TIME_VARNAME, t);
  return r;
}

R PROBABILITY::Do() {
  const float p = paramList.empty() ? 0.0f : paramList[0].number();
  const int r = engine::Random::Range(0, 1000);
  // A chance of 0.25 succeeds for rolls below 250. Without an argument the chance is 0 and the
  // leaf fails.
  return p * 1000.0f > static_cast<float>(r) ? R::SUCCESS : R::FAILURE;
}

}  // namespace qor::ZBT
