/*
 * Supplies the small steps and questions of a fighter's flowchart. Tasks press buttons, turn the
 * fighter or start a clip, while yes/no nodes leave their answer in _result. Many of them start
 * from the booked slot and its owner, and treat a missing booking as an ordinary answer. Idle time
 * is shared through the context: IDLE_ON_SLOT adds to it, and _IS_IDLE_TIME_ENDED compares it with
 * a random limit and sets it back to zero.
 */
#include "game/ai/nodes/SmallNodes.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/ai/nodes/NodeUtils.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelManager.h"
#include "game/core/Utils.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

using BS = InputState::ButtonState;
using engine::Vector3;
using nodes::Me;
using nodes::Normalise;

namespace {
/// The owner stands more than 2 units above the fighter: out of its reach.
bool TooHigh(const Character& owner, const Character& me) {
  return Utils::isVerticallyTooFar(owner.GetPosition(), me.GetPosition(), 2.0f);
}
}  // namespace

// One of the two buttons goes down on each run, with or without a booked owner; the owner only
// affects the direction.
void ATTACK_BOOKED_SLOT::Do() {
  Character* c = character();
  if (!c) return;
  // The factor of 0.01 keeps the direction toward the target but makes the movement itself tiny.
  if (Character* owner = nodes::BookedOwner(c)) input().moveVector = Normalise(Me(*owner) - Me(*c)) * 0.01f;
  // The fighter's attacks say how often the first button is worth pressing.
  const CharacterAttackManager* attacks = c->attacks();
  const float primary =
      attacks ? attacks->AI_PrimaryOrSecondAttackProbability : static_cast<float>(DEFAULT_PRIMARY_PROBABILITY);
  // A draw below the threshold presses attack0: at 60, draws from 0 to 59 do, and higher ones
  // press attack1.
  if (primary > static_cast<float>(engine::Random::Range(0, 100)))
    input().attack0 = BS::DOWN;
  else
    input().attack1 = BS::DOWN;
}

void IDLE_ON_SLOT::Do() {
  Character* c = character();
  if (!c) return;
  // With equal x there is no left or right to choose, so the fighter keeps its present direction.
  // The idle clock below runs even without a target.
  if (Character* owner = nodes::BookedOwner(c); owner && !owner->IsIgnorable() && Me(*c).x != Me(*owner).x)
    c->SetDirection(Normalise(Me(*owner) - Me(*c)));
  context()->idleTime += engine::Time::deltaTime();
}

void ACTION_BLOCK::Do() { input().block = BS::DOWN; }

void TRACE::Do() { engine::Log::Info(message); }

void PLAY_ANIMATION::Do() {
  Character* c = character();
  if (!c || c->IsIgnorable()) return;
  // Idle is requested before the clip starts; in the reverse order, entering idle could replace
  // the clip.
  if (CharacterStateMachine* sm = c->stateMachine()) sm->ChangeState<CharacterState_IDLE>();
  if (CharacterDrawer* d = c->drawer()) d->PlayCutsceneAnimation(animName);
}

// Yes when the draw falls below randomVALUE: with the defaults 0, 100 and 50, about half the time.
// A value at or below randomMIN gives no every time.
void RANDOM::Do() { _result = engine::Random::Range(randomMIN, randomMAX) < randomVALUE; }

void IS_ANIMATION_PLAYING::Do() {
  Character* c = character();
  CharacterDrawer* d = c ? c->drawer() : nullptr;
  _result = d && d->IsCutsceneAnimationIsPlaying(animName);
}

// A booking alone is not enough: an owner out of reach above, or one to be ignored, gives no
// although the slot stays booked. The owner is tested first because the later terms dereference
// it.
void _HAVE_I_BOOKED_A_SLOT::Do() {
  Character* c = character();
  CharacterSlot* s = nodes::Booked(c);
  Character* owner = s ? s->owner() : nullptr;
  _result = owner && !TooHigh(*owner, *c) && s->type == _type && !owner->IsIgnorable();
}

// The type is set before the base Begin, so whatever runs from there on already sees it.
void _HAVE_I_BOOKED_A_MELEE_SLOT::Begin() {
  _type = CharacterSlot::Type::MELEE;
  _HAVE_I_BOOKED_A_SLOT::Begin();
}
void _HAVE_I_BOOKED_A_FAR_MELEE_SLOT::Begin() {
  _type = CharacterSlot::Type::FAR_MELEE;
  _HAVE_I_BOOKED_A_SLOT::Begin();
}
void _HAVE_I_BOOKED_A_RANGED_SLOT::Begin() {
  _type = CharacterSlot::Type::RANGED;
  _HAVE_I_BOOKED_A_SLOT::Begin();
}

// Being booked is not being there: the answer stays no until the slot is full.
void _HAVE_I_REACHED_BOOKED_SLOT::Do() {
  CharacterSlot* s = nodes::Booked(character());
  _result = s && s->IsFull();
}

