// The train chase played headless from its scene start to its end: by one keyboard player with the
// computer on the other horse, by two keyboard players, and lost, which leads through game over to
// the restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <string>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/levels/trainchase/Horse.h"
#include "game/levels/trainchase/Minigame_TRAINCHASE.h"
#include "game/services/Options.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/TrainChasePilot.h"
#include "tests/game/levels/Restarter.h"

using namespace qortest;

namespace {

LevelPlay Chase(const char* script, int humans, long frames) {
  return ScriptedPlay("LVL_TRAINCHASE", script, humans, frames);
}

// The ride: the chase begins, the train far, the meter full and the train near, both heroes board
// it, the camera goes up and the boss's train is asked for.
const std::vector<std::string> kChaseStory = {story::SceneLoaded("LVL_TRAINCHASE"),
                                              "Minigame_TRAINCHASE: the chase begins",
                                              "Minigame_TRAINCHASE: TRAIN_FAR",
                                              "Minigame_TRAINCHASE: TRAIN_NEAR",
                                              "Minigame_TRAINCHASE: ON_TRAIN",
                                              "Minigame_TRAINCHASE: both heroes are on the train",
                                              story::CutsceneStarted("CS_ON_THE_TRAIN"),
                                              "LVL_WESTERN_TRAIN_CutsceneScript: Fade_Start",
                                              "LVL_WESTERN_TRAIN_CutsceneScript: Fade_End",
                                              story::CutsceneEnded(),
                                              story::LevelComplete("LVL_TRAINCHASE"),
                                              story::NextLevelAsked()};

TEST(TrainChasePlay, OnePlayerWithTheComputerPartnerBoardsTheTrain) {
  const LevelRun run = Play(Chase("trainchase_level.script", 1, 3200), Riders{1});
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kChaseStory));
  EXPECT_TRUE(story::Told(run, {"Valix leaps onto the train", "Valix is on the roof"}));
  EXPECT_TRUE(story::Told(run, {"Gorm rides to the ladder", "Gorm is on the roof"}));
  ReportLength(run, "the train chase");
}

TEST(TrainChasePlay, TwoPlayersBoardTheTrain) {
  const LevelRun run = Play(Chase("trainchase_level_two.script", 2, 3200), Riders{2});
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kChaseStory));
}

// Idle humans: the player's horse stands in the barrels' way and is struck until it is spent; game
// over, and the game-over menu's Restart starts the chase again.
TEST(TrainChasePlay, ASpentHorseIsGameOverAndTheRestartRidesAgain) {
  LevelPlay play = Chase("trainchase_level.script", 1, 4000);
  play.script.clear();
  play.stopAfter.clear();
  const LevelRun run = Play(play, Restarter{"LVL_TRAINCHASE"});
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {story::SceneLoaded("LVL_TRAINCHASE"), "Minigame_TRAINCHASE: HorseValix is struck",
                                "Minigame_TRAINCHASE: HorseValix is spent", story::GameOver(),
                                story::SceneLoaded("LVL_TRAINCHASE"), "Minigame_TRAINCHASE: the chase begins"}))
      << story::Errors(run);
  EXPECT_FALSE(story::Told(run, {"HorseGorm is struck"})) << "the computer's horse is never struck";
}

}  // namespace
