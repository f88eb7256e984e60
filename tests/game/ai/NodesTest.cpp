#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "game/ai/AI_FC.h"
#include "game/ai/nodes/SlotNodes.h"
#include "game/ai/nodes/SmallNodes.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/core/Input_CPU.h"
#include "game/states/CharacterState.h"
#include "tests/game/ai/AIFixture.h"

using qor::AIContext;
using qor::CharacterSlot;
using qortest::Character;
using qortest::Driver;
using qortest::Fighter;
using qortest::MakeFighter;
using BS = qor::InputState::ButtonState;
using F = Character::Faction;
using V3 = engine::Vector3;

namespace {

struct Nodes : qortest::NodeTest {
  Fighter target, attacker;
  void SetUp() override {
    AITest::SetUp();
    qortest::MakeGround();
    qortest::MakeCamera();
    target = MakeFighter("Target", F::GOOD, {0, 0, 0}, Driver::Human, {{-1, 0, 0}, {1, 0, 0}});
    attacker = MakeFighter("Attacker", F::EVIL, {-4, 0, 0});
    runner.Step(1);
    // The nodes under test drive it, not its own chart.
    if (qor::IInput* in = attacker.commander()->input()) in->set_active(false);
    if (CharacterSlot* s = attacker.c->GetBookedSlot()) s->UnBook();
    context.commander = attacker.commander();
  }
};

TEST_F(Nodes, SlotConditionsFollowTheBooking) {
  qor::_HAVE_I_BOOKED_A_MELEE_SLOT booked;
  qor::_HAVE_I_BOOKED_A_RANGED_SLOT bookedRanged;
  qor::_HAVE_I_REACHED_BOOKED_SLOT reached;
  qor::_IS_BOOKED_SLOT_OUT_OF_RANGE out;
  qor::_IS_BOOKED_SLOT_CHARACTER_IGNORABLE ignorable;
  qor::_IS_BOOKED_SLOT_CHARACTER_DEAD dead;
  qor::_AM_I_NEAR_CHARACTER_OF_BOOKED_SLOT near;
  near.maxDist = 0.0f;  // a chart without the entry: the limit becomes 1
  // No slot: every condition says no, the out-of-range one says yes.
  EXPECT_FALSE(Yes(booked));
  EXPECT_FALSE(Yes(reached));
  EXPECT_TRUE(Yes(out));
  EXPECT_FALSE(Yes(ignorable));
  EXPECT_FALSE(Yes(dead));
  EXPECT_FALSE(Yes(near));
  EXPECT_FLOAT_EQ(near.maxDist, 1.0f);

  qor::SEARCH_SLOT_MELEE search;
  Run(search);
  CharacterSlot* left = target.slotList[0];
  ASSERT_EQ(attacker.c->GetBookedSlot(), left);  // the nearer of the two
  EXPECT_TRUE(Yes(booked));
  EXPECT_FALSE(Yes(bookedRanged));
  EXPECT_FALSE(Yes(reached));
  EXPECT_TRUE(Yes(out));
  // Standing on the slot fills it.
  attacker.c->transform().SetPosition({-1, 0, 0});
  runner.Step(1);
  ASSERT_EQ(left->state(), CharacterSlot::State::FULL);
  EXPECT_TRUE(Yes(reached));
  EXPECT_FALSE(Yes(out));
  EXPECT_TRUE(Yes(near) == (engine::Vec::Distance(attacker.c->GetPosition(), target.c->GetPosition()) < 1.0f));
  // A target on a ledge 2.5 above is out of reach; 2.5 below is not.
  target.c->transform().SetPosition({0, 2.5f, 0});
  EXPECT_FALSE(Yes(booked));
  EXPECT_TRUE(Yes(ignorable));
  target.c->transform().SetPosition({0, -2.5f, 0});
  EXPECT_TRUE(Yes(booked));
  EXPECT_FALSE(Yes(ignorable));
}

TEST_F(Nodes, SearchSlotKeepsAFullSlotAndAnIgnorableAttackerBooksNothing) {
  qor::SEARCH_SLOT_MELEE search;
  attacker.c->ToggleIgnorable(true);
  Run(search);
  EXPECT_EQ(attacker.c->GetBookedSlot(), nullptr);
  attacker.c->ToggleIgnorable(false);
  Run(search);
  ASSERT_EQ(attacker.c->GetBookedSlot(), target.slotList[0]);
  // Looking for a RANGED slot where there is none keeps the present one.
  qor::SEARCH_SLOT_RANGED ranged;
  Run(ranged);
  EXPECT_EQ(attacker.c->GetBookedSlot(), target.slotList[0]);
}

TEST_F(Nodes, MoveToBookedSlotWalksThereFacingTheOwner) {
  qor::SEARCH_SLOT_MELEE search;
  Run(search);
  qor::MOVETO_BOOKED_SLOT move;
  move.makeRandomMovements = false;
  move.runDistance = 0.0f;  // a chart with an empty float list: run whenever not on the target
  Run(move);
  const qor::InputState& in = context.inputState;
  EXPECT_GT(in.moveVector.x, 0.9f);
  EXPECT_NEAR(engine::Vec::Magnitude(in.moveVector), 1.0f, 1e-4f);
  EXPECT_GT(in.lookVector.x, 0.99f);
  EXPECT_EQ(in.run, BS::PRESSING);
  move.runDistance = 6.0f;
  Run(move);
  EXPECT_EQ(context.inputState.run, BS::OFF);
  // Between the owner and its slot in x: the target point steps out in depth on our side.
  attacker.c->transform().SetPosition({-0.5f, 0, 0.2f});
  Run(move);
  EXPECT_GT(context.inputState.moveVector.z, 0.0f);
}

TEST_F(Nodes, ActionsOnTheSlot) {
  qor::SEARCH_SLOT_MELEE search;
  Run(search);
  qor::ATTACK_BOOKED_SLOT attack;
  int first = 0, second = 0;
  for (int i = 0; i < 200; ++i) {
    Run(attack);
    first += context.inputState.attack0 == BS::DOWN;
    second += context.inputState.attack1 == BS::DOWN;
    ASSERT_NEAR(engine::Vec::Magnitude(context.inputState.moveVector), 0.01f, 1e-4f);  // a nudge to face it
  }
  EXPECT_EQ(first + second, 200);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);

