// The airport played headless from its scene start to its end: by one keyboard player with the
// computer on the other hero, by two keyboard players, and lost, which leads through game over to
// the restart at the last checkpoint.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/input/ScriptedDevice.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/Restarter.h"

using namespace qortest;

namespace {

LevelPlay Airport(const char* script, int humans, long frames = 4000) {
  LevelPlay play = ScriptedPlay("LVL_AIRPORT", script, humans, frames);
  play.stopAfter = "Scene 'LVL_PADDOCK' loaded";  // the next level, the paddock
  return play;
}

// The apron's guards, the runway run behind the travelling camera, the boss on his motorbike with
// the bikers and foot enemies, the heroes lifting two bikes and riding off after the plane.
const std::vector<std::string> kAirportStory = {story::SceneLoaded("LVL_AIRPORT"),
                                                story::WaveBeaten("EG_APRON"),
                                                "MG_AIRPORT_SCROLL: the scroll begins",
                                                "MG_AIRPORT_SCROLL: the end point is reached",
                                                "MG_AIRPORT_SCROLL: the scroll is won",
                                                story::Won("MG_AIRPORT_SCROLL"),
                                                "MG_AIRPORT_BOSS: the fight begins",
                                                "BossBike: the bike falls",
                                                "MG_AIRPORT_BOSS: the boss's motorbike is down, no more arrivals",
                                                "MG_AIRPORT_BOSS: #### the boss is beaten, the heroes lift the motorbikes ####",
                                                "MG_AIRPORT_BOSS: #### END ####",
                                                story::Won("MG_AIRPORT_BOSS"),
                                                story::CutsceneStarted("CS_RIDEOFF"),
                                                "LVL_AIRPORT_CutsceneScript: GVMoto_Start",
                                                "LVL_AIRPORT_CutsceneScript: EndLevel_Start",
                                                "LVL_AIRPORT_CutsceneScript: EndLevel_End",
                                                story::LevelComplete("LVL_AIRPORT"),
                                                story::NextLevelAsked(),
                                                story::SceneLoaded("LVL_PADDOCK")};

TEST(AirportPlay, OnePlayerWithTheComputerPartnerReachesTheEnd) {
  const LevelRun run = Play(Airport("airport_level.script", 1));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kAirportStory));
  EXPECT_TRUE(story::Told(run, {"MG_AIRPORT_BOSS: Valix lifted the motorbike", "MG_AIRPORT_BOSS: Gorm lifted the motorbike"}) ||
              story::Told(run, {"MG_AIRPORT_BOSS: Gorm lifted the motorbike", "MG_AIRPORT_BOSS: Valix lifted the motorbike"}));
  // The fight's markers are the story's milestones, not faults: no error line of the level's own.
  for (const auto& l : run.lines) {
    if (l.level >= engine::LogLevel::Error) {
      EXPECT_EQ(l.text.find("MG_AIRPORT"), std::string::npos) << l.text;
    }
  }
  ReportLength(run, "the airport");
}

TEST(AirportPlay, TwoPlayersReachTheEnd) {
  const LevelRun run = Play(Airport("airport_level_two.script", 2));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kAirportStory));
}

// The player's hero goes down on the runway once the scroll has begun: game over, Restart, and the
// level starts again at the runway's checkpoint (x 34), the apron's guards not met again.
TEST(AirportPlay, ALossRestartsAtTheRunwayCheckpoint) {
  LevelPlay play = Airport("airport_level.script", 1, 2600);
  play.script = ScriptBefore(play.script, 640);  // up to the runway: the scroll's keys are not pressed
  play.stopAfter.clear();
  // A biker's run, all at once.
  CheckpointLoss loss{{"LVL_AIRPORT"}, false};
  bool scrolling = false;
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    loss(
        runner, [&] { return scrolling && qor::LevelLogic::currentCheckpoint == "TR_SCROLL"; },
        [&](const std::string& text) {
          if (text.find("MG_AIRPORT_SCROLL: the scroll begins") != std::string::npos) scrolling = true;
        });
  });
  ASSERT_TRUE(loss.downed) << "the apron's guards beaten, the runway's trigger is the checkpoint " << story::Errors(run);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {story::WaveBeaten("EG_APRON"), "MG_AIRPORT_SCROLL: the scroll begins", story::GameOver(),
                                story::SceneLoaded("LVL_AIRPORT")}))
      << story::Errors(run);
  EXPECT_FALSE(story::Told(run, {story::SceneLoaded("LVL_AIRPORT"), story::SceneLoaded("LVL_AIRPORT"),
                                 story::NodeExit("TR_APRON", "GoOnEnter")}))
      << "the apron's guards are not met again";
  EXPECT_GT(loss.restartedAt, 28.0f) << "at the runway's checkpoint, far from the start";
}

}  // namespace
