#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/time/Time.h"
#include "game/ai/behaviourtree/BT.h"
#include "game/ai/behaviourtree/BTGameNodes.h"
#include "game/ai/behaviourtree/BT_AI.h"
#include "game/core/Input_CPU.h"
#include "tests/game/ai/AIFixture.h"

using qor::AIContext;
using qor::BTContext;
using qor::CharacterSlot;
using qortest::Character;
using qortest::Driver;
using qortest::Fighter;
using qortest::MakeFighter;
using BS = qor::InputState::ButtonState;
using F = Character::Faction;
namespace ZBT = qor::ZBT;
using R = ZBT::NODE::RESULT;

namespace {

/// A leaf answering `result` and counting its runs.
struct Leaf : ZBT::NODE {
  R result = R::SUCCESS;
  int runs = 0;
  R Do() override {
    ++runs;
    return result;
  }
};

/// The protected factories, opened for the tests.
struct Make : ZBT::BT {
  using BT::AND;
  using BT::BLOCK;
  using BT::CHANGE_STATE;
  using BT::FALSE;
  using BT::FSM;
  using BT::NOT;
  using BT::OR;
  using BT::PARALLEL;
  using BT::SELECTOR;
  using BT::SEQUENCE;
  using BT::STATE;
  using BT::TASK;
  using BT::TRUE;
  using BTFactories::ENABLE_TAGS;
};

/// Makes the leaves a case is built from; an IGNORED one is switched off by a tag the context lacks.
struct Leaves {
  std::shared_ptr<ZBT::NODE> operator()(R r) {
    auto leaf = Make::TASK<Leaf>();
    leaf->result = r;
    if (r == R::IGNORED) return leaf->ExclusiveTags(0b1);
    return leaf;
  }
};

/// The leaves under `node`, in tree order (arguments are made in no fixed order).
std::vector<Leaf*> LeavesOf(ZBT::NODE& node) {
  std::vector<Leaf*> out;
  if (auto* leaf = dynamic_cast<Leaf*>(&node)) out.push_back(leaf);
  for (ZBT::NODE* c : node.Children())
    for (Leaf* l : LeavesOf(*c)) out.push_back(l);
  return out;
}
std::vector<int> Runs(ZBT::NODE& node) {
  std::vector<int> out;
  for (Leaf* l : LeavesOf(node)) out.push_back(l->runs);
  return out;
}

TEST(BehaviourTree, NodeResultsAndWhichChildrenRun) {
  const R S = R::SUCCESS, Fl = R::FAILURE, Ru = R::RUNNING, Ig = R::IGNORED;
  struct Case {
    const char* name;
    std::function<ZBT::NodePtr(Leaves&)> make;
    R expected;
    std::vector<int> runs;
  };
  const std::vector<Case> cases = {
      {"selector stops at the first that runs",
       [&](Leaves& l) { return Make::SELECTOR(l(Ig), l(Fl), l(Ru), l(S)); },
       Ru,
       {0, 1, 1, 0}},
      {"selector of failures", [&](Leaves& l) { return Make::SELECTOR(l(Fl), l(Fl)); }, Fl, {1, 1}},
      {"empty selector", [](Leaves&) { return Make::SELECTOR(); }, Fl, {}},
      {"or", [&](Leaves& l) { return Make::OR(l(Fl), l(S), l(S)); }, S, {1, 1, 0}},
      {"sequence passes over ignored", [&](Leaves& l) { return Make::SEQUENCE(l(S), l(Ig), l(S)); }, S, {1, 0, 1}},
      {"sequence stops where one runs", [&](Leaves& l) { return Make::SEQUENCE(l(S), l(Ru), l(S)); }, Ru, {1, 1, 0}},
      {"empty sequence", [](Leaves&) { return Make::SEQUENCE(); }, S, {}},
      {"and stops at a failure", [&](Leaves& l) { return Make::AND(l(S), l(Fl), l(S)); }, Fl, {1, 1, 0}},
      {"parallel runs all", [&](Leaves& l) { return Make::PARALLEL(l(Fl), l(Ru), l(S)); }, S, {1, 1, 1}},
      {"block runs all", [&](Leaves& l) { return Make::BLOCK(l(Fl), l(Fl)); }, S, {1, 1}},
      {"not success", [&](Leaves& l) { return Make::NOT(l(S)); }, Fl, {1}},
      {"not failure", [&](Leaves& l) { return Make::NOT(l(Fl)); }, S, {1}},
      {"not running", [&](Leaves& l) { return Make::NOT(l(Ru)); }, Ru, {1}},
      {"not ignored", [&](Leaves& l) { return Make::NOT(l(Ig)); }, Ru, {0}},
      {"not without a child", [](Leaves&) { return Make::NOT(); }, S, {}},
      {"true over failure", [&](Leaves& l) { return Make::TRUE(l(Fl)); }, S, {1}},
      {"false over success", [&](Leaves& l) { return Make::FALSE(l(S)); }, Fl, {1}},
      {"false without a child", [](Leaves&) { return Make::FALSE(); }, Fl, {}},
      {"fsm reports its first state and runs none",
       [&](Leaves& l) {
         return Make::FSM(ZBT::Box("fsm"), Make::STATE(ZBT::Box("A"), l(S)), Make::STATE(ZBT::Box("B"), l(S)));
       },
       S,
       {0, 0}},
      {"fsm without states", [&](Leaves& l) { return Make::FSM(ZBT::Box("fsm"), l(S)); }, Fl, {0}},
      {"a node with a tag the context lacks", [&](Leaves& l) { return Make::NOT(l(S))->ExclusiveTags(0b10); }, Ig, {0}},
  };
  for (const Case& c : cases) {
    Leaves leaves;
    ZBT::NodePtr node = c.make(leaves);
    BTContext context;
    EXPECT_EQ(node->Exec(context), c.expected) << c.name;
    EXPECT_EQ(Runs(*node), c.runs) << c.name;
  }
}

TEST(BehaviourTree, TagMasks) {
  struct Case {
    int exclusive, forbidden, enabled;
    bool runs;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, true},           {0, 0b11, 0b11, true},    {0b01, 0, 0, false},       {0b01, 0b10, 0b01, true},
      {0b01, 0b10, 0b10, false}, {0b01, 0b10, 0b11, true}, {0b11, 0b10, 0b10, false}, {0b01, 0, -1, false},
  };
  for (const Case& c : cases) {
    auto leaf = Make::TASK<Leaf>();
    leaf->ExclusiveTags(c.exclusive);
    leaf->ForbiddenTags(c.forbidden);
    BTContext context;
    context.SetTags(c.enabled);
    EXPECT_EQ(leaf->Exec(context) != R::IGNORED, c.runs)
        << c.exclusive << " / " << c.forbidden << " with " << c.enabled;
  }
  // The tags nodes: SET replaces the mask, appended they add to it.
  BTContext context;
  context.SetTags(0b100);
  EXPECT_EQ(Make::ENABLE_TAGS(0b001)->Exec(context), R::SUCCESS);
  EXPECT_EQ(context.GetTags(), 0b001);
  Make::ENABLE_TAGS(0b010)->Append()->Exec(context);
  EXPECT_EQ(context.GetTags(), 0b011);
}