void _AM_I_NEAR_CHARACTER_OF_BOOKED_SLOT::Do() {
  // A zero from the chart counts as unset and becomes 1 unit; a distance can never be below zero,
  // so the answer would otherwise always be no.
  if (maxDist == 0.0f) maxDist = 1.0f;
  Character* c = character();
  Character* owner = nodes::BookedOwner(c);
  _result = owner && engine::Vec::Distance(c->GetPosition(), owner->GetPosition()) < maxDist;
}

void _HAVE_I_ATTACKS_IN_RANGE::Do() {
  Character* c = character();
  Character* owner = nodes::BookedOwner(c);
  // Set first, so that a missing owner, missing attack manager or empty attack list reads as no.
  _result = false;
  CharacterAttackManager* attacks = c ? c->attacks() : nullptr;
  if (!owner || !attacks || !attacks->HasAttacks()) return;
  // Areas are placed on copies: the live areas belong to the attack being delivered.
  auto reaches = [&](const CharacterAttack* attack) {
    if (!attack) return false;
    for (CharacterAttack::AttackArea area : attack->targetAreas) {
      area.UpdateWorldPosition(*c, true);
      if (area.Contains(*owner)) return true;
    }
    return false;
  };
  // One area containing the target is enough. Attacks outside the ATTACK0 group count only if one
  // of them is the current attack.
  bool hit = reaches(attacks->GetCurrentAttack());
  if (const CharacterAttackSet::List* group = attacks->GetAllFromGroup(CharacterAttack::GROUP::ATTACK0))
    for (const auto& a : *group) hit = reaches(a.Get()) || hit;
  _result = hit;
}

// Exact opposite of _HAVE_I_REACHED_BOOKED_SLOT, so having no booking at all also gives yes.
void _IS_BOOKED_SLOT_OUT_OF_RANGE::Do() {
  CharacterSlot* s = nodes::Booked(character());
  _result = !(s && s->IsFull());
}

void _IS_BOOKED_SLOT_CHARACTER_DEAD::Do() {
  Character* owner = nodes::BookedOwner(character());
  _result = owner && nodes::IsDead(*owner);
}

// Height counts here as it does in _HAVE_I_BOOKED_A_SLOT: a target too far above is treated as one
// to ignore. Without a booked owner the answer is no.
void _IS_BOOKED_SLOT_CHARACTER_IGNORABLE::Do() {
  Character* c = character();
  Character* owner = nodes::BookedOwner(c);
  _result = owner && (TooHigh(*owner, *c) || owner->IsIgnorable());
}

// Looks at the target's own booking. Yes needs the target to fill a slot that belongs to someone
// other than this fighter; a target still on its way there gives no.
void _IS_BOOKED_SLOT_CHARACTER_ATTACKING_OTHER_ENEMY::Do() {
  Character* c = character();
  Character* owner = nodes::BookedOwner(c);
  CharacterSlot* theirs = owner ? owner->GetBookedSlot() : nullptr;
  _result = theirs && theirs->IsFull() && theirs->owner() != c;
}

void _IS_IDLE_TIME_ENDED::RandomizeEndTime() { endTime = engine::Random::Range(endTimeMIN, endTimeMAX); }

void _IS_IDLE_TIME_ENDED::Do() {
  // A negative endTime means no limit has been drawn yet, so the first run draws one.
  if (endTime < 0.0f) RandomizeEndTime();
  _result = endTime < context()->idleTime;
  // With a limit of 2.5, an idle time of 2.4 gives no and 2.6 gives yes. The yes also restarts the
  // clock and draws a new limit, so asking again straight away gives no. The clock lives in the
  // context, so the reset is seen by other nodes that use it.
  if (_result) {
    context()->idleTime = 0.0f;
    RandomizeEndTime();
  }
}

// Searches the slots around this fighter. Only an opponent that fills a MELEE slot and is
// delivering its first attack counts; FAR_MELEE and RANGED slots are passed over.
void _IS_SOMEONE_ATTACKING_ME::Do() {
  _result = false;
  Character* c = character();
  CharacterSlotsManager* m = c ? c->slots() : nullptr;
  if (!m) return;
  for (CharacterSlot* s : m->GetSlots()) {
    if (s->type != CharacterSlot::Type::MELEE || !s->IsFull()) continue;
    // A slot's item need not be a Character; others fail the cast and are skipped.
    auto* booker = dynamic_cast<Character*>(s->GetItem());
    if (booker && nodes::IsAttacking0(*booker)) {
      _result = true;
      return;
    }
  }
}

void _ARE_THERE_ENEMIES_AROUND::Do() {
  Character* c = character();
  // Without a character or a level manager the answer is no, and instance() is not dereferenced.
  _result = c && LevelManager::exists() &&
            !LevelManager::instance()->GetOppositeCharacters(*c, 10.0f, CharacterStats::BOSS).empty();
}

