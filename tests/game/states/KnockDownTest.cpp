// Heroes knocked down and revived by the friend, the game-over rule with both heroes down, and the
// heroes' charging specials (running kick, shoulder slide) from the keys.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterAttack_CHARGING.h"
#include "game/core/PlayerManager.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_GORM.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterState_STUNNED_PLAYER;
using Phase = qor::CharacterState_STUNNED_PLAYER::STATE;
using qor::InputState;

namespace {

// Fixture with both heroes standing one unit apart. MakeHeroes has to run first in a test, because
// KnockDown and Down work on the fighters it fills in and on the state override it sets.
struct KnockDownTest : FighterTest {
  Fighter gorm, valix;

  void MakeHeroes(Driver gormDriver, Driver valixDriver) {
    gorm = MakeFighter("Gorm", Character::Faction::GOOD, {0, 0, 0}, gormDriver);
    valix = MakeFighter("Valix", Character::Faction::GOOD, {1, 0, 0}, valixDriver);
    for (Fighter* f : {&gorm, &valix}) {
      // Maximum and current health are both 120, so a revived hero's health can be read as a
      // share: 60 is a half, 40 a third.
      f->stats->maxHealth = f->stats->health = 120.0f;
      // From here a request for CharacterState_STUNNED gives the PLAYER state. The casts in
      // KnockDown and in the tests rely on this and give null without it.
      f->sm->SetOverride("CharacterState_STUNNED", "CharacterState_STUNNED_PLAYER");
    }
    hub()->gorm = gorm.c;
    hub()->valix = valix.c;
    runner.Step(1);
  }

  /// Health gone and the stun asked for, as a last blow does; the hero then falls and lies.
  CharacterState_STUNNED_PLAYER* KnockDown(Fighter& f) {
    // Health is zeroed before the change, so the state begins with a hero who has none left. The
    // timed test below leaves health above zero instead.
    f.stats->health = 0.0f;
    auto* down = dynamic_cast<CharacterState_STUNNED_PLAYER*>(f.sm->ChangeState<qor::CharacterState_STUNNED>());
    // Four frames bring the state to Phase::DEAD, which the revive test asserts right after this
    // call.
    runner.Step(4);
    return down;
  }