TEST(BehaviourTree, AResumingSequenceStartsAtTheChildThatStoppedItInEachContext) {
  Leaves l;
  auto seq = Make::SEQUENCE(l(R::SUCCESS), l(R::RUNNING), l(R::SUCCESS))->BeginFromRunningNode();
  BTContext a, b;
  EXPECT_EQ(seq->Exec(a), R::RUNNING);
  EXPECT_EQ(seq->Exec(a), R::RUNNING);
  EXPECT_EQ(Runs(*seq), (std::vector<int>{1, 2, 0}));
  // Another context keeps its own place: it starts from the first child.
  EXPECT_EQ(seq->Exec(b), R::RUNNING);
  EXPECT_EQ(Runs(*seq), (std::vector<int>{2, 3, 0}));
  LeavesOf(*seq)[1]->result = R::SUCCESS;
  EXPECT_EQ(seq->Exec(a), R::SUCCESS);
  EXPECT_EQ(Runs(*seq), (std::vector<int>{2, 4, 1}));
  // Completed once: the next tick starts over.
  seq->Exec(a);
  EXPECT_EQ(Runs(*seq), (std::vector<int>{3, 5, 2}));
  // A plain sequence always starts over.
  Leaves m;
  auto plain = Make::SEQUENCE(m(R::SUCCESS), m(R::RUNNING));
  plain->Exec(a);
  plain->Exec(a);
  EXPECT_EQ(Runs(*plain), (std::vector<int>{2, 2}));
}

