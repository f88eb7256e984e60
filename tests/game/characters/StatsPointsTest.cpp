// A fighter's numbers over time: special charge and adrenaline, the pending score and its join,
// and timed stat modifiers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStatsModifier.h"
#include "game/core/Game.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterPoint;
using qor::CharacterStats;
using Mod = qor::CharacterStatsModifier;

namespace {

// Every test starts with one GOOD fighter that has already run a frame. There is no game root
// unless the test calls MakeGame, and that decides where timed modifiers run.
struct Numbers : FighterTest {
  Fighter f;
  void SetUp() override {
    f = MakeBareFighter("F", Character::Faction::GOOD, {0, 0, 0});
    runner.Step(1);  // started: the fighter's numbers are live
  }
  /// Runs frames until `seconds` of game time have passed since `from`.
  void RunUntil(double from, double seconds) {
    while (engine::Time::timeAsDouble() - from < seconds) runner.Step(1);
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void MakeGame() {
    nlohmann::json doc;
    engine::SceneLoader::Parse(kGameScene, "game.json", doc);
    engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "game.json", false));
    ASSERT_NE(qor::Game::instance(), nullptr);
  }
};

TEST_F(Numbers, SpecialChargeRefillsAtTwoPerSecondAndSettlesAtExactlyHundred) {
  CharacterStats& s = *f.stats;
  EXPECT_FLOAT_EQ(s.specialAttackCharge, 100.0f) << "full at start";
  // Close enough to the top that one frame passes it: at two per second, a frame of 1/60 s adds
  // about 0.033.
  s.specialAttackCharge = 99.99f;
  runner.Step(1);
  EXPECT_GT(s.specialAttackCharge, 100.0f) << "one frame's gain may pass the top";
  runner.Step(1);
  // Compared exactly, because the charge is set back to 100 and not merely brought near it.
  EXPECT_EQ(s.specialAttackCharge, 100.0f);

  s.specialAttackCharge = 0.0f;
  const double t0 = engine::Time::timeAsDouble();
  RunUntil(t0, 10.0);
  // Uses the time that really passed, since RunUntil can overrun the 10 s by part of a frame.
  EXPECT_NEAR(s.specialAttackCharge, 2.0 * (engine::Time::timeAsDouble() - t0), 1e-3);
}

TEST_F(Numbers, AddedChargeStaysWithinZeroAndHundred) {
  struct Case {
    // The sums are cut at both ends: 50 + 70 gives 100 instead of 120, and 30 - 50 gives 0 instead
    // of -20.
    float start, amount, expected;
  } cases[] = {{50, 70, 100}, {30, -50, 0}, {20, 5, 25}, {100, 0, 100}};
  for (const Case& k : cases) {
    f.stats->specialAttackCharge = k.start;
    f.stats->AddSpecialCharge(k.amount);
    EXPECT_FLOAT_EQ(f.stats->specialAttackCharge, k.expected) << k.start << " + " << k.amount;
  }
}

TEST_F(Numbers, AdrenalineDecaysTowardZeroWithoutOvershooting) {
  CharacterStats& s = *f.stats;
  s.adrenaline = 1.0f;
  runner.Step(1);
  // Read after the step, so it is the length of the frame that has just run. At the starting speed
  // of one per second the loss equals it.
  const float dt = engine::Time::deltaTime();
  EXPECT_NEAR(s.adrenaline, 1.0f - dt, 1e-5f);
  // A decay faster than one frame lands on 0, never past it.
  s.adrenaline = 0.8f;
  s.adrenalineToZeroSpeed = 1000.0f;
  runner.Step(1);
  EXPECT_EQ(s.adrenaline, 0.0f);
  s.adrenaline = -0.5f;  // decays toward 0 from below too
  s.adrenalineToZeroSpeed = 1.0f;
  runner.Step(1);
  EXPECT_GT(s.adrenaline, -0.5f);
  EXPECT_LT(s.adrenaline, 0.0f);
}