  // Gives null once the hero has left the knock-down, so it serves both as a loop condition and,
  // compared with an earlier pointer, as proof that he still lies.
  [[nodiscard]] CharacterState_STUNNED_PLAYER* Down(Fighter& f) const {
    return dynamic_cast<CharacterState_STUNNED_PLAYER*>(f.sm->currentState());
  }
};

TEST_F(KnockDownTest, FiveQuickGrabsByANearFriendReviveWithHalfThenAThirdOfTheHealthAndCountResQTY) {
  MakeHeroes(Driver::CPU, Driver::Human);
  struct Round {
    float expectedHealth;
    int resQTY;
  };
  // The same Valix goes through both rounds, so his counters add up. Of 120 health the first
  // revive gives 120 / 2 = 60 and the second 120 / 3 = 40.
  for (const Round r : {Round{60.0f, 1}, Round{40.0f, 2}}) {
    CharacterState_STUNNED_PLAYER* down = KnockDown(valix);
    ASSERT_NE(down, nullptr) << "the heroes' stun is the knock-down";
    ASSERT_EQ(down->state(), Phase::DEAD) << "lying, waiting for the friend";

    // A friend 3 units away (or more) gets no progress.
    gorm.c->transform().SetPosition({4, 0, 0});
    // Gorm at x = 4 is exactly 3 units from Valix, who was placed at x = 1, so the limit itself
    // already counts as too far.
    EXPECT_FALSE(down->AddResCount(gorm.c));
    // The refused press has to leave the counter at one or below; the check does not ask for
    // exactly zero.
    EXPECT_LE(down->resCounter(), 1.0f);

    // A blow on the downed hero changes nothing.
    FixedDamager rock(50.0f);
    // The blow goes straight to the state. Health is zero already, so the check is that 50 points
    // of damage do not push it below zero.
    down->ProcessHit(&rock, {1, 0, 0}, qor::DamagerHitType::HEAVY);
    EXPECT_EQ(valix.stats->health, 0.0f);

    // Now 1.5 units away along x and 0.5 along z, about 1.58 in all, which is within reach.
    gorm.c->transform().SetPosition({2.5f, 0, 0.5f});
    for (int press = 0; press < 4; ++press) {
      EXPECT_TRUE(down->AddResCount(gorm.c));
      // One frame between presses keeps them quick, unlike the two-second gaps of the next test.
      runner.Step(1);
    }
    EXPECT_EQ(Down(valix), down) << "four presses are not enough";
    // The fifth press is accepted like the others, and the change to IDLE is checked after one
    // more frame. From there on the test no longer uses down, as the hero has left that state.
    EXPECT_TRUE(down->AddResCount(gorm.c));
    runner.Step(1);
    EXPECT_TRUE(valix.sm->IsState<qor::CharacterState_IDLE>());
    EXPECT_FLOAT_EQ(valix.stats->health, r.expectedHealth);
    EXPECT_EQ(valix.stats->resQTY, r.resQTY);
    // Each round has one knock-down and one revive, so both counters show the same number.
    EXPECT_EQ(valix.stats->stunnedCount, r.resQTY);
  }
}

TEST_F(KnockDownTest, PressesTooFarApartNeverRevive) {
  MakeHeroes(Driver::CPU, Driver::Human);
  CharacterState_STUNNED_PLAYER* down = KnockDown(valix);
  ASSERT_NE(down, nullptr);
  for (int press = 0; press < 12; ++press) {
    // True means only that the press came from a friend in reach. Twelve presses are more than
    // twice the five needed, so it is the gap of two seconds that keeps Valix down.
    EXPECT_TRUE(down->AddResCount(gorm.c));
    runner.StepSeconds(2.0);
  }
  EXPECT_EQ(Down(valix), down);
  EXPECT_EQ(valix.stats->resQTY, 0);
}

TEST_F(KnockDownTest, WithTwoHumansTheGameIsOverOnlyWhenBothLieDownAtOnce) {
  MakeHeroes(Driver::Human, Driver::Human);
  ASSERT_NE(KnockDown(valix), nullptr);
  EXPECT_FALSE(hub()->isGameOver()) << "the friend can still revive";
  // Down is asked again before each press, since a revive takes the hero out of the state and the
  // pointer becomes null. No frame runs between these presses, and they still add up to a revive.
  for (int press = 0; press < 5 && Down(valix); ++press) Down(valix)->AddResCount(gorm.c);
  runner.Step(2);
  ASSERT_GT(valix.stats->health, 0.0f);

  ASSERT_NE(KnockDown(gorm), nullptr);
  EXPECT_FALSE(hub()->isGameOver()) << "the revived hero is up again";
  ASSERT_NE(KnockDown(valix), nullptr);
  // Gorm has not been revived since his fall, so now both lie at once. Both heroes having been
  // down at different times was not enough two checks earlier.
  EXPECT_TRUE(hub()->isGameOver());
}

TEST_F(KnockDownTest, ADownedHeroWhoseFriendIsSwitchedOffOrDestroyedKeepsLyingAndClearsItsPrompt) {
  // The flag is static and would carry its value over from an earlier knock-down in the same
  // process.
  CharacterState_STUNNED_PLAYER::hintMissingReported = false;
  MakeHeroes(Driver::CPU, Driver::Human);
  CharacterState_STUNNED_PLAYER* down = KnockDown(valix);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->friendHero(), gorm.c);
  EXPECT_NE(down->hint(), nullptr) << "the arrow over the downed hero";

  // Switching off leaves the object in existence, so gorm.c can still be passed to AddResCount and
  // has to be refused for being inactive.
  gorm.c->gameObject()->SetActive(false);
  runner.Step(3);
  EXPECT_FALSE(down->AddResCount(gorm.c)) << "a switched-off friend cannot revive";
  EXPECT_EQ(down->hint(), nullptr);
  // Three frames have passed with the friend gone, and the warning stands once in the log, not
  // once a frame.
  EXPECT_EQ(
      runner.log().Count("Knock-down: Valix's friend is gone; the help prompt is cleared", engine::LogLevel::Warning),
      1);

