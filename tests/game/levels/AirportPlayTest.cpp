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

using namespace qortest;

namespace {

LevelPlay Airport(const char* script, int humans, long frames = 4000) {
  LevelPlay play;
  play.scene = "LVL_AIRPORT";
  play.script = DataScript(script);
  play.humans = humans;
  play.maxFrames = frames;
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
  RecordProperty("frames", static_cast<int>(run.completeFrame));
  std::printf("the airport played to level complete in %ld frames (%.1f s)\n", run.completeFrame, run.seconds());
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
  std::istringstream full(play.script);
  play.script.clear();
  for (std::string line; std::getline(full, line);)  // up to the runway: the scroll's keys are not pressed
    if (line.rfind("frame ", 0) == 0 && std::stol(line.substr(6)) < 640) play.script += line + "\n";
  play.stopAfter.clear();
  bool downed = false;
  int loads = 0;
  long sinceGameOver = -1, sinceRestart = -1;
  std::size_t seen = 0;
  float restartedAt = 0.0f;
  bool scrolling = false;
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    const auto& lines = runner.log().Lines();
    for (; seen < lines.size(); ++seen) {
      const std::string& text = lines[seen].text;
      if (text.find(story::SceneLoaded("LVL_AIRPORT")) != std::string::npos) ++loads;
      if (text.find("MG_AIRPORT_SCROLL: the scroll begins") != std::string::npos) scrolling = true;
      if (text.find(story::GameOver()) != std::string::npos && sinceGameOver < 0) sinceGameOver = 0;
    }
    if (sinceGameOver >= 0 && loads < 2) {  // Restart, pressed each second until the menu takes it
      auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
      if (++sinceGameOver % 60 == 0) keys->Next("press Space");
      if (sinceGameOver % 60 == 3) keys->Next("release Space");
    }
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (!hub || !hub->valix || !hub->valix->stats()) return;
    if (loads >= 2 && ++sinceRestart == 5) restartedAt = hub->valix->GetPosition().x;
    if (downed || !scrolling || qor::LevelLogic::currentCheckpoint != "TR_SCROLL") return;
    hub->valix->stats()->health = 0.0f;  // a biker's run, all at once
    downed = true;
  });
  ASSERT_TRUE(downed) << "the apron's guards beaten, the runway's trigger is the checkpoint " << story::Errors(run);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {story::WaveBeaten("EG_APRON"), "MG_AIRPORT_SCROLL: the scroll begins", story::GameOver(),
                                story::SceneLoaded("LVL_AIRPORT")}))
      << story::Errors(run);
  EXPECT_FALSE(story::Told(run, {story::SceneLoaded("LVL_AIRPORT"), story::SceneLoaded("LVL_AIRPORT"),
                                 story::NodeExit("TR_APRON", "GoOnEnter")}))
      << "the apron's guards are not met again";
  EXPECT_GT(restartedAt, 28.0f) << "at the runway's checkpoint, far from the start";
}

}  // namespace
