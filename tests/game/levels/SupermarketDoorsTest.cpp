// The supermarket's door wave in the shipped scene: its clerks come out one at a time through a door
// other than the last one used, after a pause inside its range, each given his chart; the node
// succeeds only once every clerk is down, not while some still wait behind the doors; the invisible
// fist beside them.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "engine/scene/Transform.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/characters/CharacterStats.h"
#include "game/levels/supermarket/DamagerCart.h"
#include "game/levels/supermarket/InvisibleFist.h"
#include "game/levels/supermarket/LVL_SUPERMARKET.h"
#include "game/levels/supermarket/Minigame_Doors.h"
#include "tests/game/levels/LevelStory.h"

namespace {

struct Supermarket {
  qortest::Services services;
  Supermarket() {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_SUPERMARKET"));
    services.runner.Step(2);
  }
  ~Supermarket() { qor::PlayerManager::ResetSlots(); }
  qor::Minigame_Doors* Doors() {
    engine::Object* o = engine::Object::Find("MG_DOORS");
    return o ? o->GetComponent<qor::Minigame_Doors>() : nullptr;
  }
  /// Valix steps into the aisle's trigger: the level logic runs the door wave.
  void EnterTheAisle() {
    // The intro's second and the shop assistant's flight: then the aisle's trigger is live.
    for (int i = 0; i < 60 * 20 && qor::LevelLogic::currentLogicItemName != "TR_AISLE"; ++i) services.runner.Step();
    qor::LevelManager::instance()->valix->transform().SetPosition(engine::Vector3(22, 0, 0));
    services.runner.Step(3);
  }
  void Seconds(double s) { services.runner.StepSeconds(s / engine::Time::timeScale()); }
  [[nodiscard]] std::vector<int> DoorsUsed() {
    std::vector<int> doors;
    for (const auto& l : services.runner.log().Lines())
      if (auto at = l.text.find(" comes out of door "); at != std::string::npos)
        doors.push_back(std::stoi(l.text.substr(at + 19)));
    return doors;
  }
};

TEST(SupermarketDoors, ClerksComeOutOneAtATimeThroughAnotherDoorAfterAPauseInItsRange) {
  Supermarket m;
  qor::Minigame_Doors* doors = m.Doors();
  ASSERT_TRUE(doors);
  ASSERT_EQ(doors->enemies.size(), 4u) << "the group: every fighter under the node";
  doors->TimeBetweenDoorsMax = 30.0f;  // long pauses: the clerks stay out of the way between releases
  m.EnterTheAisle();
  // Frame by frame (blows slow the game's clock down now and then): each release comes once the
  // pause drawn at the one before has run out, and not earlier.
  std::size_t released = doors->enemySpawnIds.size();
  EXPECT_EQ(released, 1u) << "the first clerk at once";
  float pause = doors->timeout, before = 0.0f;
  for (int frame = 0; frame < 60 * 200 && released < 4; ++frame) {
    EXPECT_GE(doors->timeout, 1.3f);
    EXPECT_LE(doors->timeout, 30.0f);
    before = doors->_t;
    m.services.runner.Step();
    if (doors->enemySpawnIds.size() == released) continue;
    EXPECT_EQ(doors->enemySpawnIds.size(), released + 1) << "one at a time";
    EXPECT_GT(before + 0.1f, pause) << "not before the pause is over";
    released = doors->enemySpawnIds.size();
    pause = doors->timeout;
  }
  EXPECT_EQ(released, 4u);
  const std::vector<int> used = m.DoorsUsed();
  ASSERT_EQ(used.size(), 4u);
  EXPECT_NE(used[0], 0) << "the last-used door starts at 0: the first clerk never uses it";
  for (std::size_t i = 1; i < used.size(); ++i) EXPECT_NE(used[i], used[i - 1]) << "never the same door twice in a row";
}

TEST(SupermarketDoors, TheWaveSucceedsOnlyOnceEveryClerkIsDown) {
  Supermarket m;
  qor::Minigame_Doors* doors = m.Doors();
  ASSERT_TRUE(doors);
  doors->TimeBetweenDoorsMin = doors->TimeBetweenDoorsMax = 20.0f;
  m.EnterTheAisle();
  m.Seconds(2.0);
  doors->enemies[0]->gameObject()->SetActive(false);  // the first clerk beaten at once
  m.Seconds(1.0);
  EXPECT_TRUE(doors->IsEnabled()) << "three still wait behind the doors";
  EXPECT_EQ(qor::LMinigame::current.Get(), doors);
  for (std::size_t i = 1; i < doors->enemies.size(); ++i) doors->enemies[i]->gameObject()->SetActive(false);
  m.Seconds(0.2);
  EXPECT_FALSE(doors->IsEnabled());
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "TR_CHECKOUT") << "the success exit";
}