  // Now the friend's object itself is destroyed. The checks below compare friendHero with null and
  // do not touch gorm again.
  engine::Object::DestroyImmediate(gorm.c->gameObject());
  runner.Step(30);
  EXPECT_EQ(Down(valix), down) << "still lying, nothing read of the missing friend";
  EXPECT_EQ(down->state(), Phase::DEAD);
  EXPECT_EQ(down->friendHero(), nullptr);
  // Gorm was played by the computer, so a single downed hero ends the game here, while with two
  // humans it takes both.
  EXPECT_TRUE(hub()->isGameOver()) << "the human's hero is down in a one-player game";
}

TEST_F(KnockDownTest, ATimedKnockDownStandsUpByItselfAndANarcotisedOneHandsOverToTheRealOne) {
  MakeHeroes(Driver::CPU, Driver::Human);
  gorm.stats->health = 50.0f;
  auto* timed = dynamic_cast<CharacterState_STUNNED_PLAYER*>(gorm.sm->ChangeState<qor::CharacterState_STUNNED>());
  ASSERT_NE(timed, nullptr);
  // Set right after the change and before any frame runs, so the state takes the timed course and
  // waits for wait_time instead of for the friend.
  timed->SetGoingToDie(false);
  timed->wait_time = 1.0f;
  runner.StepSeconds(0.5);
  EXPECT_EQ(timed->state(), Phase::WAIT);
  // 1.5 seconds have now passed in all, more than the one-second wait, and no friend has pressed
  // anything.
  runner.StepSeconds(1.0);
  EXPECT_TRUE(gorm.sm->IsState<qor::CharacterState_IDLE>());
  // Standing up by himself leaves the 50 as it was. A first revive would have given 60.
  EXPECT_FLOAT_EQ(gorm.stats->health, 50.0f);

  // The new override takes the place of the earlier one under the same name, so the same request
  // for a stun now gives the narcotised state.
  gorm.sm->SetOverride("CharacterState_STUNNED", "CharacterState_NARCOTIZED_PLAYER");
  ASSERT_NE(dynamic_cast<qor::CharacterState_NARCOTIZED_PLAYER*>(gorm.sm->ChangeState<qor::CharacterState_STUNNED>()),
            nullptr);
  runner.Step(3);
  EXPECT_TRUE(gorm.sm->IsState<qor::CharacterState_IDLE>());
  EXPECT_NE(dynamic_cast<CharacterState_STUNNED_PLAYER*>(gorm.sm->ChangeState<qor::CharacterState_STUNNED>()), nullptr)
      << "after the narcotised knock-down the next one is real";
}

TEST_F(KnockDownTest, AComputerPlayedDownedHeroCallsForHelpOnAboutFiveFramesInAHundredAHumanOnlyOnAPress) {
  MakeHeroes(Driver::CPU, Driver::Human);
  int gormCalls = 0, valixCalls = 0;
  gorm.c->events().OnAskFriendHelp.Subscribe([&] { ++gormCalls; });
  valix.c->events().OnAskFriendHelp.Subscribe([&] { ++valixCalls; });
  ASSERT_NE(KnockDown(gorm), nullptr);
  ASSERT_NE(KnockDown(valix), nullptr);
  // KnockDown runs frames of its own in which a call may already have come, so counting starts
  // afresh for the 1000 frames below.
  gormCalls = valixCalls = 0;
  runner.Step(1000);
  // Five in a hundred over 1000 frames is about 50 calls. The bounds of 20 and 90 leave room for
  // the spread of the random draws.
  EXPECT_GT(gormCalls, 20);
  EXPECT_LT(gormCalls, 90);
  EXPECT_EQ(valixCalls, 0) << "a human calls only by pressing";
  InputState press;
  press.block = InputState::ButtonState::DOWN;
  // The press is given to the state by hand and one Update is run, so exactly one call is
  // expected. Block is the button that calls for help while lying.
  Down(valix)->ProcessInput(press);
  Down(valix)->Update();
  EXPECT_EQ(valixCalls, 1);
}