TEST(BehaviourTree, ChangeStateFindsItsFsmByTheVeryIdAndWritesOnlyItsOwnContext) {
  const ZBT::Object fsmID = ZBT::Box("legs");
  const ZBT::Object a = ZBT::Box("A"), b = ZBT::Box("B");
  std::shared_ptr<ZBT::FSM> fsm = Make::FSM(fsmID, Make::STATE(a), Make::STATE(b));
  // The change runs only for a context with tag 1, and before the FSM in the tick.
  ZBT::BT tree(Make::ROOT(Make::CHANGE_STATE(fsmID, b)->ExclusiveTags(1), fsm));
  ASSERT_EQ(tree.nodes().size(), 5u);  // root, change, fsm, its two states: depth first
  EXPECT_EQ(tree.nodes()[2], fsm.get());
  EXPECT_EQ(ZBT::FSM::GetByID(*std::make_unique<BTContext>(), fsmID), nullptr);  // no tree has run with it

  BTContext still, changed;
  changed.SetTags(1);
  tree.Exec(still);
  EXPECT_EQ(still.currentBT(), &tree);
  tree.Exec(changed);
  EXPECT_TRUE(ZBT::SameValue(fsm->CurrentStateID(changed), b));
  // The FSM last ran with `still`... but the change went to the context that ran it.
  tree.Exec(still);
  EXPECT_TRUE(ZBT::SameValue(fsm->CurrentStateID(still), a));

  // An equal ID that is another object finds no FSM.
  auto lookalike = Make::CHANGE_STATE(ZBT::Box("legs"), a);
  EXPECT_EQ(lookalike->Exec(changed), R::FAILURE);
  EXPECT_EQ(Make::CHANGE_STATE(fsmID, a)->Exec(changed), R::SUCCESS);
  EXPECT_TRUE(ZBT::SameValue(fsm->CurrentStateID(changed), a));

  // A state given as the start counts as current until a change.
  std::shared_ptr<ZBT::FSM> started = Make::FSM(ZBT::Box("arms"), Make::STATE(a), Make::STATE(b))->BeginFromState(b);
  BTContext fresh;
  EXPECT_EQ(started->Exec(fresh), R::SUCCESS);
  EXPECT_TRUE(ZBT::SameValue(started->CurrentStateID(fresh), b));
}

TEST(BehaviourTree, ActionLogsItsText) {
  engine::LogCapture log;
  BTContext context;
  EXPECT_EQ(Make::TASK<ZBT::ACTION>("the tree says hello")->Exec(context), R::SUCCESS);
  EXPECT_EQ(log.Count("the tree says hello"), 1);
}

TEST(BehaviourTree, IdleTimersOfFightersSharingATreeAreTheirOwn) {
  engine::testing::Runner runner;
  auto idle = Make::TASK<ZBT::IDLE>()->SetMaxTime(0.1f);
  AIContext first, second;
  auto framesToWait = [&](std::vector<AIContext*> order, AIContext& watched) {
    for (int frame = 1; frame <= 100; ++frame) {
      runner.Step(1);
      R watchedResult = R::FAILURE;
      for (AIContext* c : order) {
        const R r = idle->Exec(*c);
        if (c == &watched) watchedResult = r;
      }
      if (watchedResult == R::SUCCESS) return frame;
    }
    return -1;
  };
  const int alone = framesToWait({&first}, first);
  ASSERT_GT(alone, 2);
  // Both stepped every frame: each still waits the whole time (a timer in the node would be stepped
  // twice a frame and end at half of it).
  EXPECT_EQ(framesToWait({&first, &second}, second), alone);
  EXPECT_EQ(framesToWait({&second, &first}, first), alone);
  EXPECT_GT(engine::Time::deltaTime(), 0.0f);
}