TEST(SupermarketDoors, AClerksChartComesFromHisNameAndTheShortestPauseIsTheEntrance) {
  EXPECT_EQ(qor::Minigame_Doors::ChartFor("Clerk_A"), "EnemyBase/SearchTarget");
  EXPECT_EQ(qor::Minigame_Doors::ChartFor("Clerk_Fat"), "EnemyFat/SearchTarget");
  EXPECT_EQ(qor::Minigame_Doors::ChartFor("FatMuscled"), "EnemyMuscled/SearchTarget") << "the muscled chart wins";
  Supermarket m;
  engine::Object* o = engine::Object::Create("Doors_short");
  auto* doors = o->AddComponent<qor::Minigame_Doors>();
  doors->TimeBetweenDoorsMin = 0.5f;
  doors->Awake();
  EXPECT_FLOAT_EQ(doors->TimeBetweenDoorsMin, 1.3f) << "raised to the entrance's length";
}

}  // namespace

namespace {

// The invisible fist by the doors: a blow from the wrong side leaves it be; one it takes sends it
// sweeping through the clerk in its way, and the clerk it finishes is counted for the achievement.
TEST(SupermarketTraps, TheInvisibleFistSweepsThroughAClerkAndCountsHisEnd) {
  Supermarket m;
  engine::Object* o = engine::Object::Find("InvisibleFist");
  auto* fist = o ? o->GetComponent<qor::InvisibleFist>() : nullptr;
  ASSERT_TRUE(fist && qor::LVL_SUPERMARKET::instance);
  qor::Character* clerk = m.Doors()->enemies[0].Get();
  clerk->transform().SetPosition(fist->transform().position() + engine::Vector3(-1.5f, -1, 0));
  clerk->stats()->health = 1.0f;
  const int before = qor::LVL_SUPERMARKET::instance->nEnemiesDeadByInvisibleFist;

  fist->ActivationHitDir = qor::InvisibleFist::ActivationHitDirection::LEFTtoRIGHT;
  fist->ApplyDamage(5.0f, engine::Vector3(-1, 0, 0));  // a blow towards the left
  EXPECT_FALSE(fist->_hitting);
  fist->ActivationHitDir = qor::InvisibleFist::ActivationHitDirection::BOTH;
  fist->ApplyDamage(5.0f, engine::Vector3(-1, 0, 0));
  EXPECT_TRUE(fist->_hitting);
  m.Seconds(1.0);
  EXPECT_FALSE(fist->_hitting) << "the sweep is over";
  EXPECT_LE(clerk->stats()->health, 0.0f);
  EXPECT_EQ(qor::LVL_SUPERMARKET::instance->nEnemiesDeadByInvisibleFist, before + 1)
      << "once, though the sweep goes on over his body";
}

}  // namespace

namespace {

// The cart: a blow sends it rolling; on a clerk at speed he takes a heavy hit, and one it finishes
// counts for the achievement; at the end of its range it stops on the limit.
TEST(SupermarketTraps, TheCartRunsOverAClerkAndStopsOnItsLimit) {
  Supermarket m;
  engine::Object* o = engine::Object::Find("Cart");
  auto* cart = o ? o->GetComponent<qor::DamagerCart>() : nullptr;
  ASSERT_TRUE(cart && qor::LVL_SUPERMARKET::instance);
  qor::Character* clerk = m.Doors()->enemies[1].Get();
  clerk->transform().SetPosition(cart->transform().position() + engine::Vector3(-4, 0, 0));
  clerk->stats()->health = 1.0f;
  const int before = qor::LVL_SUPERMARKET::instance->nEnemiesDeadByInvisibleFist;
  cart->ApplyDamage(4.0f, engine::Vector3(-1, 0, 0));  // a hero's blow from its right
  m.Seconds(1.0);
  EXPECT_LE(clerk->stats()->health, 0.0f) << "run over";
  EXPECT_EQ(qor::LVL_SUPERMARKET::instance->nEnemiesDeadByInvisibleFist, before + 1);
  for (int i = 0; i < 6; ++i) {
    cart->ApplyDamage(4.0f, engine::Vector3(-1, 0, 0));
    m.Seconds(0.5);
  }
  EXPECT_GE(cart->transform().position().x, cart->xConstraints.x - 1e-3f) << "held on its limit";
}

}  // namespace