  qor::ACTION_BLOCK block;
  EXPECT_EQ(Run(block).input().block, BS::DOWN);

  // Idle until a wait between the bounds has passed, then yes once and the wait restarts.
  qor::IDLE_ON_SLOT idle;
  qor::_IS_IDLE_TIME_ENDED ended;
  ended.endTimeMIN = ended.endTimeMAX = 0.1f;
  attacker.c->SetDirection({-1, 0, 0});
  int frames = 0;
  while (!Yes(ended) && frames < 100) {
    Run(idle);
    runner.Step(1);
    ++frames;
  }
  EXPECT_GT(frames, 1);
  EXPECT_LT(frames, 100);
  EXPECT_FLOAT_EQ(context.idleTime, 0.0f);
  EXPECT_GT(attacker.c->direction().x, 0.0f);  // turned to its target while idling
}

TEST_F(Nodes, AttacksInRangeReadTheFightersHitAreasAndTheAttackChoice) {
  qor::SEARCH_SLOT_MELEE search;
  Run(search);
  ASSERT_NE(attacker.c->GetBookedSlot(), nullptr);
  qor::_HAVE_I_ATTACKS_IN_RANGE inRange;
  attacker.c->transform().SetPosition({-1.2f, 0, 0});
  attacker.c->SetDirection({1, 0, 0});
  EXPECT_FALSE(Yes(inRange)) << "a fighter without attacks reaches nobody";
  qor::CharacterAttackManager* attacks = qortest::GiveAttack(attacker);
  struct Case {
    V3 at, facing;
    bool reaches;
  };
  const std::vector<Case> cases = {
      {{-1.2f, 0, 0}, {1, 0, 0}, true},   // the target sits on the area's centre
      {{1.2f, 0, 0}, {1, 0, 0}, false},   // right distance, but the target is behind
      {{1.2f, 0, 0}, {-1, 0, 0}, true},   // turned round
      {{-3.5f, 0, 0}, {1, 0, 0}, false},  // too far ahead
      {{-1.2f, 0, 1.5f}, {1, 0, 0}, false},
  };
  for (const Case& c : cases) {
    attacker.c->transform().SetPosition(c.at);
    attacker.c->SetDirection(c.facing);
    EXPECT_EQ(Yes(inRange), c.reaches) << c.at.x << "," << c.at.z << " facing " << c.facing.x;
  }
  // The fighter's own odds pick the button.
  qor::ATTACK_BOOKED_SLOT attack;
  for (float odds : {100.0f, 0.0f}) {
    attacks->AI_PrimaryOrSecondAttackProbability = odds;
    for (int i = 0; i < 50; ++i) {
      Run(attack);
      ASSERT_EQ(context.inputState.attack0 == BS::DOWN, odds == 100.0f);
      ASSERT_EQ(context.inputState.attack1 == BS::DOWN, odds == 0.0f);
    }
  }
}

TEST_F(Nodes, EnemiesAroundLeaveBossesOut) {
  qor::_ARE_THERE_ENEMIES_AROUND around;
  EXPECT_TRUE(Yes(around));
  target.stats->tags |= qor::CharacterStats::BOSS;
  EXPECT_FALSE(Yes(around));
  target.stats->tags = qor::CharacterStats::DEFAULT;
  target.c->transform().SetPosition({20, 0, 0});
  EXPECT_FALSE(Yes(around));
}