TEST_F(KnockDownTest, ValixOnHisBackKicksUpFromTheGroundAboutHalfTheTimeWhenThereIsRoomBehind) {
  struct RoomCase {
    const char* name;
    float groundSize;  // Valix lies at the centre, so half of it lies behind him
    bool someKicks;
  };
  // Half of 200 leaves 100 units behind Valix, while half of 4 leaves 2, less than the 4.5 units
  // the kick carries him.
  for (const RoomCase k : {RoomCase{"open floor", 200.0f, true}, RoomCase{"a wall 2 units behind", 4.0f, false}}) {
    SCOPED_TRACE(k.name);
    MakeGround(k.groundSize);
    MakeHeroes(Driver::CPU, Driver::CPU);
    engine::Object* holder = Child(valix.c->gameObject(), "Attacks");
    Child(holder, "KickFromGround")->AddComponent<qor::CharacterAttack>();
    holder->AddComponent<qor::CharacterAttackManager>();
    runner.Step(1);
    const char* kickLine = "Knock-down: Valix kicks up from the ground";
    // The log runs on through both cases, so kicks are counted from where it stood when this case
    // began.
    const int before = runner.log().Count(kickLine);
    int kicks = 0;
    const int tries = 40;
    for (int i = 0; i < tries; ++i) {
      // Seeds 1000 to 1039 also make the draws repeatable from run to run.
      engine::Random::InitState(1000u + static_cast<std::uint32_t>(i));  // a draw of its own per try
      // A kick leaves him further back, so place and facing are restored; otherwise the room
      // behind him would differ from try to try.
      valix.c->transform().SetPosition({0, 0, 0});
      valix.c->SetDirection({1, 0, 0});
      auto* down = dynamic_cast<CharacterState_STUNNED_PLAYER*>(valix.sm->ChangeState<qor::CharacterState_STUNNED>());
      ASSERT_NE(down, nullptr);
      down->SetGoingToDie(false);
      down->AddPushForce({-1, 0, 0}, -1.0f);  // pushed against his facing: he falls on his back
      EXPECT_EQ(down->suffixDirection, "Back");
      runner.Step(3);
      // Compares with the kicks counted so far. With before = 0 and three kicks already seen, only
      // a fourth line in the log counts as a new one.
      const bool logged = runner.log().Count(kickLine) > before + kicks;
      if (logged) {
        ++kicks;
        EXPECT_LT(valix.c->GetPosition().x, -4.0f) << "the kick ends 4.5 units further back";
      }
      // Leaving for IDLE makes the next try begin a new knock-down.
      valix.sm->ChangeState<qor::CharacterState_IDLE>();
      runner.Step(1);
    }
    if (k.someKicks) {
      // With 40 tries the bounds are 8 and 32, so 9 to 31 kicks pass around the expected 20.
      EXPECT_GT(kicks, tries / 5);
      EXPECT_LT(kicks, tries * 4 / 5);
    } else {
      EXPECT_EQ(kicks, 0);
    }
    // The second case creates objects with the same names, so each name is searched until none is
    // left.
    for (const char* name : {"Gorm", "Valix", "Ground"})
      while (engine::Object* o = engine::Object::Find(name)) engine::Object::DestroyImmediate(o);
    runner.Step(1);
  }
}

// ---- charging specials from the keys ----------------------------------------------------------

Character* Hero(const char* name) {
  // The scene creates these heroes, not the fixture, so they are found by name; null if there is
  // none.
  engine::Object* o = engine::Object::Find(name);
  return o ? o->GetComponent<Character>() : nullptr;
}

qor::CharacterAttack* Performing(Character* c) {
  // The result is null for a missing hero and for one in any other state, so the caller needs a
  // single null check.
  auto* attack = c ? dynamic_cast<qor::CharacterState_ATTACK0*>(c->currentState()) : nullptr;
  return attack ? attack->currentAttack() : nullptr;
}

struct ChargingCase {
  const char* name;
  qor::PlayerManager::CHARACTER hero;
  bool run;
  bool charging;  // the attack started is the hero's charging special
};

