/*
 * Drives the slap burst brawl from the moment a hero enters its trigger to the exit, by feeding
 * button presses straight into the hero's minigame state and stepping the engine by hand. Presses
 * count only after the walk-in, so the brawl tests step 1.1 seconds before slapping, and another
 * 1.5 after the last throw to let the exits finish. The difficulty table is checked without any
 * brawl. The closing scene test loads a whole level instead of the hand-built one and lets the
 * computer partner walk by himself.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/characters/CharacterCommander.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST.h"
#include "game/states/CharacterState.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/QorCONSTS.h"
#include "tests/game/minigames/MinigameFixture.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using namespace qortest;
using qor::MinigameState;
using qor::MinigameTriggerType;

struct SlapBurst : MinigameLevel {
  qor::Minigame_SLAPSBURST* node = nullptr;

  /// The building's brawl: a trigger at x = 10, an enemy sprite template thrown from one window.
  void Make(bool valixNeeded, int enemyCount) {
    // Gorm is needed in every case, so valixNeeded alone decides between a solo brawl and one that
    // waits for both.
    node = Build<qor::Minigame_SLAPSBURST>(true, valixNeeded, {MinigameTriggerType::GormAndValix});
    node->enemyCount = enemyCount;
    engine::Object* enemy = Child(node->gameObject(), "Enemy");
    enemy->AddComponent<engine::SpriteAnimator>();
    enemy->AddComponent<engine::Rigidbody>();
    // The template stays inactive; what flies out are copies of it, which ThrownCopies counts.
    enemy->SetActive(false);
    node->minigameEnemy = enemy;
    node->ThrowPoints.push_back({Child(node->gameObject(), "Window", {10, 3, 0}), {0, 10, 0}});
    // Reached last, with the rig complete. Both heroes still stand outside the trigger, so the
    // node waits until a test places them.
    Reach();
  }
  [[nodiscard]] int ThrownCopies() const {
    int n = 0;
    // The template is skipped by its name, and the trigger and window by their lack of a
    // SpriteAnimator, which leaves the copies.
    for (engine::Transform* c : node->transform().children())
      if (c->gameObject()->name != "Enemy" && c->gameObject()->GetComponent<engine::SpriteAnimator>()) ++n;
    return n;
  }
};

TEST_F(SlapBurst, PressesThrowEnemiesUntilTheCountAndTheHeroComesOutThroughTheSuccessExit) {
  Make(false, 3);
  Place(gorm, 10.0f);
  ASSERT_EQ(node->state, MinigameState::RUNNING);
  EXPECT_TRUE(gorm.c->IsIgnorable());
  EXPECT_FALSE(gorm.c->agent() && gorm.c->agent()->enabled());
  // Pressed during the walk-in, when input is not yet taken, so the press is dropped and not saved
  // up for later.
  Press(gorm, true, false);
  EXPECT_EQ(node->enemyThrowed, 0) << "no slaps while walking in";
  runner.StepSeconds(1.1);
  EXPECT_TRUE(runner.log().Contains("MG: the slap burst is on"));
  EXPECT_NEAR(gorm.c->transform().position().z, 2.0f, 0.05f) << "at most 2 units towards behind the trigger";

  Press(gorm, true, true);  // both buttons in one frame: two slaps
  EXPECT_EQ(node->enemyThrowed, 2);
  EXPECT_EQ(ThrownCopies(), 2);
  Press(gorm, false, true);
  EXPECT_EQ(node->enemyThrowed, 3);
  EXPECT_FALSE(node->canProcessInput);
  EXPECT_FALSE(triggers[0]->gameObject()->activeSelf());
  runner.StepSeconds(1.5);
  EXPECT_EQ(node->state, MinigameState::END);
  EXPECT_TRUE(after->IsEnabled());
  EXPECT_EQ(runner.log().Count("MG: the slap burst is over"), 1);
  EXPECT_EQ(qor::LMinigame::current.Get(), nullptr);
  EXPECT_TRUE(Idle(gorm));
  // What the start took from the hero must be given back, or he would leave the brawl ignorable
  // and without navigation.
  EXPECT_FALSE(gorm.c->IsIgnorable());
  EXPECT_TRUE(gorm.c->agent() == nullptr || gorm.c->agent()->enabled());
}

TEST_F(SlapBurst, BothHeroesEndItOnceAndShareTheExitTime) {
  Make(true, 4);
  Place(gorm, 10.0f);
  Place(valix, 10.0f);
  ASSERT_EQ(node->state, MinigameState::RUNNING);
  runner.StepSeconds(1.1);
  Press(valix, true, true);  // the computer partner's presses count the same
  Press(gorm, true, false);
  // The last press comes with a second one in the same frame: the exits start once.
  Press(gorm, true, true);
  // 2 + 1 + 2 slaps: the fourth reaches the count, yet the second slap of that frame still throws,
  // so the tally may pass enemyCount.
  EXPECT_EQ(node->enemyThrowed, 5);
  runner.StepSeconds(1.5);
  EXPECT_EQ(node->state, MinigameState::END);
  EXPECT_EQ(runner.log().Count("MG: the slap burst is over"), 1);
  // Each hero's wait of 0.1 to 0.4 s comes off the shared second.
  EXPECT_GE(node->totalEndAnimationTimer, 0.2f - 1e-4f);
  // Two waits take 0.2 to 0.8 s off the second, which leaves 0.8 to 0.2; the 1e-4 allows for float
  // rounding.
  EXPECT_LE(node->totalEndAnimationTimer, 0.8f + 1e-4f);
  EXPECT_TRUE(Idle(gorm));
  EXPECT_TRUE(Idle(valix));
}

TEST_F(SlapBurst, ACountOfNoneEndsAtTheFirstThrowAndAMissingTemplateIsLogged) {
  // With a count of 0 the brawl still needs one slap to end, and that slap counts even though
  // there is no template to copy.
  Make(false, 0);
  node->minigameEnemy = nullptr;
  Place(gorm, 10.0f);
  runner.StepSeconds(1.1);
  Press(gorm, true, false);
  EXPECT_TRUE(runner.log().Contains("MG: no enemy template to throw", engine::LogLevel::Error));
  runner.StepSeconds(1.5);
  EXPECT_EQ(node->state, MinigameState::END);
}

TEST_F(SlapBurst, EnemyCountFollowsTheDifficultyAndAComputerPartner) {
  // GetDifficulty is static, so a plain node without triggers will do; the level is built for its
  // heroes, as Valix's commander affects the result.
  Build<qor::Minigame>(false, false, {});
  struct Case {
    int difficulty;
    bool partnerIsCpu;
    float multiplier;
    int count;
  };
  // The multiplier scales the count, as in 18 * 1.5 = 27, and difficulty 3, past the three that
  // have counts, gives 0.
  for (const Case& c : {Case{0, false, 1, 18}, Case{0, true, 1, 11}, Case{1, false, 1, 28}, Case{1, true, 1, 18},
                        Case{2, false, 1, 38}, Case{2, true, 1, 24}, Case{3, false, 1, 0}, Case{0, false, 1.5f, 27}}) {
    SCOPED_TRACE(testing::Message() << c.difficulty << (c.partnerIsCpu ? " cpu " : " human ") << c.multiplier);
    qor::Options::instance().difficultyLevel.valueInt = c.difficulty;
    // The same Valix serves all the cases, so both branches set a commander; otherwise the one
    // from the previous case would linger.
    if (c.partnerIsCpu)
      valix.c->SetCommander<qor::CharacterCommander_CPU>();
    else
      valix.c->SetCommander<qor::CharacterCommander_PLAYER>();
    EXPECT_EQ(qor::Minigame_SLAPSBURST::GetDifficulty(c.multiplier), c.count);
  }
}

}  // namespace

namespace {

// The test level's building brawl needs both heroes: with one human who stands still, the computer
// partner walks into the door's trigger on his own, and the brawl starts once the human joins him.
TEST(SlapBurstScene, ThePartnerWalksIntoTheDoorAndTheBrawlWaitsForTheHuman) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  // The checkpoint is static and the fixture's Build leaves it empty, so it is set before the
  // scene loads.
  qor::LevelLogic::currentCheckpoint = qor::QorCONSTS::TR_START;  // from the start of the level
  ASSERT_TRUE(runner.engine().scenes().LoadNow("MINIGAME_TEST"));
  auto* node = engine::Object::FindObjectOfType<qor::Minigame_SLAPSBURST>(true);
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(node->isGormNeeded && node->isValixNeeded);
  qor::Character* valix = qor::LevelManager::instance()->valix.Get();
  ASSERT_NE(valix, nullptr);
  // Here Gorm is the computer partner and Valix the human. The loop stops as soon as Gorm is in,
  // and 900 steps bound the wait if he never arrives.
  for (int i = 0; i < 900 && !node->isGormReady; ++i) runner.Step();
  EXPECT_TRUE(node->isGormReady) << "the computer partner reached the door";
  EXPECT_EQ(node->state, MinigameState::WAIT_FOR_PLAYERS) << "the human is not there yet";
  auto* door = node->gameObject()->GetComponentInChildren<qor::MinigameTrigger>(true);
  ASSERT_NE(door, nullptr);
  // The human is set down on the door rather than steered there; the half second lets physics
  // report the contact.
  valix->transform().SetPosition(door->transform().position());
  runner.StepSeconds(0.5);
  EXPECT_EQ(node->state, MinigameState::RUNNING);
}

}  // namespace
