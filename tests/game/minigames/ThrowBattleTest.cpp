/*
 * Exercises the fruit battle at three levels, each fixture building on the one before. The first
 * tests hold and throw single fruits and let the runner's frames carry them. The next group steps
 * one enemy brain by hand through Update, so each state change can be seen on its own. The last
 * group puts a battle node into a level, enters it through the level logic and watches whether its
 * success exit becomes enabled. Health is set directly throughout, so a fighter can be downed
 * without a real fight.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LogicNodes.h"
#include "game/core/PickablesManager.h"
#include "game/minigames/throwbattle/ItemGenerator.h"
#include "game/minigames/throwbattle/Minigame_ThrowBattle.h"
#include "game/minigames/throwbattle/ThrowBattleAI.h"
#include "game/minigames/throwbattle/ThrowBattleItem.h"
#include "game/services/GameConfig.h"
#include "game/services/Options.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_GRAB.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "tests/game/items/ItemsFixture.h"

namespace {

using namespace qortest;
using qor::ThrowBattle_EnemyAI;
using TB = qor::ThrowBattle_EnemyAI::TB_State;
using State = qor::PickableItem::STATE;
using V3 = engine::Vector3;

/// A shop: both heroes on the left (Gorm human), a pile of fruit on the right, throwing spots at
/// three depths, and the battle node "TB" with its success exit "AFTER".
struct ThrowBattle : LevelTest {
  Fighter gorm, valix;
  qor::ItemGenerator* pile = nullptr;
  std::vector<engine::Ref<engine::Object>> spots;
  // The data path is set before PlayerPrefs reloads, so the reload works on this test's own
  // directory. Options, GameConfig and the checkpoint are static state that would otherwise carry
  // over from the previous test.
  void SetUp() override {
    LevelTest::SetUp();
    std::filesystem::create_directories(content.dir / "data");
    engine::Application::SetPersistentDataPath(content.dir / "data");
    engine::PlayerPrefs::Reload();
    qor::Options::Empty();
    qor::GameConfig::Empty();
    qor::LevelLogic::currentCheckpoint = "";
    (void)hub();
    MakeGround(100.0f);
    gorm = MakeToucher("Gorm", qor::Character::Faction::GOOD, {0, 0, 0});
    gorm.c->SetCommander<qor::CharacterCommander_PLAYER>();
    valix = MakeToucher("Valix", qor::Character::Faction::GOOD, {0, 0, 4});
    hub()->gorm = gorm.c;
    hub()->valix = valix.c;
    engine::Object* p = engine::Object::Create("Pile");
    pile = p->AddComponent<qor::ItemGenerator>();
    // Fruit i lies at x 20 and z 2 * i, and the spots below use the same depths at x 15. Gorm
    // stands at z 0 and Valix at z 4, so each hero has a spot at exactly his own depth. Several
    // tests depend on these numbers.
    for (int i = 0; i < 3; ++i) {
      auto* fruit =
          MakeItem<qor::ThrowBattle_Item>("Fruit" + std::to_string(i), {20.0f, 0, 2.0f * static_cast<float>(i)});
      fruit->transform().SetParent(&p->transform(), true);
      pile->items.emplace_back(fruit->gameObject());
    }
    for (float z : {0.0f, 2.0f, 4.0f}) {
      engine::Object* s = engine::Object::Create("Spot");
      s->transform().SetPosition({15.0f, 0.0f, z});
      spots.emplace_back(s);
    }
    runner.Step(2);
  }
  void TearDown() override {
    qor::Options::Empty();
    qor::GameConfig::Empty();
  }
  // Looks the slot up afresh on each call, because the pile refills a slot after its fruit breaks.
  // A pointer kept from an earlier call may therefore refer to the broken fruit. Returns null
  // while the slot's object is gone.
  qor::ThrowBattle_Item* Fruit(std::size_t i) {
    engine::Object* o = pile->items[i].Get();
    return o ? o->GetComponent<qor::ThrowBattle_Item>() : nullptr;
  }
  // Makes the fighter the one who may pick the item before putting it in his hand. A failed ASSERT
  // here leaves only this helper, so the calling test runs on with an empty hand.
  static void Hold(const Fighter& f, qor::PickableItem* item) {
    item->SetPickable(f.c);
    ASSERT_TRUE(f.c->interactions()->PutInHand(item));
  }
  /// Steps until the fruit is gone; the seconds it took (or -1 after `limit`).
  double FlightTime(qor::PickableItem* item, double limit = 4.0) {
    // The weak check needs a Ref: the fruit is destroyed during the loop, and the raw pointer
    // would then dangle.
    const engine::Ref<qor::PickableItem> alive(item);
    // Counts frames at 60 a second, so the default limit allows 240 of them. The check comes
    // before the step, which gives 0 for a fruit that is already gone.
    for (int i = 0; i < static_cast<int>(limit * 60.0); ++i) {
      if (!alive || alive->destroyed()) return i / 60.0;
      runner.Step(1);
    }
    return -1.0;
  }
  Fighter Thug(const std::string& name, const V3& pos) {
    Fighter f = MakeToucher(name, qor::Character::Faction::EVIL, pos);
    f.c->SetDirection({-1, 0, 0});
    return f;
  }
};

// Compares duration and path for each pairing of thrower and fruit. An enemy's throw of an
// ordinary fruit depends on difficulty, 2.5 s on easy and 1 s on hard, and goes to the aimed
// point. A hero's throw, or a heroes' fruit in an enemy's hand, takes 1 / 0.6 = 1.67 s and covers
// 40 units to the right. The last case uses difficulty 2 to show that the setting does not shorten
// that flight.
TEST_F(ThrowBattle, FruitFlightsLastTheirRateAndBreakAtTheEnd) {
  struct Case {
    const char* name;
    bool heroThrows;
    bool playerFruit;
    int difficulty;
    double seconds;
    float endX;  // from the start point (hero) or the aimed x (enemy)
  };
  for (const Case& c :
       {Case{"hero, enemy fruit", true, false, 0, 1.0 / 0.6, 40.0f}, Case{"enemy on easy", false, false, 0, 2.5, -3.0f},
        Case{"enemy on hard", false, false, 2, 1.0, -3.0f},
        Case{"enemy throws a heroes' fruit", false, true, 2, 1.0 / 0.6, 40.0f}}) {
    SCOPED_TRACE(c.name);
    qor::Options::instance().difficultyLevel.valueInt = c.difficulty;
    Fighter thrower = c.heroThrows ? gorm : Thug(std::string("Thug") + c.name, {10, 0, 0});
    thrower.c->SetDirection({c.heroThrows ? 1.0f : -1.0f, 0, 0});
    qor::ThrowBattle_Item* fruit = c.playerFruit ? MakeItem<qor::ThrowBattle_ItemPlayer>("Melon", {12, 0, 0})
                                                 : MakeItem<qor::ThrowBattle_Item>("Apple", {12, 0, 0});
    runner.Step(1);
    // Set in every case, though only the two aimed throws are expected to land by it; the other
    // two measure their end from the start point.
    fruit->target = V3(-5.0f, 0.0f, 1.0f);
    Hold(thrower, fruit);
    runner.Step(1);
    // Read after a frame in the hand, because the distance counts from where the throw begins and
    // not from where the fruit was created.
    const V3 start = fruit->transform().position();
    thrower.c->interactions()->ThrowFirstItem(1.0f);
    const engine::Ref<qor::PickableItem> alive(fruit);
    runner.StepSeconds(c.seconds * 0.5);
    ASSERT_TRUE(alive);
    const V3 mid = fruit->transform().position();
    // An endX of -3 doubles as the mark of an aimed throw: -5 - 3 gives -8 wherever the thrower
    // stands. Otherwise it is a distance, so a start at x 10 would end at 50 and pass x 30
    // halfway.
    const float endX = c.endX == -3.0f ? -8.0f : start.x + c.endX;  // aimed at x -5, landing 3 beyond
    EXPECT_NEAR(mid.x, (start.x + endX) * 0.5f, 1.0f);
    EXPECT_GT(mid.y, c.endX == -3.0f ? 3.0f : 0.8f) << "the arc's top";
    // Half the flight has already been stepped above, so only the other half is left to measure.
    const double t = FlightTime(fruit);
    EXPECT_NEAR(t, c.seconds * 0.5, 0.1) << "broken at the end of its flight, hit or not";
  }
}

TEST_F(ThrowBattle, AHeroFruitHurtsTheFirstEnemyInItsWayThreeTimesItsDamage) {
  Fighter thug = Thug("Thug", {8, 0, 0});
  const float before = thug.stats->health;
  qor::ThrowBattle_Item* fruit = MakeItem<qor::ThrowBattle_Item>("Apple", {1, 0, 0});
  fruit->rangedDamageAdd = 2.0f;
  runner.Step(1);
  Hold(gorm, fruit);
  runner.Step(1);
  gorm.c->interactions()->ThrowFirstItem(1.0f);
  // This call also runs the frames in which the fruit reaches the thug at x 8, so the health and
  // log checks must follow it. The full flight is 1.67 s; a fruit that broke on contact would fall
  // short of 1.5, and a timeout gives -1 and fails too.
  EXPECT_GT(FlightTime(fruit), 1.5) << "a hit does not end the flight";
  EXPECT_LT(thug.stats->health, before);
  EXPECT_TRUE(runner.log().Contains("thrown by Gorm hit Thug"));
}

TEST_F(ThrowBattle, AFruitWithoutAHolderIsNotThrown) {
  qor::ThrowBattle_Item* fruit = Fruit(0);
  fruit->Throw(V3(500, 0, 0));
  runner.Step(10);
  EXPECT_NE(fruit->state(), State::DROPPING);
  EXPECT_FALSE(fruit->destroyed());
}

TEST_F(ThrowBattle, ThePileMakesABrokenFruitAgainWhereItLay) {
  // Copied before the damage, since the object it is read from is about to be replaced.
  const V3 at = Fruit(1)->transform().position();
  Fruit(1)->SubtractHealth(10.0f);
  runner.Step(2);
  ASSERT_NE(Fruit(1), nullptr);
  EXPECT_FALSE(Fruit(1)->destroyed());
  EXPECT_EQ(Fruit(1)->transform().position(), at);
}

// One enemy brain without a battle node around it. The tests call Update themselves, and frames
// run only where a test asks for them. With idItem set, the enemy wants that one fruit of the
// pile; with -1 it takes any free one.
struct AI : ThrowBattle {
  std::shared_ptr<ThrowBattle_EnemyAI> ai = std::make_shared<ThrowBattle_EnemyAI>();
  Fighter thug;
  void SetUp() override {
    ThrowBattle::SetUp();
    thug = Thug("Thug", {18, 0, 0});
    runner.Step(1);
    ai->host = hub();
    ai->Init(thug.c, pile, spots, {gorm.c, valix.c}, false);
    ai->AIenabled = true;
  }
};

// The lowest x is the spots' 15 less 1, and the highest is the fruit's 20 plus 1.
TEST_F(AI, WalkingRangeSpansSpotsAndFruitWithAMargin) {
  EXPECT_FLOAT_EQ(ai->minMaxPosition.x, 14.0f);
  EXPECT_FLOAT_EQ(ai->minMaxPosition.y, 21.0f);
  EXPECT_TRUE(runner.log().Contains("MD_THROWBATTLE minmax area: (14.0, 21.0)"));
}

TEST_F(AI, AnOwnFruitHeldElsewhereKeepsItWaitingAndNearestFruitIsTakenOtherwise) {
  ai->idItem = 2;
  // Fruit 2 is the enemy's own but sits in Gorm's hand, so the enemy must not settle for another
  // one.
  Hold(gorm, Fruit(2));
  for (int i = 0; i < 4; ++i) {
    ai->Update();
    EXPECT_NE(ai->state, TB::GOTO_BETTERPOS);
  }
  EXPECT_EQ(ai->targetItem.Get(), nullptr);
  ai->idItem = -1;
  // From z 2.2, fruit 1 at z 2 is 0.2 away and fruit 0 is 2.2 away, so the choice is clear. Fruit
  // 2 is still held.
  thug.c->transform().SetPosition({20.0f, 0, 2.2f});
  ai->state = TB::FIND_ITEM;
  ai->Update();
  EXPECT_EQ(ai->state, TB::GOTO_ITEM);
  EXPECT_EQ(ai->targetItem.Get(), Fruit(1)->gameObject()) << "the nearest free fruit";
}

TEST_F(AI, AimFollowsTheStandingHeroAndTheSpotNearestInDepth) {
  struct Case {
    const char* name;
    float gormHp, valixHp;
    const Character* expected;
  };
  for (const Case& c : {Case{"valix down", 100, 0, gorm.c}, Case{"gorm down", 0, 100, valix.c}}) {
    SCOPED_TRACE(c.name);
    gorm.stats->health = c.gormHp;
    valix.stats->health = c.valixHp;
    // Repeated so that a choice which only sometimes falls on the downed hero would show up. Each
    // round puts the fruit and the state back, because Update has moved on to GOTO_BETTERPOS.
    for (int i = 0; i < 20; ++i) {
      ai->targetItem = Fruit(0)->gameObject();
      ai->state = TB::FIND_BETTERPOS;
      ai->Update();
      EXPECT_EQ(ai->state, TB::GOTO_BETTERPOS);
      EXPECT_EQ(ai->currentTarget, c.expected->GetPosition());
      EXPECT_EQ(Fruit(0)->target, c.expected->GetPosition());
      EXPECT_FLOAT_EQ(ai->betterPosition->transform().position().z, c.expected->GetPosition().z);
      EXPECT_TRUE(ai->showTarget) << "no delay: the marker shows in the aiming frame";
    }
  }
}

// Walks through the states one Update at a time. The test supplies what walking would bring about,
// so a failure points to a single transition.
TEST_F(AI, TheCycleWalksPicksAimsThrowsAndPauses) {
  ai->idItem = 0;
  // Equal bounds fix the pause at 0.5 s, which makes the 0.6 s wait further down long enough.
  ai->minPauseBetweenThrow = ai->maxPauseBetweenThrow = 0.5f;
  qor::InputState& in = thug.c->commander()->input()->state();
  ai->Update();
  ASSERT_EQ(ai->state, TB::GOTO_ITEM);
  // Walking is requested through the enemy's own input state. From x 18 to the fruit at x 20, both
  // at z 0, the move is purely along x.
  ai->Update();
  EXPECT_GT(in.moveVector.x, 0.0f) << "toward its fruit";
  EXPECT_FLOAT_EQ(in.moveVector.y, 0.0f);
  EXPECT_EQ(in.lookVector, V3(-1, 0, 0)) << "facing the heroes all along";
  EXPECT_EQ(thug.c->direction(), V3(-1, 0, 0));
  // Being allowed to pick the fruit stands for having reached it; this is what takes the enemy out
  // of GOTO_ITEM.
  Fruit(0)->SetPickable(thug.c);
  ai->Update();
  ASSERT_EQ(ai->state, TB::PICK_ITEM);
  ai->Update();
  ASSERT_EQ(ai->state, TB::FIND_BETTERPOS);
  EXPECT_EQ(Fruit(0)->picker(), thug.c);
  ai->Update();
  ASSERT_EQ(ai->state, TB::GOTO_BETTERPOS);
  ai->Update();
  EXPECT_FALSE(ai->state == TB::THROW) << "still away from the spot";
  // Half a unit from the spot counts as arrived, while the 3 units of the check before did not.
  thug.c->transform().SetPosition(ai->betterPosition->transform().position() + V3(0.5f, 0, 0));
  ai->Update();
  ASSERT_EQ(ai->state, TB::THROW);
  ai->Update();
  EXPECT_EQ(ai->state, TB::MOVING);
  EXPECT_TRUE(thug.sm->IsState<qor::CharacterState_THROW>());
  // The pause runs out on the runner's frames: the state goes from MOVING to FIND_ITEM without a
  // call to Update.
  runner.StepSeconds(0.6);
  EXPECT_EQ(ai->state, TB::FIND_ITEM) << "the drawn pause is over";
  ai->Update();
  EXPECT_FALSE(ai->showTarget) << "the marker goes when the next fruit is sought";
}

TEST_F(AI, NothingHappensWhileOffOrDown) {
  // Each pass leaves one reason to stay put: first switched off with full health, then switched on
  // with none.
  for (bool enabled : {false, true}) {
    ai->AIenabled = enabled;
    thug.stats->health = enabled ? 0.0f : 100.0f;
    ai->Update();
    EXPECT_EQ(ai->state, TB::FIND_ITEM);
    EXPECT_TRUE(ai->IsDeath() == enabled);
  }
}

/// The battle node over the shop: two throwing enemies under it, a marker, a reinforcement model.
struct Battle : ThrowBattle {
  qor::Minigame_ThrowBattle* node = nullptr;
  qor::LTrigger* after = nullptr;
  Fighter thugs[2];
  engine::Object* reinforcement = nullptr;
  // Builds the whole scene before the first frame. The thugs hang under the node, which is how it
  // finds its enemies. Without the template, the model and the spawn point both stay unset even if
  // extra enemies are asked for.
  void Make(int extra, bool withTemplate = true) {
    engine::Object* o = engine::Object::Create("TB");
    node = o->AddComponent<qor::Minigame_ThrowBattle>();
    node->GoOnSuccess = "AFTER";
    node->numExtraEnemies = extra;
    node->itemEnemies = pile;
    node->launchPositions = spots;
    node->targetModel = engine::Object::Create("Marker");
    node->targetModel->SetActive(false);
    for (int i = 0; i < 2; ++i) {
      thugs[i] = Thug("Thug" + std::to_string(i), {18.0f, 0, 2.0f * static_cast<float>(i)});
      thugs[i].c->transform().SetParent(&o->transform(), true);
    }
    if (withTemplate) {
      reinforcement = engine::Object::Create("Extra");
      Fighter model = MakeToucher("ExtraThug", qor::Character::Faction::EVIL, {});
      reinforcement = model.c->gameObject();
      reinforcement->SetActive(false);
      node->extraEnemyTemplate = reinforcement;
      node->spawnPoint = engine::Object::Create("Spawn");
      node->spawnPoint->transform().SetPosition({10, 0, 0});
    }
    // The level script lists its nodes when it starts.
    engine::Object::Create("LevelLogic")->AddComponent<qor::LevelLogic>();
    after = engine::Object::Create("AFTER")->AddComponent<qor::LTrigger>();
    runner.Step(2);
  }
  // Needs Make first, which creates the level logic. The frame after GoTo lets the node set itself
  // up.
  void Reach() {
    qor::LevelLogic::Instance->GoTo("TB");
    runner.Step(1);
  }
  // Empties the health of whoever fills the slots now, reinforcements included. The node reacts
  // only in later frames, so callers must step the runner afterwards.
  void DownAll() {
    for (const auto& ai : node->AIs)
      if (Character* c = ai->enemy.Get()) c->stats()->health = 0.0f;
  }
};

TEST_F(Battle, ReinforcementsReplaceTheDownedAndTheLastDownWinsThroughTheSuccessExit) {
  Make(2);
  // Two thugs and two reinforcements, counted before the battle is entered.
  EXPECT_FLOAT_EQ(node->totalHealth, 4.0f);
  Reach();
  ASSERT_TRUE(node->IsEnabled());
  EXPECT_EQ(qor::LMinigame::current.Get(), node);
  ASSERT_EQ(node->AIs.size(), 2u);
  EXPECT_EQ(node->AIs[1]->idItem, 1);
  runner.StepSeconds(0.5);
  EXPECT_TRUE(node->AIs[0]->AIenabled && node->AIs[1]->AIenabled) << "switched on 0.3 s apart";
  // Waves 0 and 1 down only the enemy in slot 1, and a reinforcement fills it: numExtraEnemies
  // goes 2, 1, 0 and currentHealth 4, 3, 2. Wave 2 downs both slots with nobody left to send,
  // which wins.
  for (int wave = 0; wave < 3; ++wave) {
    SCOPED_TRACE(wave);
    ASSERT_FALSE(after->IsEnabled());
    Character* before1 = node->AIs[1]->enemy.Get();
    before1->stats()->health = 0.0f;
    if (wave == 2) node->AIs[0]->enemy->stats()->health = 0.0f;
    runner.StepSeconds(0.5);
    if (wave < 2) {
      EXPECT_NE(node->AIs[1]->enemy.Get(), before1) << "a reinforcement took the fallen one's place";
      // The spawn point is at x 10, so the newcomer starts at 25; the bound of 21 leaves room for
      // what it walks in the half second.
      EXPECT_GT(node->AIs[1]->enemy->GetPosition().x, 21.0f) << "placed 15 units right of the spawn point";
      EXPECT_EQ(node->numExtraEnemies, 1 - wave);
      EXPECT_FLOAT_EQ(node->currentHealth, static_cast<float>(3 - wave));
    }
  }
  EXPECT_TRUE(after->IsEnabled());
  EXPECT_FALSE(node->IsEnabled());
  EXPECT_EQ(runner.log().Count("TB: AFTER"), 1);
  EXPECT_EQ(qor::LMinigame::current.Get(), nullptr);
  EXPECT_FALSE(pile->gameObject()->activeSelf());
}

TEST_F(Battle, ANodeLeftEnabledAfterItsWinTakesItsExitOnce) {
  Make(0);
  // The node stays enabled with all its enemies down, so the winning condition holds in each of
  // the five frames. The exit must still be taken only once.
  node->DisableOnExit = false;
  Reach();
  DownAll();
  runner.Step(5);
  EXPECT_TRUE(node->IsEnabled());
  EXPECT_EQ(runner.log().Count("TB: AFTER"), 1);
}

// The missing reinforcement still counts as an enemy to beat: numExtraEnemies stays at 1 and the
// exit stays closed with both thugs down.
TEST_F(Battle, WithoutAReinforcementModelTheBattleCannotBeWon) {
  Make(1, false);
  Reach();
  DownAll();
  runner.StepSeconds(1.0);
  EXPECT_FALSE(after->IsEnabled());
  EXPECT_EQ(node->numExtraEnemies, 1);
}

TEST_F(Battle, EnemiesAimAtAHumanTwiceAsOftenAsAtAComputerPartner) {
  Make(0);
  Reach();
  ASSERT_FALSE(node->AIs.empty());
  const auto& list = node->AIs[0]->targetCharacters;
  // Gorm, the human, is entered twice and Valix once, so an even pick from the list falls on Gorm
  // two times in three.
  ASSERT_EQ(list.size(), 3u);
  int atGorm = 0;
  for (const auto& t : list) atGorm += t.Get() == gorm.c ? 1 : 0;
  EXPECT_EQ(atGorm, 2);
  EXPECT_FALSE(node->valixIsPlayer);
}

TEST_F(Battle, GrabPicksUpThenThrowsAndCountsAReviveOfTheDownedPartner) {
  Make(0);
  Reach();
  qor::InputState press;
  press.grab = qor::InputState::ButtonState::DOWN;
  qor::ThrowBattle_Item* fruit = MakeItem<qor::ThrowBattle_Item>("Apple", {0.2f, 0, 0});
  runner.Step(1);
  fruit->SetPickable(gorm.c);
  // Makes the fruit Gorm's candidate, so that the first press picks it up instead of finding
  // nothing.
  hub()->pickablesManager().AddCandidateBind(gorm.c, fruit);
  ASSERT_TRUE(gorm.sm->InterceptGrabInput(press));
  EXPECT_TRUE(gorm.sm->IsState<qor::CharacterState_GRAB>());
  runner.Step(1);
  // Puts the fruit in the hand directly and returns Gorm to idle, so the second press does not
  // depend on how long the grab takes.
  Hold(gorm, fruit);
  gorm.sm->ChangeState<qor::CharacterState_IDLE>();
  // With the partner stunned, the press is counted in numHitGorm as a revive.
  valix.sm->ChangeState<qor::CharacterState_STUNNED_PLAYER>();
  ASSERT_TRUE(gorm.sm->InterceptGrabInput(press));
  EXPECT_FLOAT_EQ(node->numHitGorm, 1.0f);
  EXPECT_TRUE(gorm.sm->IsState<qor::CharacterState_IDLE>()) << "the reviver is left idle";
}

TEST_F(Battle, NoHitWinsOfBothBattlesUnlockTheAchievementAndTheFirstResetsItsFlag) {
  qor::GameConfig& cfg = qor::GameConfig::instance();
  // Starts at "true" so that the reset on entering the battle can be seen.
  cfg.SetFlag("NO_HITS_SUPERMARKET_1", "true");
  cfg.SetFlag("NO_HITS_SUPERMARKET_2", "false");
  Make(0);
  // Must be set before Reach, because entering the battle resets the flag named after this ID.
  node->ID = "SUPERMARKET_1";
  Reach();
  EXPECT_EQ(cfg.GetFlagByID("NO_HITS_SUPERMARKET_1").val, "false") << "reset when the battle is set up";
  gorm.stats->health -= 1.0f;
  DownAll();
  runner.Step(2);
  ASSERT_TRUE(after->IsEnabled());
  EXPECT_EQ(cfg.GetFlagByID("NO_HITS_SUPERMARKET_1").val, "false") << "the human was hit";
  // The log covers the whole test, so this check has to come before the second battle writes that
  // very line.
  EXPECT_FALSE(runner.log().Contains("TRY TO UNLOCK FRUIT", engine::LogLevel::Info));

  // Set by hand, as if the first battle had been won unhurt; the unlock needs both flags. The same
  // node then plays the second battle under a new ID, with its thugs back at full health. Gorm is
  // not healed, so the point he lost earlier must not count against him here.
  cfg.SetFlag("NO_HITS_SUPERMARKET_1", "true");
  qor::Minigame_ThrowBattle* second = node;
  second->ID = "SUPERMARKET_2";
  second->numExtraEnemies = 0;
  for (Fighter& t : thugs) t.stats->health = 100.0f;
  Reach();
  DownAll();
  runner.Step(2);
  EXPECT_EQ(cfg.GetFlagByID("NO_HITS_SUPERMARKET_2").val, "true");
  EXPECT_TRUE(runner.log().Contains("TRY TO UNLOCK FRUIT", engine::LogLevel::Info));
}

}  // namespace