TEST_F(KnockDownTest, TheShouldersSlideIsStrongerTheLongerGormRanBefore) {
  auto* shove = engine::Object::Create("Shove")->AddComponent<qor::CharacterAttack_SHOVE>();
  // The expected forces fit 15 per second of run, held between 5 and 20: 0.2 s would give 3 and
  // gets 5, 1 s gives 15, and 3 s would give 45 and gets 20.
  const std::pair<float, float> runToForce[] = {
      {0.0f, 5.0f}, {0.2f, 5.0f}, {1.0f, 15.0f}, {4.0f / 3.0f, 20.0f}, {3.0f, 20.0f}};
  for (const auto& [run, force] : runToForce) {
    // The run time is static and is read for the shove's force, so it is set before Begin.
    qor::CharacterState_WALK_GORM::lastRunTime = run;
    shove->Begin(false);
    EXPECT_FLOAT_EQ(shove->force(), force) << "after a run of " << run << " s";
    EXPECT_TRUE(shove->smokeEmitting());
    shove->End();
    EXPECT_FALSE(shove->smokeEmitting());
  }
  // Static, so it is put back to zero for whatever runs after this test.
  qor::CharacterState_WALK_GORM::lastRunTime = 0.0f;
}

TEST_F(KnockDownTest, RunningWithTheSecondAttackStartsEachHerosChargingSpecial) {
  using CH = qor::PlayerManager::CHARACTER;
  using CO = qor::PlayerManager::CONTROLLER;
  const ChargingCase cases[] = {
      {"Valix running", CH::VALIX, true, true},
      {"Gorm running", CH::GORM, true, true},
      {"Gorm walking", CH::GORM, false, false},
  };
  for (const ChargingCase& k : cases) {
    SCOPED_TRACE(k.name);
    const bool gormPlays = k.hero == CH::GORM;
    // The slots are filled before the scene is loaded. Slot 0 puts the tested hero on the
    // keyboard, and slot 1 gives the other one to the computer.
    qor::PlayerManager::players[0].Bind("", CO::KEYBOARD, gormPlays ? CH::GORM : CH::VALIX);
    qor::PlayerManager::players[1].Bind("", CO::CPU, gormPlays ? CH::VALIX : CH::GORM);
    engine::SceneManager::LoadScene("LVL_TUTORIAL");
    runner.Step(5);
    Character* hero = Hero(gormPlays ? "Gorm" : "Valix");
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->commander() && hero->commander()->isHuman());
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    if (k.run) keys->PressKey(engine::KeyCode::LeftShift);
    keys->PressKey(engine::KeyCode::D);
    // Thirty frames, half a second, of moving before the attack. Only the shift key tells the
    // running cases from the walking one.
    runner.Step(30);
    const float before = hero->GetPosition().x;
    keys->PressKey(engine::KeyCode::K);
    runner.Step(4);  // the key reaches the state a few frames later
    qor::CharacterAttack* attack = Performing(hero);
    ASSERT_NE(attack, nullptr) << "the second attack button attacks";
    // Each hero has a special of his own class, so either class counts as charging; the name check
    // below tells them apart.
    const bool charging = dynamic_cast<qor::CharacterAttack_RUNKICK*>(attack) != nullptr ||
                          dynamic_cast<qor::CharacterAttack_SHOVE*>(attack) != nullptr;
    EXPECT_EQ(charging, k.charging) << attack->name();
    if (k.charging) {
      EXPECT_EQ(attack->name(), gormPlays ? "Shove" : "Run_Kick");
      runner.Step(10);
      EXPECT_GT(hero->GetPosition().x, before + 0.5f) << "the special carries the hero along";
    }
    // Keys stay pressed until released, and one still held would act on the next case's hero.
    for (auto key : {engine::KeyCode::K, engine::KeyCode::D, engine::KeyCode::LeftShift}) keys->ReleaseKey(key);
    runner.Step(2);
  }
  // The slots are static and would otherwise keep the last case's heroes and controllers.
  qor::PlayerManager::ResetSlots();
}

}  // namespace
