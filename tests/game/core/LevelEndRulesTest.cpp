// The level-complete state's rules on the shipped tutorial with its own heroes: a level marked to
// jump directly skips the screen, the end-of-level achievements of the laboratory and the fun park
// ask for what their levels ask, and the cabinet's fair mode sends a key on the points panel back to
// the main menu. The tutorial stands in for the levels not built yet by taking their entry's scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/ScriptedDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CabConfig.h"
#include "game/core/Game.h"
#include "game/core/GameState_LEVELCOMPLETE.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/services/GameConfig.h"
#include "game/services/Options.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using CONTROLLER = qor::PlayerManager::CONTROLLER;
using CHARACTER = qor::PlayerManager::CHARACTER;

struct LevelEnd {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::Game* game = nullptr;
  qor::Character* gorm = nullptr;
  qor::Character* valix = nullptr;

  LevelEnd() {
    qor::PlayerManager::ResetSlots();
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(runner.engine().scenes().LoadNow("LVL_TUTORIAL"));
    runner.Step(3);
    game = qor::Game::instance();
    gorm = qor::LevelManager::instance()->gorm.Get();
    valix = qor::LevelManager::instance()->valix.Get();
  }
  ~LevelEnd() {
    qor::PlayerManager::ResetSlots();
    qor::CabConfig::ResetDefaults();
  }
  /// The running scene counts as the level `id` from now on.
  static void PlayAs(const std::string& id) {
    qor::GameConfig& config = qor::GameConfig::instance();
    if (id == "LVL_TUTORIAL") return;
    config.GetLevelByID("LVL_TUTORIAL")->sceneName = "LVL_TUTORIAL_elsewhere";
    config.GetLevelByID(id)->sceneName = "LVL_TUTORIAL";
  }
  static void SetHits(qor::Character* hero, const char* attack, int hits) {
    bool found = false;
    for (qor::CharacterAttack* a : hero->gameObject()->GetComponentsInChildren<qor::CharacterAttack>(true))
      if (a->name() == attack) {
        a->hitQTY = hits;
        found = true;
      }
    EXPECT_TRUE(found) << hero->gameObject()->name << " has no attack " << attack;
  }
  [[nodiscard]] bool Unlocked(const std::string& name) const {
    return runner.log().Contains("TRY TO UNLOCK " + name, engine::LogLevel::Info);
  }
  void Complete() {
    game->LevelCompleteState();
    runner.Step(2);
  }
};

}  // namespace

TEST(LevelEndRules, AJumpDirectlyLevelSkipsTheScreenThePointsAndTheAchievements) {
  LevelEnd t;
  ASSERT_TRUE(t.game && t.gorm && t.valix);
  qor::GameConfig::instance().GetLevelByID("LVL_TUTORIAL")->jumpDirectly = true;
  qor::PlayerManager::Join(0, CONTROLLER::KEYBOARD, CHARACTER::GORM);
  t.valix->stats()->resQTY = 3;  // would earn TRUE_FRIEND on a normal end
  t.gorm->stats()->points.AddPoint(40.0f);
  t.Complete();
  EXPECT_EQ(t.runner.log().Count("---->NEXT LEVEL", engine::LogLevel::Info), 1);
  EXPECT_FALSE(t.runner.log().Contains("SCORE ")) << "no score is posted";
  EXPECT_FALSE(t.runner.log().Contains("TRY TO UNLOCK", engine::LogLevel::Info)) << "no achievement";
  EXPECT_FALSE(t.runner.log().Contains("LOADLEVELWITHLOADING")) << "straight to the next scene, no loading screen";
  t.runner.Step(3);
  EXPECT_NE(engine::SceneManager::activeSceneName(), "LVL_TUTORIAL");
  EXPECT_NE(engine::SceneManager::activeSceneName(), "LOADING");
}