TEST(BehaviourTree, ProbabilityLeaf) {
  AIContext context;
  auto never = Make::TASK<ZBT::PROBABILITY>(0.0f);
  auto always = Make::TASK<ZBT::PROBABILITY>(1.0f);
  auto half = Make::TASK<ZBT::PROBABILITY>(0.5f);
  int yes = 0;
  for (int i = 0; i < 400; ++i) {
    EXPECT_EQ(never->Exec(context), R::FAILURE);
    EXPECT_EQ(always->Exec(context), R::SUCCESS);
    yes += half->Exec(context) == R::SUCCESS;
  }
  EXPECT_GT(yes, 140);
  EXPECT_LT(yes, 260);
  // A game leaf needs an AI context.
  BTContext plain;
  EXPECT_EQ(always->Exec(plain), R::FAILURE);
}

struct BTFighters : qortest::AITest {
  Fighter target, attacker;
  void SetUp() override {
    AITest::SetUp();
    qortest::MakeGround();
    qortest::MakeCamera();
    target = MakeFighter("Target", F::GOOD, {0, 0, 0}, Driver::Human, {{-1, 0, 0}, {1, 0, 0}});
    attacker = MakeFighter("Attacker", F::EVIL, {-4, 0, 0});
    runner.Step(1);
  }
};

TEST_F(BTFighters, SlotLeavesBookWalkAndAttack) {
  if (qor::IInput* in = attacker.commander()->input()) in->set_active(false);
  if (CharacterSlot* s = attacker.c->GetBookedSlot()) s->UnBook();
  AIContext context;
  context.commander = attacker.commander();
  auto search = Make::TASK<ZBT::SEARCH_NEAREST_SLOT_MELEE>();
  auto ranged = Make::TASK<ZBT::SEARCH_NEAREST_SLOT_RANGED>();
  auto onSlot = Make::TASK<ZBT::IS_ON_SLOT>();
  auto move = Make::TASK<ZBT::MOVE_TO_TARGET>();
  auto attack = Make::TASK<ZBT::ATTACK_TARGET>();
  EXPECT_EQ(move->Exec(context), R::FAILURE);
  EXPECT_EQ(attack->Exec(context), R::FAILURE);
  EXPECT_EQ(ranged->Exec(context), R::FAILURE);  // the target has melee slots only
  ASSERT_EQ(search->Exec(context), R::SUCCESS);
  ASSERT_EQ(attacker.c->GetBookedSlot(), target.slotList[0]);
  EXPECT_EQ(onSlot->Exec(context), R::FAILURE);
  context.inputState.Reset();
  EXPECT_EQ(move->Exec(context), R::RUNNING);
  EXPECT_GT(context.inputState.moveVector.x, 0.9f);
  EXPECT_NE(context.debugStr.find("-->Slot0"), std::string::npos);
  // Far from the target the attack gives up.
  EXPECT_EQ(attack->Exec(context), R::FAILURE);
  EXPECT_EQ(context.inputState.attack0, BS::DOWN);

  attacker.c->transform().SetPosition({-1, 0, 0});
  runner.Step(1);
  ASSERT_TRUE(target.slotList[0]->IsFull());
  EXPECT_EQ(onSlot->Exec(context), R::SUCCESS);
  EXPECT_EQ(move->Exec(context), R::SUCCESS);
  context.inputState.Reset();
  EXPECT_EQ(attack->Exec(context), R::RUNNING);
  EXPECT_EQ(context.inputState.attack0, BS::DOWN);
  EXPECT_NEAR(context.inputState.moveVector.x, 0.02f, 1e-4f);
  // On a full slot the search keeps it; a search for another type fails.
  context.debugStr.clear();
  EXPECT_EQ(search->Exec(context), R::SUCCESS);
  EXPECT_EQ(context.debugStr, "ABSFULL");
  EXPECT_EQ(ranged->Exec(context), R::FAILURE);
  EXPECT_EQ(attacker.c->GetBookedSlot(), target.slotList[0]);

  // Inside the ring of slots the walk steps out in depth on the fighter's side.
  attacker.c->transform().SetPosition({-0.2f, 0, 0.1f});
  target.slotList[0]->SetState(CharacterSlot::State::BOOKED);
  context.inputState.Reset();
  move->Exec(context);
  EXPECT_GT(context.inputState.moveVector.z, 0.5f);
}