TEST_F(Numbers, TagCombinationsAskForEveryFlagAndAchingIsBelowHalfHealth) {
  CharacterStats& s = *f.stats;
  s.tags = CharacterStats::DEFAULT | CharacterStats::ISMUSCLED;
  EXPECT_TRUE(s.HasTag(CharacterStats::ISMUSCLED));
  // Two flags in one question need both bits set; having one of them is not enough.
  EXPECT_FALSE(s.HasTag(CharacterStats::ISMUSCLED | CharacterStats::ISFAT));
  s.tags |= CharacterStats::ISFAT;
  EXPECT_TRUE(s.HasTag(CharacterStats::ISMUSCLED | CharacterStats::ISFAT));

  // Set directly, so half is 40 whatever health the fighter started with.
  s.maxHealth = 80.0f;
  s.health = 40.0f;
  EXPECT_FALSE(s.isAching()) << "exactly half is not yet aching";
  s.health = 39.9f;
  EXPECT_TRUE(s.isAching());
}

/// A carried thing that hurts.
struct Stick : qor::IPickableItem, qor::IDamagerItem {
  float damage;
  explicit Stick(float d) : damage(d) {}
  [[nodiscard]] engine::Vector3 GetPosition() const override { return engine::Vector3(0.0f); }
  [[nodiscard]] float GetDamageValue() const override { return damage; }
  [[nodiscard]] engine::Vector3 GetPickHandlePosition() const override { return engine::Vector3(0.0f); }
  [[nodiscard]] bool IsPickable() const override { return true; }
  [[nodiscard]] bool IsThrowable() const override { return true; }
  // The hand receives a plain pointer to this object, so the stick has to live until the hand has
  // let go of it.
  bool TryToPick(Character*, qor::CharacterHand* hand) override {
    hand->AddItem(this);
    return true;
  }
  // Does nothing, so emptying the hand cannot depend on the item's help.
  void Drop(const engine::Vector3&) override {}
  void Throw(const engine::Vector3&) override {}
};

TEST_F(Numbers, BlowsHitWithStrengthPlusTheDamageOfItemsInHand) {
  f.stats->strength = 5.0f;
  EXPECT_FLOAT_EQ(f.stats->currentDamageValue(), 5.0f);
  // Locals that the fighter outlives, which is why DropAllItems must run before the test ends.
  Stick a(2.5f), b(1.0f);
  ASSERT_TRUE(f.c->interactions()->PutInHand(&a));
  ASSERT_TRUE(f.c->interactions()->PutInHand(&b));
  // 5 + 2.5 + 1. The thrown-body value below is ten times this whole sum, not ten times the
  // strength alone.
  EXPECT_FLOAT_EQ(f.stats->currentDamageValue(), 8.5f);
  EXPECT_FLOAT_EQ(f.c->GetDamageValue(), 85.0f) << "a thrown body hits with ten times it";
  f.c->interactions()->DropAllItems(1.0f);
  EXPECT_FLOAT_EQ(f.stats->currentDamageValue(), 5.0f);
}

TEST_F(Numbers, TemplateDataSetsTheStatsFields) {
  nlohmann::json doc;
  engine::SceneLoader::Parse(R"({"objects": [{"name": "T", "children": [{"name": "Stats", "components": [
      {"type": "CharacterStats", "isStunnable": false, "specialAttackCharge": 40, "attackerPointsMul": 2,
       "attackTargetPointsAdd": 3, "adrenalineToZeroSpeed": 0.5, "BananawhooshQTY": 1}]}]}]})",
                             "t.json", doc);
  engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "t.json", false));
  auto* s = engine::Object::Find("T")->GetComponentInChildren<CharacterStats>(true);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->isStunnable);
  EXPECT_FLOAT_EQ(s->specialAttackCharge, 40.0f);
  EXPECT_FLOAT_EQ(s->attackerPointsMul, 2.0f);
  EXPECT_FLOAT_EQ(s->attackTargetPointsAdd, 3.0f);
  EXPECT_FLOAT_EQ(s->adrenalineToZeroSpeed, 0.5f);
  EXPECT_EQ(s->BananawhooshQTY, 1);
  // Not named in the data, so it keeps its starting 1; the attackerPointsMul of 2 does not leak
  // into it.
  EXPECT_FLOAT_EQ(s->points.mulFactor(), 1.0f);
}

