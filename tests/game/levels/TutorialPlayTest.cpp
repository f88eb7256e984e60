// The tutorial played headless from its scene start to its end: by one keyboard player with the
// computer on the other hero, by two keyboard players, and lost, which leads through game over to the
// restart.
#include <gtest/gtest.h>

#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

LevelPlay Tutorial(const char* script, int humans) {
  LevelPlay play;
  play.scene = "LVL_TUTORIAL";
  play.script = DataScript(script);
  play.humans = humans;
  play.maxFrames = 1500;
  return play;
}

// The level's story, whoever plays it: the first group met and beaten, the end, and the next level
// asked for (it is not shipped yet, so the game goes back to the menu).
const std::vector<std::string> kTutorialStory = {
    story::SceneLoaded("LVL_TUTORIAL"), story::NodeExit("TR_WALK", "GoOnEnter"), story::WaveBeaten("EG_FIRST"),
    story::LevelComplete("LVL_TUTORIAL"), story::NextLevelAsked(), story::SceneLoaded("MENU")};

TEST(TutorialPlay, OnePlayerWithTheComputerPartnerReachesTheEnd) {
  const LevelRun run = Play(Tutorial("tutorial_level.script", 1));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kTutorialStory));
}

TEST(TutorialPlay, TwoPlayersReachTheEnd) {
  const LevelRun run = Play(Tutorial("tutorial_level_two.script", 2));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kTutorialStory));
}

// The player's hero goes down in the fight: game over, the game-over menu's first button (Restart,
// confirmed with Space) loads the level again.
TEST(TutorialPlay, ALossReachesGameOverAndTheRestart) {
  LevelPlay play = Tutorial("tutorial_level.script", 1);
  play.script = "frame 5 press D\nframe 150 release D\nframe 700 press Space\nframe 702 release Space\n";
  play.maxFrames = 800;
  bool downed = false;
  const LevelRun run = Play(play, [&](engine::testing::Runner&) {
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (downed || !hub || !hub->valix || hub->valix->GetPosition().x < 10.0f) return;
    hub->valix->stats()->health = 0.0f;  // the thugs' blows, all at once
    downed = true;
  });
  ASSERT_TRUE(downed);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {story::SceneLoaded("LVL_TUTORIAL"), story::GameOver(),
                                story::SceneLoaded("LVL_TUTORIAL")}));
}

}  // namespace
