/*
 * Turns a fighter's slot booking into movement. The search nodes pick a slot around an opposing
 * character and book it on the fighter; the move nodes read that booking back each time they run
 * and write the move and look vectors of the fighter's input. The booking is what links the two
 * halves, so a move node leaves the input alone until a search has succeeded. Charts create the
 * nodes through the names registered at the end.
 */
#include "game/ai/nodes/SlotNodes.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/ai/nodes/NodeUtils.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelManager.h"
#include "game/core/Utils.h"

namespace qor {

using engine::Vector3;
using nodes::Me;
using nodes::Normalise;

// A booking is kept only while the fighter fills the slot, the type matches and the owner is
// neither dead, stunned nor marked TO_AVOID. If one of these fails the search runs again, so a
// fighter still walking to its slot can be given a nearer one.
void SEARCH_SLOT::Do() {
  Character* c = character();
  if (!c) return;
  if (CharacterSlot* s = c->GetBookedSlot(); s && s->IsFull() && s->type == _type) {
    Character* owner = s->owner();
    const bool fights =
        owner && !nodes::IsDead(*owner) && !nodes::IsStunned(*owner) &&
        !(owner->stats() && owner->stats()->targetTypeForOtherAIs == CharacterStats::TARGET_TYPE::TO_AVOID);
    if (fights) return;
  }
  if (c->IsIgnorable() || !LevelManager::exists()) return;
  CharacterSlot* s = LevelManager::instance()->GetNearestOppositeFreeSlot(*c, _type, nullptr);
  // With no free slot the earlier booking stays as it was.
  if (!s) return;
  // A fighter on its way keeps re-choosing; only a change of slot is worth a line.
  if (s != c->GetBookedSlot()) {
    Character* owner = s->owner();
    engine::Log::Infof("AI: {} books slot {} of {}", c->name(), s->name(), owner ? owner->name() : "nobody");
  }
  s->Book(c);
}

// The type is written on each run, so a value given through SetType does not last in the typed
// variants.
void SEARCH_SLOT_MELEE::Do() {
  _type = CharacterSlot::Type::MELEE;
  SEARCH_SLOT::Do();
}
void SEARCH_SLOT_FAR_MELEE::Do() {
  _type = CharacterSlot::Type::FAR_MELEE;
  SEARCH_SLOT::Do();
}
void SEARCH_SLOT_RANGED::Do() {
  _type = CharacterSlot::Type::RANGED;
  SEARCH_SLOT::Do();
}

void SEARCH_RANDOM_SLOT::Do() {
  Character* c = character();
  if (!c || !LevelManager::exists()) return;
  // The present booking is passed as the slot to leave out, which makes the fighter change place.
  if (CharacterSlot* s =
          LevelManager::instance()->GetNearestOppositeFreeSlot(*c, CharacterSlot::Type::RANGED, c->GetBookedSlot()))
    s->Book(c);
}

// A random phase and rate for each node keep several fighters from swaying in step.
void MOVETO_BOOKED_SLOT::Initialize() {
  _time = engine::Random::Range(0.0f, 360.0f);
  _timeSpeed = engine::Random::Range(1.0f, 3.0f);
}

void MOVETO_BOOKED_SLOT::Do() {
  Character* c = character();
  CharacterSlot* slot = nodes::Booked(c);
  Character* owner = slot ? slot->owner() : nullptr;
  if (!slot || !owner) return;
  const Vector3 me = Me(*c);
  const Vector3 ownerPos = Me(*owner);
  const Vector3 slotPos = slot->transform().position();
  // Side of the owner in depth; equal z counts as the positive side.
  const float sign = me.z >= ownerPos.z ? 1.0f : -1.0f;
  bool found = false;
  const Vector3 node = Utils::GetFirstPathNode(me, slotPos, found);
  if (!found) return;
  InputState& in = input();
  in.lookVector = Normalise(ownerPos - me);
  Vector3 target = node;
  // The first path node equals the slot only on the last leg. Earlier corners are followed
  // exactly, without detour or swaying.
  if (engine::Vec::SqrMagnitude(node - slotPos) < 1e-10f) {
    const float dx = std::fabs(me.x - ownerPos.x);
    // With the slot 2 units from the owner in x and the fighter 0.5 away, the target moves 1.5
    // units in depth, so the fighter walks around the owner.
    const float h = std::fabs(slotPos.x - ownerPos.x);
    // Nearer the owner in x than the slot: step out in depth on our side and go around it.
    if (dx < h) target.z += sign * (h - dx);
    // Swaying starts beyond twice the slot's x distance and scales with dx, so it shrinks on
    // approach: at dx 6 it reaches at most 6 units in z and 0.6 in x.
    if (dx > 2.0f * h && makeRandomMovements) {
      const float t = _time;
      target.z += dx * std::cos(t) * std::sin(t * _timeSpeed);
      target.x += 0.2f * dx * std::sin(t) * std::cos(t);
      _time += engine::Time::deltaTime() * _timeSpeed;
      // The clock has already advanced here, so a pause ends by itself. The look vector is set as
      // well, so the fighter keeps facing the owner while standing.
      if (makeRandomPauses && std::cos(_time) > 0.5f) return;
    }
  }
  if (engine::Vec::Distance(me, target) > runDistance) in.run = InputState::ButtonState::PRESSING;
  in.moveVector = Normalise(target - me);
}

// The path leads to the owner, not to the slot, while the look vector points straight at the owner
// even when the path bends.
void MOVETO_BOOKED_SLOT_CHARACTER::Do() {
  Character* c = character();
  Character* owner = nodes::BookedOwner(c);
  if (!owner) return;
  const Vector3 me = Me(*c);
  bool found = false;
  const Vector3 node = Utils::GetFirstPathNode(me, Me(*owner), found);
  if (!found) return;
  input().moveVector = Normalise(node - me);
  input().lookVector = Normalise(Me(*owner) - me);
}

// Takes the first leg of the path toward the owner and reverses it. An inactive owner leaves the
// input untouched.
void MOVEAWAY_FROM_BOOKED_SLOT_CHARACTER::Do() {
  Character* c = character();
  if (!nodes::Booked(c)) return;
  Character* owner = nodes::BookedOwner(c);
  if (!owner || !owner->isActiveAndEnabled()) return;
  const Vector3 me = Me(*c);
  bool found = false;
  const Vector3 node = Utils::GetFirstPathNode(me, Me(*owner), found);
  if (!found) return;
  input().moveVector = Normalise(me - node);
  input().lookVector = Normalise(Me(*owner) - me);
}

// Each chartParam ties a field to a position in one of the chart's typed lists, so changing an
// index changes which chart value the field receives.
void RegisterSlotNodes(engine::TypeRegistry& reg) {
  using CP = engine::ChartParam;
  using L = CP::List;
  reg.Class<SEARCH_SLOT>("SEARCH_SLOT").Base<ZFC::Task>();
  reg.Class<SEARCH_SLOT_MELEE>("SEARCH_SLOT_MELEE").Base<SEARCH_SLOT>();
  reg.Class<SEARCH_SLOT_FAR_MELEE>("SEARCH_SLOT_FAR_MELEE").Base<SEARCH_SLOT>();
  reg.Class<SEARCH_SLOT_RANGED>("SEARCH_SLOT_RANGED").Base<SEARCH_SLOT>();
  reg.Class<SEARCH_RANDOM_SLOT>("SEARCH_RANDOM_SLOT").Base<ZFC::Task>();
  reg.Class<MOVETO_BOOKED_SLOT>("MOVETO_BOOKED_SLOT")
      .Base<ZFC::Task>()
      .Field("makeRandomPauses", &MOVETO_BOOKED_SLOT::makeRandomPauses, {.chartParam = CP{L::Bools, 0}})
      .Field("makeRandomMovements", &MOVETO_BOOKED_SLOT::makeRandomMovements, {.chartParam = CP{L::Bools, 1}})
      .Field("runDistance", &MOVETO_BOOKED_SLOT::runDistance, {.chartParam = CP{L::Floats, 0}});
  reg.Class<MOVETO_BOOKED_SLOT_CHARACTER>("MOVETO_BOOKED_SLOT_CHARACTER").Base<ZFC::Task>();
  reg.Class<MOVEAWAY_FROM_BOOKED_SLOT_CHARACTER>("MOVEAWAY_FROM_BOOKED_SLOT_CHARACTER").Base<ZFC::Task>();
}

}  // namespace qor