// The laboratory's SCIENTIST: neither GORM's shove nor VALIX's running kick hit anything there.
TEST(LevelEndRules, ScientistAsksForNoShoveAndNoRunningKickInTheLaboratory) {
  struct Case {
    const char* level;
    int shoveHits, runKickHits;
    bool unlocked;
  };
  for (const Case& c : {Case{"LVL_LAB", 0, 0, true}, Case{"LVL_LAB", 1, 0, false}, Case{"LVL_LAB", 0, 2, false},
                        Case{"LVL_ISLE", 0, 0, false}}) {
    SCOPED_TRACE(std::string(c.level) + " shove " + std::to_string(c.shoveHits) + " run kick " +
                 std::to_string(c.runKickHits));
    LevelEnd t;
    ASSERT_TRUE(t.gorm && t.valix);
    LevelEnd::PlayAs(c.level);
    LevelEnd::SetHits(t.gorm, "Shove", c.shoveHits);
    LevelEnd::SetHits(t.valix, "Run_Kick", c.runKickHits);
    t.Complete();
    EXPECT_EQ(t.Unlocked("SCIENTIST"), c.unlocked);
  }
}

// The fun park's STEAMROLLER: on hard, a hero driven by a human ended without a power-up. What the
// computer's hero did does not count.
TEST(LevelEndRules, SteamrollerAsksForAHumansHeroWithoutPowerUpsOnHard) {
  struct Case {
    int difficulty;
    int gormPowerups, valixPowerups;
    bool unlocked;
  };
  // VALIX is the human one; GORM is on the computer.
  for (const Case& c : {Case{2, 3, 0, true}, Case{2, 0, 1, false}, Case{1, 3, 0, false}}) {
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + " gorm " + std::to_string(c.gormPowerups) +
                 " valix " + std::to_string(c.valixPowerups));
    LevelEnd t;
    ASSERT_TRUE(t.gorm && t.valix);
    LevelEnd::PlayAs("LVL_LUNAPARK");
    qor::PlayerManager::Join(0, CONTROLLER::KEYBOARD, CHARACTER::VALIX);
    ASSERT_TRUE(qor::PlayerManager::IsGormCPU());
    qor::Options::instance().difficultyLevel.valueInt = c.difficulty;
    t.gorm->stats()->consumedPowerupQTY = c.gormPowerups;
    t.valix->stats()->consumedPowerupQTY = c.valixPowerups;
    t.Complete();
    EXPECT_EQ(t.Unlocked("STEAMROLLER"), c.unlocked);
    EXPECT_FALSE(t.Unlocked("SCIENTIST")) << "the laboratory's rule stays the laboratory's";
  }
}

// In the cabinet's fair mode the points panel is the last screen: the key that would show the level
// list goes back to the main menu. Out of fair mode the same key shows the list.
TEST(LevelEndRules, FairModeSendsTheKeyOnThePointsPanelBackToTheMainMenu) {
  for (const bool fair : {true, false}) {
    SCOPED_TRACE(fair ? "fair mode" : "no fair mode");
    LevelEnd t;
    qor::Game::IS_CAB = true;
    qor::CabConfig::CAB_FAIRMODE = fair;
    qor::GameState_LEVELCOMPLETE* done = t.game->levelCompleteState.Get();
    ASSERT_TRUE(done && done->pointsState && done->nextLevelState && done->gorm);
    t.Complete();
    t.runner.StepSeconds(3.0);
    ASSERT_TRUE(done->gorm->gameObject()->activeInHierarchy()) << "the portraits are up: keys count";
    const engine::Ref<engine::Object> points = done->pointsState.Get(), list = done->nextLevelState.Get();
    auto* keys = t.runner.engine().GetService<engine::ScriptedDevice>();
    keys->PressKey(engine::KeyCode::Space);
    t.runner.Step();
    keys->ReleaseKey(engine::KeyCode::Space);
    t.runner.Step(2);
    if (fair) {
      EXPECT_TRUE(!list || !list->activeSelf()) << "no level list in fair mode";
      EXPECT_EQ(engine::SceneManager::activeSceneName(), "MENU");
    } else {
      ASSERT_TRUE(points && list);
      EXPECT_FALSE(points->activeSelf());
      EXPECT_TRUE(list->activeSelf());
      EXPECT_EQ(engine::SceneManager::activeSceneName(), "LVL_TUTORIAL");
    }
  }
}
