/*
 * Runs three sample fighter AIs, a behaviour tree, a chart of linked nodes and a state machine,
 * which each take one tick's context and return its input state. The tree is built on the first
 * tick. The chart is wired once in its constructor and resumes each tick at the node stored in the
 * context. The state machine handles one state per call, so a change of state takes effect on the
 * following tick.
 */
#include "game/ai/behaviourtree/BT_AI.h"

#include "game/ai/nodes/NodeUtils.h"
#include "game/characters/Character.h"
#include "game/core/LevelManager.h"

namespace qor {

using Type = CharacterSlot::Type;

InputState& BT_AI::Exec(AIContext& context) {
  if (!_initDone) {
    _initDone = true;
    // The flag is already set here, so Init runs once even when it builds no tree; the input then
    // goes back as it came.
    Init();
  }
  if (bt) bt->Exec(context);
  return context.inputState;
}

void EnemyAIExample_BT::Init() {
  using namespace ZBT;  // NOLINT(google-build-using-namespace): the leaves read as the tree's words
  TREE(ROOT(SELECTOR(SEQUENCE(TASK<SEARCH_NEAREST_SLOT_MELEE>(), TASK<MOVE_TO_TARGET>(), TASK<ATTACK_TARGET>()),
                     SEQUENCE(TASK<SEARCH_NEAREST_SLOT_MELEE>(), TASK<MOVE_TO_TARGET>(), TASK<ATTACK_TARGET>()))));
}

EnemyAIExample_FC::EnemyAIExample_FC() {
  search_slot_melee.SetType(Type::MELEE);
  haveIaBookedMeleSlot.SetType(Type::MELEE);
  search_slot_ranged.SetType(Type::RANGED);
  haveIaBookedRangedSlot.SetType(Type::RANGED);
  haveIBookedANewRandomSlotMelee.SetType(Type::MELEE);
  haveIBookedANewRandomSlotRanged.SetType(Type::RANGED);

  // The links are raw pointers to sibling members, so they stay valid exactly as long as this
  // object does.
  root.next = &search_slot_melee;
  search_slot_melee.next = &haveIaBookedMeleSlot;
  haveIaBookedMeleSlot.yes = &move_to_meleeSlot;
  haveIaBookedMeleSlot.no = &search_slot_ranged;
  move_to_meleeSlot.next = &haveIreachedMeleeSlot;
  haveIreachedMeleeSlot.yes = &attackMelee;
  // Short of the slot, the next frame starts at the melee search again, so the search is repeated
  // during the walk; after an attack in range the restart goes straight to attackMelee instead.
  haveIreachedMeleeSlot.no = &_restartSearchMelee;
  attackMelee.next = &attackOutOfRange;
  attackOutOfRange.yes = &_restartSearchMelee;
  attackOutOfRange.no = &_restartAttackMelee;
  search_slot_ranged.next = &haveIaBookedRangedSlot;
  haveIaBookedRangedSlot.yes = &move_to_rangedSlot;
  haveIaBookedRangedSlot.no = &_restartSearchMelee;
  move_to_rangedSlot.next = &haveIreachedRangedSlot;
  haveIreachedRangedSlot.yes = &_restartIdle;
  haveIreachedRangedSlot.no = &_restartMoveRandom;
  idle.next = &isIdleTimeEnded;
  isIdleTimeEnded.yes = &_restartSearchRandom;
  isIdleTimeEnded.no = &_restartIdle;
  search_slot_random.next = &haveIBookedANewRandomSlotMelee;
  haveIBookedANewRandomSlotMelee.yes = &_restartMoveRandom;
  haveIBookedANewRandomSlotMelee.no = &haveIBookedANewRandomSlotRanged;
  haveIBookedANewRandomSlotRanged.yes = &_restartMoveRandom;
  haveIBookedANewRandomSlotRanged.no = &_restartIdle;
  // The random walk joins the ranged arrival check: on arrival the next frame idles, otherwise it
  // starts at move_to_randomSlot again without a new search.
  move_to_randomSlot.next = &haveIreachedRangedSlot;

  for (ZFC::AINode* n : std::initializer_list<ZFC::AINode*>{
           &root, &search_slot_melee, &haveIaBookedMeleSlot, &move_to_meleeSlot, &haveIreachedMeleeSlot, &attackMelee,
           &attackOutOfRange, &search_slot_ranged, &haveIaBookedRangedSlot, &move_to_rangedSlot,
           &haveIreachedRangedSlot, &idle, &isIdleTimeEnded, &search_slot_random, &haveIBookedANewRandomSlotMelee,
           &haveIBookedANewRandomSlotRanged, &move_to_randomSlot})
    n->Initialize();
}

InputState& EnemyAIExample_FC::Exec(AIContext& context) {
  // The same step budget as a loaded chart: every path here ends in a restart, the bound is a guard.
  context.stepsThisFrame = 0;
  context.chainCut = false;
  // A restart reached in an earlier frame left its target here; null means the first run, or a
  // restart without a target.
  if (!context.firstNode) context.firstNode = &root;
  context.firstNode->Exec(context);
  return context.inputState;
}

CharacterSlot* EnemyAIExample_FSM::KeepOrBook(Character& c, Type type) {
  // A slot already booked is returned whatever its type; `type` matters only for a new booking.
  if (CharacterSlot* s = c.GetBookedSlot()) return s;
  if (!LevelManager::exists()) return nullptr;
  CharacterSlot* s = LevelManager::instance()->GetNearestOppositeFreeSlot(c, type, nullptr);
  if (s) s->Book(&c);
  return s;
}

InputState& EnemyAIExample_FSM::Exec(AIContext& context) {
  Character* c = context.character();
  if (!c) return context.inputState;
  switch (state) {
    case STATE::SEARCH_MELEE_SLOTS:
      state = KeepOrBook(*c, Type::MELEE) ? STATE::MOVE_TO_SLOT : STATE::SEARCH_RANGED_SLOTS;
      break;
    case STATE::SEARCH_RANGED_SLOTS:
      state = KeepOrBook(*c, Type::RANGED) ? STATE::MOVE_TO_SLOT : STATE::SEARCH_MELEE_SLOTS;
      break;
    case STATE::MOVE_TO_SLOT: {
      // The slot stood on is no longer free: keep it, or the fighter would leave it for another
      // the moment it arrives and never attack.
      CharacterSlot* s = c->GetBookedSlot();
      // A booked slot that is not yet full is looked up afresh on each tick, so the target can
      // change while the fighter walks.
      if (!s || !s->IsFull()) {
        s = LevelManager::exists() ? LevelManager::instance()->GetNearestOppositeFreeSlot(*c, Type::MELEE, nullptr)
                                   : nullptr;
        if (s) s->Book(c);
      }
      if (!s) {
        state = STATE::SEARCH_MELEE_SLOTS;
        break;
      }
      ZBT::WalkToSlot(*c, *s, context.inputState);
      if (s->IsFull()) state = STATE::ATTACK;
      break;
    }
    case STATE::ATTACK:
      // The slot is tested before the press, so a lost slot costs one tick without attack and the
      // search starts on the next.
      if (CharacterSlot* s = c->GetBookedSlot(); !s || !s->IsFull())
        state = STATE::SEARCH_MELEE_SLOTS;
      else
        context.inputState.attack0 = InputState::ButtonState::DOWN;
      break;
    case STATE::IDLE:
      break;
  }
  return context.inputState;
}

}  // namespace qor