// --- the score -----------------------------------------------------------------------------------

struct Heard {
  // Values in the order the events were raised, so comparing a whole list also checks how often
  // each event fired.
  std::vector<float> adding, current, post;
  std::vector<double> preAt;  // game time since the addition of each warning
};

// The handlers keep references to h and t0 for as long as they are subscribed. Both must be named
// variables that outlive every later step; a literal passed as t0 would be gone once this call
// returns.
void Listen(CharacterPoint& p, Heard& h, const double& t0) {
  p.OnAddingPointsChanged.Subscribe([&h](CharacterPoint&, float v) { h.adding.push_back(v); });
  p.OnCurrentPointsChanged.Subscribe([&h](CharacterPoint&, float v) { h.current.push_back(v); });
  p.OnPostDumpToCurrentPoints.Subscribe([&h](CharacterPoint&, float v) { h.post.push_back(v); });
  p.OnPreDumpToCurrentPoints.Subscribe(
      [&h, &t0](CharacterPoint&, float) { h.preAt.push_back(engine::Time::timeAsDouble() - t0); });
}

TEST_F(Numbers, PendingPointsJoinThreeSecondsAfterTheLastAdditionWithWarningsInTheLastSecond) {
  CharacterPoint& p = f.stats->points;
  Heard h;
  const double t0 = engine::Time::timeAsDouble();
  Listen(p, h, t0);
  // One point counts as 100, so 2 becomes 200 pending while the current score stays at 0 until the
  // join.
  p.AddPoint(2.0f);
  EXPECT_FLOAT_EQ(p.addingPoints(), 200.0f);
  EXPECT_EQ(h.adding, std::vector<float>{200.0f});
  // Sampled 0.05 s before and after the 3 s mark, so that the frame length does not decide the
  // result.
  RunUntil(t0, 2.95);
  EXPECT_FLOAT_EQ(p.currentPoints(), 0.0f);
  RunUntil(t0, 3.05);
  EXPECT_FLOAT_EQ(p.currentPoints(), 200.0f);
  EXPECT_FLOAT_EQ(p.addingPoints(), 0.0f);
  EXPECT_EQ(h.current, std::vector<float>{200.0f});
  // This event carries the pending amount left after the join, hence 0 and not 200.
  EXPECT_EQ(h.post, std::vector<float>{0.0f});

  // A warning in every frame from 2 s on until the join, none before and none after.
  const double dt = engine::Time::deltaTime();
  ASSERT_FALSE(h.preAt.empty());
  EXPECT_GT(h.preAt.front(), 2.0 - 1e-4);
  // The first warning may come up to one frame after the 2 s mark, because time moves in whole
  // frames.
  EXPECT_LE(h.preAt.front(), 2.0 + dt + 1e-4);
  // Gaps of exactly one frame show that no frame went without a warning.
  for (std::size_t i = 1; i < h.preAt.size(); ++i) EXPECT_NEAR(h.preAt[i] - h.preAt[i - 1], dt, 1e-4);
  // The last warning lies past 3 s, so the frame that joins the points still warns first.
  EXPECT_GT(h.preAt.back(), 3.0 - 1e-4);
  const std::size_t warned = h.preAt.size();
  RunUntil(t0, 5.0);
  EXPECT_EQ(h.preAt.size(), warned);
  EXPECT_EQ(h.post.size(), 1u);
}

TEST_F(Numbers, EveryAdditionRestartsTheWaitSoTwoBlowsJoinTogether) {
  CharacterPoint& p = f.stats->points;
  Heard h;
  const double t0 = engine::Time::timeAsDouble();
  Listen(p, h, t0);
  p.AddPoint(1.0f);
  RunUntil(t0, 2.5);
  // 100 are already pending, and this adds 50 with 0.5 s left to wait. The count starts over, so
  // the join moves from 3 s to 5.5 s and brings 150 in one event.
  p.AddPoint(0.5f);
  RunUntil(t0, 5.45);
  EXPECT_FLOAT_EQ(p.currentPoints(), 0.0f);
  RunUntil(t0, 5.55);
  EXPECT_FLOAT_EQ(p.currentPoints(), 150.0f);
  EXPECT_EQ(h.current, std::vector<float>{150.0f});
}

