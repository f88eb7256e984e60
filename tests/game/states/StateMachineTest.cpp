// The state machine's change order when changes are made from inside Begin and End, and the
// interception events that take over a fighter's buttons.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/states/CharacterState_IDLE.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterState;
using qor::CharacterStateMachine;

namespace {

// Shared by the states of all four letters, so one list shows how their calls follow each other.
// Tests clear it just before the part they measure.
std::vector<std::string> g_log;

/// A state that logs its Begin and End and runs a per-class hook in each.
template <char Name>
struct Rec : CharacterState {
  // Each letter makes a class of its own with its own pair of hooks. They are static because the
  // machine creates the states, so a test has no object to set them on beforehand.
  static inline std::function<void(Rec&)> onBegin, onEnd;
  void Begin() override {
    // Logged before the hook runs, so whatever a change made in the hook logs comes after this
    // entry.
    g_log.push_back(std::string(1, Name) + ".Begin");
    if (onBegin) onBegin(*this);
  }
  void End() override {
    g_log.push_back(std::string(1, Name) + ".End");
    // An unset hook is skipped, because calling an empty std::function throws.
    if (onEnd) onEnd(*this);
  }
  [[nodiscard]] std::string ToString() const override { return std::string(1, Name); }
};
using A = Rec<'A'>;
using B = Rec<'B'>;
using C = Rec<'C'>;
using D = Rec<'D'>;

// The hooks outlive the test that sets them, so they are cleared around each case.
void ClearHooks() {
  A::onBegin = A::onEnd = nullptr;
  B::onBegin = B::onEnd = nullptr;
  C::onBegin = C::onEnd = nullptr;
  D::onBegin = D::onEnd = nullptr;
}

struct OrderCase {
  const char* name;
  std::function<void()> hooks;     // set on top of the plain change from A to B
  std::vector<std::string> order;  // Begin and End calls after A has begun
  std::string current, previous;
};

using StateMachineTest = FighterTest;

TEST_F(StateMachineTest, ChangesFromBeginAndEndKeepTheOrderEndEachStateOnceAndTheLastChangeWins) {
  // previous names the state replaced last, not the one the case started from: once B has given
  // way to C, it is B and no longer A.
  const OrderCase cases[] = {
      {"plain", [] {}, {"A.End", "B.Begin"}, "B", "A"},
      {"a change inside Begin replaces the state being begun",
       [] { B::onBegin = [](B& s) { s.ChangeState<C>(); }; },
       {"A.End", "B.Begin", "B.End", "C.Begin"},
       "C",
       "B"},
      {"two changes inside Begins: the innermost wins",
       [] {
         // Each change is made while the Begin before it is still running. B gets its End before C
         // begins, and C before D, so no two states are begun at once.
         B::onBegin = [](B& s) { s.ChangeState<C>(); };
         C::onBegin = [](C& s) { s.ChangeState<D>(); };
       },
       {"A.End", "B.Begin", "B.End", "C.Begin", "C.End", "D.Begin"},
       "D",
       "C"},
      {"a change from End waits for the change that ends",
       [] { A::onEnd = [](A& s) { s.ChangeState<C>(); }; },
       {"A.End", "B.Begin", "B.End", "C.Begin"},
       "C",
       "B"},
      {"End of a state replaced inside Begin changes after both",
       [] {
         // B's End runs because C is replacing it. Its wish for D waits until C has begun, so C
         // gets its Begin and its End before D.
         B::onBegin = [](B& s) { s.ChangeState<C>(); };
         B::onEnd = [](B& s) { s.ChangeState<D>(); };
       },
       {"A.End", "B.Begin", "B.End", "C.Begin", "C.End", "D.Begin"},
       "D",
       "C"},
      {"a change from End of a deferred change's victim runs last",
       [] {
         // A's End asks for C while the change to B is under way, so C waits until B has begun.
         // B's End then asks for D, which waits for C in the same way.
         A::onEnd = [](A& s) { s.ChangeState<C>(); };
         B::onEnd = [](B& s) { s.ChangeState<D>(); };
       },
       {"A.End", "B.Begin", "B.End", "C.Begin", "C.End", "D.Begin"},
       "D",
       "C"},
  };
  for (const OrderCase& k : cases) {
    ClearHooks();
    Fighter f = MakeBareFighter("Machine", Character::Faction::GOOD, {0, 0, 0});
    runner.Step(1);
    // A begins before the hooks are set and the log is cleared, so its Begin neither runs a hook
    // nor shows in the expected order.
    f.sm->ChangeState<A>();
    k.hooks();
    g_log.clear();
    // The caller gets the B it asked for, even in the cases where C or D has already replaced it.
    B* returned = f.sm->ChangeState<B>();
    ASSERT_NE(returned, nullptr) << k.name;
    // This write needs the returned state to live on after the call, even when it is no longer the
    // current one.
    returned->inputState().grab = qor::InputState::ButtonState::DOWN;  // the caller sets it up at once
    EXPECT_EQ(g_log, k.order) << k.name;
    ASSERT_NE(f.sm->currentState(), nullptr) << k.name;
    EXPECT_EQ(f.sm->currentState()->ToString(), k.current) << k.name;
    ASSERT_NE(f.sm->previousState(), nullptr) << k.name;
    EXPECT_EQ(f.sm->previousState()->ToString(), k.previous) << k.name;
    // Cleared before the fighter goes, so an End called from here on cannot ask for another
    // change.
    ClearHooks();
    runner.Step(1);
    engine::Object::DestroyImmediate(f.c->gameObject());
  }
}

struct Taker {
  int calls = 0;
  void Take(Character*, qor::InputState&) { ++calls; }
};

TEST_F(StateMachineTest, LeavingInputControlRemovesTheCallbackOnlyWhereItWasAdded) {
  Fighter f = MakeBareFighter("Hero", Character::Faction::GOOD, {0, 0, 0});
  runner.Step(1);
  Taker attackOnly, all;
  // One taker listens to the attack buttons only, the other to all of them. Leaving is the same
  // call for both, so it also has to cope with events the taker was never added to.
  f.sm->TakeAttackInputControl(&attackOnly, &Taker::Take);
  f.sm->TakeInputControl(&all, &Taker::Take);
  f.sm->LeaveInputControl(&attackOnly, &Taker::Take);
  EXPECT_EQ(f.sm->OnInterceptAttackInputs.Count(), 1u);
  // The grab event still holds the other taker; attackOnly was not on it, and leaving took away
  // nothing else.
  EXPECT_EQ(f.sm->OnInterceptGrabInput.Count(), 1u);
  qor::InputState in;
  // True means the press was taken, and the taker has been called exactly once for it.
  EXPECT_TRUE(f.sm->InterceptGrabInput(in));
  EXPECT_EQ(all.calls, 1);
  EXPECT_EQ(attackOnly.calls, 0);
  f.sm->LeaveInputControl(&all, &Taker::Take);
  f.sm->LeaveInputControl(&all, &Taker::Take);  // not there any more: nothing
  // With nobody left to take the buttons both answers are false, so the fighter would act on them
  // himself.
  EXPECT_FALSE(f.sm->InterceptAttackInputs(in));
  EXPECT_FALSE(f.sm->InterceptBlockInput(in));
}

TEST_F(StateMachineTest, ASwitchedOffFighterFreesItsSlotLeavesTheHubAndKeepsItsStateForBlowsAndItsReturn) {
  SetDifficulty(2);
  Fighter hero = MakeFighter("Hero", Character::Faction::GOOD, {0, 0, 0}, Driver::CPU, {{2, 0, 0}});
  Fighter enemy = MakeFighter("Enemy", Character::Faction::EVIL, {3, 0, 0}, Driver::CPU);
  runner.Step(2);
  // The enemy books the hero's only slot, so there is a booking for the switch-off to release.
  ASSERT_TRUE(hero.slotList[0]->Book(enemy.c));
  A::onBegin = A::onEnd = nullptr;
  enemy.sm->ChangeState<A>();
  CharacterState* held = enemy.sm->currentState();
  // Reads the hub's list anew on each call, so the same check serves before, during and after the
  // switch-off.
  auto inHub = [&] {
    for (qor::CharacterCommander* c : hub()->GetCommandersByFaction(Character::Faction::EVIL))
      if (c == enemy.commander()) return true;
    return false;
  };
  ASSERT_TRUE(inHub());
  // Cleared after A has begun, so an entry found later can only come from the switch-off.
  g_log.clear();

  enemy.c->SetEnabled(false);  // as the kill-all does before its blow
  EXPECT_EQ(hero.slotList[0]->GetItem(), nullptr) << "the booked slot is free for the others";
  EXPECT_EQ(enemy.c->GetBookedSlot(), nullptr);
  EXPECT_FALSE(inHub());
  // The same state object, not a new one of the same kind.
  EXPECT_EQ(enemy.sm->currentState(), held);
  EXPECT_TRUE(g_log.empty()) << "the state gets no End";
  FixedDamager blow(30.0f);
  // The blow goes through the commander and still reaches the kept state: 100 - 30 = 70.
  enemy.commander()->ProcessHit(&blow, {0, 0, 0}, qor::DamagerHitType::STANDARD);
  EXPECT_FLOAT_EQ(enemy.stats->health, 70.0f) << "blows after the switch-off still reach the state";

  // The change is made while the fighter is still off, and held is read again, so the last check
  // compares with the state he had just before his return.
  enemy.sm->ChangeState<A>();
  held = enemy.sm->currentState();
  enemy.c->SetEnabled(true);
  EXPECT_TRUE(inHub());
  EXPECT_EQ(enemy.sm->currentState(), held) << "it carries on in the state it was left in";
}

}  // namespace