TEST_F(Nodes, RandomIsAFairCoinAndMeetsItsBounds) {
  qor::RANDOM coin;
  int yes = 0;
  for (int i = 0; i < 400; ++i) yes += Yes(coin);
  EXPECT_GT(yes, 120);
  EXPECT_LT(yes, 280);
  coin.randomVALUE = 0.0f;
  EXPECT_FALSE(Yes(coin));
  coin.randomVALUE = 101.0f;
  EXPECT_TRUE(Yes(coin));
}

/// The game's chart runner, noting every press of an attack with the slot the fighter had then.
struct SpyFC : qor::AI_FC {
  struct Press {
    Character* fighter;
    CharacterSlot* slot;
    bool full;
  };
  static inline std::vector<Press> presses;
  qor::InputState& Exec(AIContext& c) override {
    qor::InputState& s = AI_FC::Exec(c);
    if (s.attack0 == BS::DOWN || s.attack1 == BS::DOWN) {
      CharacterSlot* slot = c.character() ? c.character()->GetBookedSlot() : nullptr;
      presses.push_back({c.character(), slot, slot && slot->IsFull()});
    }
    return s;
  }
};

/// Runs `chart` on the fighter through the spy.
void PlugSpy(Fighter& f, const std::string& chart) {
  auto* cpu = dynamic_cast<qor::Input_CPU*>(f.commander()->input());
  ASSERT_NE(cpu, nullptr);
  cpu->PlugAI<SpyFC>(f.commander(), chart);
  static_cast<qor::AI_FC*>(cpu->currentAI())->Initialize(chart, false);
}

TEST_F(Nodes, ThreeEnemiesSurroundAHeroAndAttackOnlyFromBookedSlots) {
  Fighter hero = MakeFighter("Hero", F::GOOD, {4, 0, 0}, Driver::Human,
                             {{-1, 0, 0}, {1, 0, 0}, {-0.8f, 0, 0.6f}, {0.8f, 0, -0.6f}});
  std::vector<Fighter> enemies = {MakeFighter("E1", F::EVIL, {-4, 0, 2}), MakeFighter("E2", F::EVIL, {12, 0, 0}),
                                  MakeFighter("E3", F::EVIL, {4, 0, 6})};
  for (Fighter& e : enemies) qortest::GiveAttack(e);
  // Keep the fixture's target out of it.
  target.c->ToggleIgnorable(true);
  runner.Step(1);
  SpyFC::presses.clear();
  engine::LogCapture log;
  for (Fighter& e : enemies) PlugSpy(e, "EnemyBase/SearchTarget");
  runner.Step(600);
  std::set<Character*> attackers;
  for (const SpyFC::Press& p : SpyFC::presses) {
    ASSERT_NE(p.slot, nullptr) << p.fighter->gameObject()->name;
    EXPECT_EQ(p.slot->owner(), hero.c);
    ASSERT_TRUE(p.full) << p.fighter->gameObject()->name << " attacked from a slot it did not stand on";
    attackers.insert(p.fighter);
  }
  EXPECT_EQ(attackers.size(), 3u);
  EXPECT_EQ(log.Count("An enemy attacks from its slot"), static_cast<int>(SpyFC::presses.size()));
  // Each stands on a slot of its own around the hero.
  std::vector<CharacterSlot*> taken;
  for (Fighter& e : enemies) {
    CharacterSlot* s = e.c->GetBookedSlot();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->owner(), hero.c);
    for (CharacterSlot* t : taken) EXPECT_NE(s, t);
    taken.push_back(s);
    EXPECT_LT(engine::Vec::Distance(e.c->transform().position(), hero.c->transform().position()), 2.0f);
  }
}

TEST_F(Nodes, ThePartnerChartAttacksAnEnemyNearby) {
  Fighter partner = MakeFighter("Partner", F::GOOD, {-8, 0, 0}, Driver::CPU);
  qortest::GiveAttack(partner);
  target.c->ToggleIgnorable(true);
  // The attacker carries the slots the partner books.
  Fighter enemy = MakeFighter("Enemy", F::EVIL, {-4, 0, 1}, Driver::CPU, {{-1, 0, 0}, {1, 0, 0}});
  runner.Step(1);
  SpyFC::presses.clear();
  PlugSpy(partner, "Valix/Main");
  runner.Step(400);
  EXPECT_FALSE(SpyFC::presses.empty());
  for (const SpyFC::Press& p : SpyFC::presses) EXPECT_TRUE(p.full);
  ASSERT_NE(partner.c->GetBookedSlot(), nullptr);
  EXPECT_EQ(partner.c->GetBookedSlot()->owner(), enemy.c);
}

}  // namespace