TEST_F(Numbers, TheComboMultiplierAppliesAtTheJoinAndThenResets) {
  CharacterPoint& p = f.stats->points;
  Heard h;
  // Only a placeholder for the start time, as this test never reads the warning times; it has a
  // name because Listen keeps a reference to it.
  const double t0 = 0;
  Listen(p, h, t0);
  p.AddPoint(3.0f);
  p.AddMulFactor(1.0f);
  p.AddMulFactor(2.0f);
  // Factors add up on top of the starting 1: 1 + 1 + 2 = 4.
  EXPECT_FLOAT_EQ(p.mulFactor(), 4.0f);
  // Joins at once without waiting: 300 x 4 = 1200. A join made by hand raises neither the warning
  // nor the post event, which the empty lists below confirm.
  p.DumpAddingPointsToCurrentPoint();
  EXPECT_FLOAT_EQ(p.currentPoints(), 1200.0f);
  EXPECT_EQ(h.current, std::vector<float>{300.0f}) << "the amount before the multiplier";
  EXPECT_FLOAT_EQ(p.mulFactor(), 1.0f);
  EXPECT_FLOAT_EQ(p.addingPoints(), 0.0f);
  // Nothing pending: the timer runs down to no effect.
  runner.StepSeconds(4.0);
  EXPECT_FLOAT_EQ(p.currentPoints(), 1200.0f);
  EXPECT_TRUE(h.preAt.empty());
  EXPECT_TRUE(h.post.empty());

  // A listener taken off hears no more.
  int heard = 0;
  CharacterPoint::POINTEVENT listener = [&heard](CharacterPoint&, float) { ++heard; };
  // The connection is the handle for unsubscribing; of the two additions that follow, only the one
  // before Remove is heard.
  engine::Connection c = p.OnAddingPointsChanged.Subscribe(listener);
  p.AddPoint(1.0f);
  c.Remove();
  p.AddPoint(1.0f);
  EXPECT_EQ(heard, 1);
}

// --- timed modifiers -----------------------------------------------------------------------------

TEST_F(Numbers, OneApplicationChangesTheStatAndCapsItAtTheMaximumOnly) {
  // The maximum is the only limit, so adding -150 to 100 really gives -50. Percentages are taken
  // of the maximum, not of the current value: 25 on 10 with a maximum of 80 adds 20 and gives 30,
  // while on 70 it would reach 90 and is cut to 80.
  struct Case {
    Mod::MODIFIER modifier;
    float val, start, max, expected;
  } cases[] = {
      {Mod::MODIFIER::ADD_VALUE, 15, 50, 100, 65},       {Mod::MODIFIER::ADD_VALUE, 80, 50, 100, 100},
      {Mod::MODIFIER::ADD_VALUE, -150, 100, 100, -50},   {Mod::MODIFIER::MUL_VALUE, 0.5f, 80, 100, 40},
      {Mod::MODIFIER::MUL_VALUE, 3, 40, 100, 100},       {Mod::MODIFIER::ADD_PERCENTAGE, 25, 10, 80, 30},
      {Mod::MODIFIER::ADD_PERCENTAGE, 25, 70, 80, 80},   {Mod::MODIFIER::ADD_PERCENTAGE, 0, 70, 80, 70},
      {Mod::MODIFIER::SET, 0.5f, 1, 1, 0.5f},            {Mod::MODIFIER::SET, 2, 1, 1, 1},
  };
  for (const Case& k : cases) {
    Mod m;
    m.modifier = k.modifier;
    m.val = k.val;
    float stat = k.start;
    m.ApplyToStat(stat, k.max);
    EXPECT_FLOAT_EQ(stat, k.expected) << static_cast<int>(k.modifier) << " " << k.val << " on " << k.start;
  }
}