/// A sample AI that notes each attack press with the slot the fighter had then.
struct Press {
  long frame;
  CharacterSlot* slot;
  bool full;
};
template <typename T>
struct Spy : T {
  static inline std::vector<Press> presses;
  qor::InputState& Exec(AIContext& c) override {
    qor::InputState& s = T::Exec(c);
    if (s.attack0 == BS::DOWN || s.attack1 == BS::DOWN) {
      CharacterSlot* slot = c.character() ? c.character()->GetBookedSlot() : nullptr;
      presses.push_back({engine::Time::frameCount(), slot, slot && slot->IsFull()});
    }
    return s;
  }
};

template <typename T>
void SampleDrivesAFighter(BTFighters& f, bool offSlotPressAllowed = false) {
  Spy<T>::presses.clear();
  qortest::GiveAttack(f.attacker);
  auto* cpu = dynamic_cast<qor::Input_CPU*>(f.attacker.commander()->input());
  ASSERT_NE(cpu, nullptr);
  if (CharacterSlot* s = f.attacker.c->GetBookedSlot()) s->UnBook();
  f.attacker.c->transform().SetPosition({-4, 0, 0});
  f.attacker.commander()->template PlugAI<Spy<T>>("");
  ASSERT_NE(dynamic_cast<Spy<T>*>(cpu->currentAI()), nullptr);
  f.runner.Step(120);
  ASSERT_FALSE(Spy<T>::presses.empty()) << "the sample never attacked";
  const std::vector<Press>& presses = Spy<T>::presses;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    const Press& p = presses[i];
    if (p.full) {
      EXPECT_EQ(p.slot->owner(), f.target.c);
      continue;
    }
    // The chart presses once more in the frame its slot is lost (its range test follows the
    // attack); an attack never starts off a slot.
    ASSERT_TRUE(offSlotPressAllowed) << "attacked from a slot it did not stand on, frame " << p.frame;
    ASSERT_GT(i, 0u) << "the first attack came off a slot";
    EXPECT_TRUE(presses[i - 1].full && presses[i - 1].frame == p.frame - 1) << "frame " << p.frame;
    if (i + 1 < presses.size()) {
      EXPECT_GT(presses[i + 1].frame, p.frame + 1) << "frame " << p.frame;
    }
  }
  EXPECT_LT(engine::Vec::Distance(f.attacker.c->transform().position(), f.target.c->transform().position()), 2.0f);
}

TEST_F(BTFighters, TheTreeSampleDrivesAFighter) { SampleDrivesAFighter<qor::EnemyAIExample_BT>(*this); }
TEST_F(BTFighters, TheChartSampleDrivesAFighter) { SampleDrivesAFighter<qor::EnemyAIExample_FC>(*this, true); }
TEST_F(BTFighters, TheStateMachineSampleDrivesAFighter) {
  SampleDrivesAFighter<qor::EnemyAIExample_FSM>(*this);
  auto* cpu = dynamic_cast<qor::Input_CPU*>(attacker.commander()->input());
  auto* ai = dynamic_cast<qor::EnemyAIExample_FSM*>(cpu->currentAI());
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->state, qor::EnemyAIExample_FSM::STATE::ATTACK);
}

}  // namespace
