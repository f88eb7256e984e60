/*
 * Custom selectors that map a fighter's situation, such as the item held, being held or its
 * height, to one of several attack sets, and then pick from that set. The manager asks
 * GetCurrentSet on its queries and Select when it needs a new attack; the derived Select methods
 * call GetCurrentSet themselves, so set and pick agree. Sets are initialised on first use, after
 * the selector's own Initialize has had its chance to change the attacks. For the two heroes a
 * forced push comes first, then a charging special, then a random pick.
 */
#include "game/characters/CharacterAttackSelector.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttack_CHARGING.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/items/PickableItem.h"
#include "game/states/CharacterState.h"

namespace qor {

using GROUP = CharacterAttack::GROUP;
using Type = PickableItem::Type;

// ---- base -----------------------------------------------------------------------------------

void CharacterAttackSelector::Initialize(CharacterAttackManager&) {}

// Reads the default set directly rather than through GetCurrentSet, so a subclass that overrides
// only GetCurrentSet still gets its picks from the default set.
CharacterAttack* CharacterAttackSelector::Select(CharacterAttackManager& manager, GROUP group) {
  return manager.defaultSet().GetFirstByGroup(group);
}

// The manager keeps the address of the returned set, so an override has to return a set that
// outlives the call, such as a member.
CharacterAttackSet& CharacterAttackSelector::GetCurrentSet(CharacterAttackManager& manager) {
  return manager.defaultSet();
}

// Writes `hand` only when an item is found, so callers give it a starting value. If the right hand
// holds something that is no PickableItem and the left holds a pan, the answer is null and `hand`
// says right.
PickableItem* CharacterAttackSelector::FirstPickableInHands(CharacterAttackManager& manager, int* hand) {
  Character* c = manager.character();
  CharacterInteractions* hands = c ? c->interactions() : nullptr;
  if (!hands) return nullptr;
  // Only the first held item counts, even when it is no PickableItem.
  for (int id : {int(CharacterInteractions::RIGHT), int(CharacterInteractions::LEFT)}) {
    IPickableItem* item = hands->GetItemInHand(id);
    if (!item) continue;
    if (hand) *hand = id;
    return dynamic_cast<PickableItem*>(item);
  }
  return nullptr;
}

// Unlike FirstPickableInHands, this ignores the left hand. An empty hand needs no check of its
// own, as dynamic_cast of null gives null.
PickableItem* CharacterAttackSelector::RightHandPickable(CharacterAttackManager& manager) {
  Character* c = manager.character();
  CharacterInteractions* hands = c ? c->interactions() : nullptr;
  return hands ? dynamic_cast<PickableItem*>(hands->GetItemInHand(CharacterInteractions::RIGHT)) : nullptr;
}

CharacterAttack* CharacterAttackSelector::TakeForcedAttack(CharacterAttackSet& set, std::string& forceNextAttack) {
  if (forceNextAttack.empty()) return nullptr;
  // Whatever the text says, the forced move is the push.
  CharacterAttack* push = set.GetByName("Push");
  // GetByName answers null only when the set has no live attack at all. In that case the request
  // is kept and tried again at the next pick.
  if (push) forceNextAttack.clear();
  return push;
}

// Each test rules the special out early; what passes is the first running kick or shove in the
// set's list order, whatever its group.
CharacterAttack* CharacterAttackSelector::ChargingSpecial(CharacterAttackManager& manager, CharacterAttackSet& set,
                                                          GROUP group) {
  if (group != GROUP::ATTACK1) return nullptr;
  Character* c = manager.character();
  CharacterState* st = c ? c->currentState() : nullptr;
  if (!st) return nullptr;
  const InputState& in = st->inputState();
  // Run must be in the PRESSING state, and the stick must be off centre sideways: x of -0.8
  // passes, x of 0.0005 does not. Vertical movement alone is not enough.
  if (in.run != InputState::ButtonState::PRESSING || std::fabs(in.moveVector.x) < 0.001f) return nullptr;
  const CharacterStats* stats = c->stats();
  // A fighter without stats is let through; only a known charge of zero or less refuses.
  if (stats && stats->specialAttackCharge <= 0.0f) return nullptr;  // the drain needs something to drain
  for (const auto& ref : set.attacks) {
    CharacterAttack* a = ref.Get();
    // dynamic_cast of a dead reference's null gives null, so such entries are passed over.
    if (dynamic_cast<CharacterAttack_RUNKICK*>(a) || dynamic_cast<CharacterAttack_SHOVE*>(a)) return a;
  }
  return nullptr;
}

// ---- first hero -----------------------------------------------------------------------------

void CharacterAttackSelector_GORM::InitializeSets(CharacterAttackManager& manager) {
  // Has to run before a set is handed out: until then its group index is empty and each group pick
  // would end in the fallback. After the first call it costs only a flag test per set.
  for (CharacterAttackSet* s : {&standardSet, &bigItemInHandSet, &panItemInHandSet_R, &panItemInHandSet_L})
    s->Initialize(&manager);
}

CharacterAttackSet& CharacterAttackSelector_GORM::GetCurrentSet(CharacterAttackManager& manager) {
  InitializeSets(manager);
  int hand = CharacterInteractions::RIGHT;
  PickableItem* item = FirstPickableInHands(manager, &hand);
  if (!item) return standardSet;
  // The hand matters only for the pan, which has a set for each side. A box uses the same set in
  // either hand, and other items leave the standard moves.
  switch (item->type) {
    case Type::BIG_BOX:
      return bigItemInHandSet;
    case Type::PAN:
      return hand == CharacterInteractions::RIGHT ? panItemInHandSet_R : panItemInHandSet_L;
    default:
      return standardSet;
  }
}

CharacterAttack* CharacterAttackSelector_GORM::Select(CharacterAttackManager& manager, GROUP group) {
  CharacterAttackSet& set = GetCurrentSet(manager);
  // The order is the priority: a pending push wins even when the input would allow a charging
  // special. The request is static, so the first fighter of this kind to pick uses it up.
  if (CharacterAttack* forced = TakeForcedAttack(set, forceNextAttack)) return forced;
  if (CharacterAttack* charging = ChargingSpecial(manager, set, group)) return charging;
  return set.GetRandomByGroupWithHeightCheck(group);
}

// ---- second hero ----------------------------------------------------------------------------

void CharacterAttackSelector_VALIX::Retune(CharacterAttack& a) {
  // Matches by object name, so renaming one of these attacks in the template silently leaves it
  // with its template values.
  const std::string& n = a.name();
  if (n == "Stick_Kick") {
    a.specialChargeNeeded = 0.0f;
  } else if (n == "HeavySlap") {
    a.group = GROUP::ATTACK1_FALLBACK;
    // A relative change, so it must be applied once: a value of 25 becomes 15, and a second run
    // would make it 5. The manager calls Initialize a single time.
    a.specialChargeAdding -= 10.0f;
  } else if (n == "HammerFist") {
    a.group = GROUP::COMBO0;
    InputState first, second;
    first.attack1 = InputState::ButtonState::DOWN;
    second.attack0 = InputState::ButtonState::DOWN;
    second.attack1 = InputState::ButtonState::PRESSING;
    // Replaces the whole input sequence with two steps: attack1 goes down, then attack0 goes down
    // while attack1 is still pressed. HammerFist_DOUBLE below only changes group and keeps its own
    // sequence.
    a.combo.inputStates = {first, second};
  } else if (n == "HammerFist_DOUBLE") {
    a.group = GROUP::COMBO0;
  }
}

// Walks the raw attack lists, since no index exists yet. Attacks listed only in the blocked or pan
// set are not touched.
void CharacterAttackSelector_VALIX::Initialize(CharacterAttackManager&) {
  // Before the sets index their attacks, so the new groups are the ones indexed.
  for (CharacterAttackSet* s : {&standardSet, &stickInHandSet})
    for (const auto& ref : s->attacks)
      if (CharacterAttack* a = ref.Get()) Retune(*a);
}

void CharacterAttackSelector_VALIX::InitializeSets(CharacterAttackManager& manager) {
  for (CharacterAttackSet* s : {&standardSet, &stickInHandSet, &blockedSet, &panItemInHandSet}) s->Initialize(&manager);
}

CharacterAttackSet& CharacterAttackSelector_VALIX::GetCurrentSet(CharacterAttackManager& manager) {
  InitializeSets(manager);
  const Character* c = manager.character();
  // Being held outranks any item, so a held fighter with a pan still gets the blocked set. The
  // function object is tested first because calling an empty std::function throws.
  if (c && isHeldState && isHeldState(*c)) return blockedSet;
  PickableItem* item = RightHandPickable(manager);
  if (item && item->type == Type::PAN) return panItemInHandSet;
  if (item && item->type == Type::STICK) return stickInHandSet;
  return standardSet;
}

CharacterAttack* CharacterAttackSelector_VALIX::Select(CharacterAttackManager& manager, GROUP group) {
  CharacterAttackSet& set = GetCurrentSet(manager);
  if (CharacterAttack* forced = TakeForcedAttack(set, forceNextAttack)) return forced;
  if (CharacterAttack* charging = ChargingSpecial(manager, set, group)) return charging;
  PickableItem* item = RightHandPickable(manager);
  // With a stick in the right hand the pick ignores props ahead; otherwise low and high attacks
  // are preferred when a prop is in reach. The item is read again here, so this also holds when
  // the set is the blocked one.
  if (item && item->type == Type::STICK) return set.GetRandomByGroup(group);
  return set.GetRandomByGroupWithHeightCheck(group);
}

// ---- enemies and the western boss -----------------------------------------------------------

CharacterAttackSet& CharacterAttackSelector_ENEMY::GetCurrentSet(CharacterAttackManager& manager) {
  standardSet.Initialize(&manager);
  bigItemInHandSet.Initialize(&manager);
  PickableItem* item = FirstPickableInHands(manager);
  // A box in either hand counts. Empty hands, other items and a fighter without hands all give the
  // standard set.
  return item && item->type == Type::BIG_BOX ? bigItemInHandSet : standardSet;
}

// Enemies have neither forced nor charging moves, so the pick goes straight to the set.
CharacterAttack* CharacterAttackSelector_ENEMY::Select(CharacterAttackManager& manager, GROUP group) {
  return GetCurrentSet(manager).GetRandomByGroupWithHeightCheck(group);
}

CharacterAttackSet& CharacterAttackSelector_ZOLTAN::GetCurrentSet(CharacterAttackManager& manager) {
  standardSet.Initialize(&manager);
  bridgeSet.Initialize(&manager);
  const Character* c = manager.character();
  // The comparison is strict: a height of 3.0 still gives the standard set, 3.2 the bridge set.
  // Without a character the standard set is used.
  return c && c->GetPosition().y > 3.0f ? bridgeSet : standardSet;
}

CharacterAttack* CharacterAttackSelector_ZOLTAN::Select(CharacterAttackManager& manager, GROUP group) {
  return GetCurrentSet(manager).GetRandomByGroup(group);
}

// Registers the base ahead of the selectors that name it as theirs. Only the sets are fields; the
// static push requests and the held test are runtime state and are left out.
void CharacterAttackSelector::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterAttackSelector>("CharacterAttackSelector").Base<engine::Component>();
  reg.Class<CharacterAttackSelector_GORM>("CharacterAttackSelector_GORM")
      .Base<CharacterAttackSelector>()
      .Field("standardSet", &CharacterAttackSelector_GORM::standardSet)
      .Field("bigItemInHandSet", &CharacterAttackSelector_GORM::bigItemInHandSet)
      .Field("panItemInHandSet_R", &CharacterAttackSelector_GORM::panItemInHandSet_R)
      .Field("panItemInHandSet_L", &CharacterAttackSelector_GORM::panItemInHandSet_L);
  reg.Class<CharacterAttackSelector_VALIX>("CharacterAttackSelector_VALIX")
      .Base<CharacterAttackSelector>()
      .Field("standardSet", &CharacterAttackSelector_VALIX::standardSet)
      .Field("stickInHandSet", &CharacterAttackSelector_VALIX::stickInHandSet)
      .Field("blockedSet", &CharacterAttackSelector_VALIX::blockedSet)
      .Field("panItemInHandSet", &CharacterAttackSelector_VALIX::panItemInHandSet);
  reg.Class<CharacterAttackSelector_ENEMY>("CharacterAttackSelector_ENEMY")
      .Base<CharacterAttackSelector>()
      .Field("standardSet", &CharacterAttackSelector_ENEMY::standardSet)
      .Field("bigItemInHandSet", &CharacterAttackSelector_ENEMY::bigItemInHandSet);
  reg.Class<CharacterAttackSelector_ZOLTAN>("CharacterAttackSelector_ZOLTAN")
      .Base<CharacterAttackSelector>()
      .Field("standardSet", &CharacterAttackSelector_ZOLTAN::standardSet)
      .Field("bridgeSet", &CharacterAttackSelector_ZOLTAN::bridgeSet);
}

}  // namespace qor