TEST_F(Numbers, AModifierAppliesAtOnceThenEveryWaitUntilItsDurationOnTheGameRoot) {
  MakeGame();
  f.stats->health = 10.0f;
  Mod m;
  m.stat = Mod::STAT::HEALTH;
  // The modifier kind is left at its default, which adds.
  m.val = 10.0f;
  m.wait = 1.0f;
  m.duration = 5.0f;
  const double t0 = engine::Time::timeAsDouble();
  m.ApplyToCharacter(f.c);
  EXPECT_FLOAT_EQ(f.stats->health, 20.0f) << "at once";
  // Applications at 0, 1, 2, 3 and 4 s; none at 5 s.
  const float expected[] = {20, 30, 40, 50, 60, 60, 60};
  for (int s = 0; s < 7; ++s) {
    // Half seconds lie midway between applications, so a frame early or late does not matter.
    RunUntil(t0, s + 0.5);
    EXPECT_FLOAT_EQ(f.stats->health, expected[s]) << "at " << s + 0.5 << " s";
  }
}

TEST_F(Numbers, ADamageMultiplierIsHeldEveryFrameThenRestoredToOne) {
  MakeGame();
  Mod m;
  m.stat = Mod::STAT::DAMAGE_MULTIPLIER;
  m.modifier = Mod::MODIFIER::SET;
  m.val = 0.5f;
  m.duration = 10.0f;
  const double t0 = engine::Time::timeAsDouble();
  m.ApplyToCharacter(f.c);
  EXPECT_FLOAT_EQ(f.stats->damageMultiplier, 0.5f);
  RunUntil(t0, 5.0);
  f.stats->damageMultiplier = 0.9f;  // something else changes it: the next frame sets it again
  runner.Step(1);
  EXPECT_FLOAT_EQ(f.stats->damageMultiplier, 0.5f);
  // At this difficulty a blow is not scaled, so the loss of 5 comes from the multiplier alone: 10
  // x 0.5.
  SetDifficulty(2);
  f.stats->health = 100.0f;
  f.stats->ApplyDamage(10.0f);
  EXPECT_FLOAT_EQ(f.stats->health, 95.0f);
  RunUntil(t0, 9.9);
  EXPECT_FLOAT_EQ(f.stats->damageMultiplier, 0.5f);
  RunUntil(t0, 10.1);
  // The end sets the multiplier to 1; it does not bring back an earlier value such as the 0.9
  // written above.
  EXPECT_FLOAT_EQ(f.stats->damageMultiplier, 1.0f);
}

TEST_F(Numbers, ChargeModifiersCapAtHundredAndRunSideBySide) {
  f.stats->specialAttackCharge = 10.0f;
  Mod a;
  a.stat = Mod::STAT::CHARGE;
  a.val = 30.0f;
  // Copies the stat and the default adding kind, so only the amount differs.
  Mod b = a;
  b.val = 80.0f;
  a.ApplyToCharacter(f.c);  // no game root here: they run on the fighter's stats
  EXPECT_FLOAT_EQ(f.stats->specialAttackCharge, 40.0f);
  b.ApplyToCharacter(f.c);
  // 40 + 80 is cut to 100. No frame runs between the calls, so the charge's own refill has no part
  // in these numbers.
  EXPECT_FLOAT_EQ(f.stats->specialAttackCharge, 100.0f);
}

TEST_F(Numbers, AFighterGoneMidModifierEndsItQuietly) {
  MakeGame();
  Mod m;
  m.stat = Mod::STAT::DAMAGE_MULTIPLIER;
  m.modifier = Mod::MODIFIER::SET;
  m.val = 0.5f;
  m.duration = 3.0f;
  m.ApplyToCharacter(f.c);
  runner.Step(3);
  // Counted beforehand, so that only errors logged after the fighter is gone can fail the test.
  const int errors = runner.log().CountAtLeast(engine::LogLevel::Error);
  engine::Object::Destroy(f.c->gameObject());
  // Goes past the 3 s duration, so the moment when the multiplier would be restored also falls
  // after the fighter's end.
  runner.StepSeconds(4.0);
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Error), errors);

  Mod none;
  // A null fighter is reported as an error in the log, and the call returns normally.
  none.ApplyToCharacter(nullptr);
  EXPECT_TRUE(runner.log().Contains("no fighter with stats", engine::LogLevel::Error));
}

}  // namespace