void RegisterSmallNodes(engine::TypeRegistry& reg) {
  using CP = engine::ChartParam;
  using L = CP::List;
  reg.Class<ATTACK_BOOKED_SLOT>("ATTACK_BOOKED_SLOT").Base<ZFC::Task>();
  reg.Class<IDLE_ON_SLOT>("IDLE_ON_SLOT").Base<ZFC::Task>();
  reg.Class<ACTION_BLOCK>("ACTION_BLOCK").Base<ZFC::Task>();
  reg.Class<TRACE>("TRACE").Base<ZFC::Task>().Field("message", &TRACE::message, {.chartParam = CP{L::Strings, 0}});
  reg.Class<PLAY_ANIMATION>("PLAY_ANIMATION")
      .Base<ZFC::Task>()
      .Field("animName", &PLAY_ANIMATION::animName, {.chartParam = CP{L::Strings, 0}});
  reg.Class<RANDOM>("RANDOM")
      .Base<ZFC::YesNo>()
      .Field("randomMIN", &RANDOM::randomMIN, {.chartParam = CP{L::Floats, 0}})
      .Field("randomMAX", &RANDOM::randomMAX, {.chartParam = CP{L::Floats, 1}})
      .Field("randomVALUE", &RANDOM::randomVALUE, {.chartParam = CP{L::Floats, 2}});
  reg.Class<IS_ANIMATION_PLAYING>("IS_ANIMATION_PLAYING")
      .Base<ZFC::YesNo>()
      .Field("animName", &IS_ANIMATION_PLAYING::animName, {.chartParam = CP{L::Strings, 0}});
  reg.Class<_HAVE_I_BOOKED_A_SLOT>("_HAVE_I_BOOKED_A_SLOT").Base<ZFC::YesNo>();
  reg.Class<_HAVE_I_BOOKED_A_MELEE_SLOT>("_HAVE_I_BOOKED_A_MELEE_SLOT").Base<_HAVE_I_BOOKED_A_SLOT>();
  reg.Class<_HAVE_I_BOOKED_A_FAR_MELEE_SLOT>("_HAVE_I_BOOKED_A_FAR_MELEE_SLOT").Base<_HAVE_I_BOOKED_A_SLOT>();
  reg.Class<_HAVE_I_BOOKED_A_RANGED_SLOT>("_HAVE_I_BOOKED_A_RANGED_SLOT").Base<_HAVE_I_BOOKED_A_SLOT>();
  reg.Class<_HAVE_I_REACHED_BOOKED_SLOT>("_HAVE_I_REACHED_BOOKED_SLOT").Base<ZFC::YesNo>();
  reg.Class<_AM_I_NEAR_CHARACTER_OF_BOOKED_SLOT>("_AM_I_NEAR_CHARACTER_OF_BOOKED_SLOT")
      .Base<ZFC::YesNo>()
      .Field("maxDist", &_AM_I_NEAR_CHARACTER_OF_BOOKED_SLOT::maxDist, {.chartParam = CP{L::Floats, 0}});
  reg.Class<_HAVE_I_ATTACKS_IN_RANGE>("_HAVE_I_ATTACKS_IN_RANGE").Base<ZFC::YesNo>();
  reg.Class<_IS_BOOKED_SLOT_OUT_OF_RANGE>("_IS_BOOKED_SLOT_OUT_OF_RANGE").Base<ZFC::YesNo>();
  reg.Class<_IS_BOOKED_SLOT_CHARACTER_DEAD>("_IS_BOOKED_SLOT_CHARACTER_DEAD").Base<ZFC::YesNo>();
  reg.Class<_IS_BOOKED_SLOT_CHARACTER_IGNORABLE>("_IS_BOOKED_SLOT_CHARACTER_IGNORABLE").Base<ZFC::YesNo>();
  reg.Class<_IS_BOOKED_SLOT_CHARACTER_ATTACKING_OTHER_ENEMY>("_IS_BOOKED_SLOT_CHARACTER_ATTACKING_OTHER_ENEMY")
      .Base<ZFC::YesNo>();
  // endTime has no chart position, unlike its two bounds, so a chart's float list leaves it at its
  // negative start value and the first run draws the limit.
  reg.Class<_IS_IDLE_TIME_ENDED>("_IS_IDLE_TIME_ENDED")
      .Base<ZFC::YesNo>()
      .Field("endTimeMIN", &_IS_IDLE_TIME_ENDED::endTimeMIN, {.chartParam = CP{L::Floats, 0}})
      .Field("endTimeMAX", &_IS_IDLE_TIME_ENDED::endTimeMAX, {.chartParam = CP{L::Floats, 1}})
      .Field("endTime", &_IS_IDLE_TIME_ENDED::endTime);
  reg.Class<_IS_SOMEONE_ATTACKING_ME>("_IS_SOMEONE_ATTACKING_ME").Base<ZFC::YesNo>();
  reg.Class<_ARE_THERE_ENEMIES_AROUND>("_ARE_THERE_ENEMIES_AROUND").Base<ZFC::YesNo>();
}

}  // namespace qor
