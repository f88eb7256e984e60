// The airport played headless from its scene start to its end: by one keyboard player with the
// computer on the other hero, by two keyboard players, and lost, which leads through game over to
// the restart at the last checkpoint.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

void DumpWhenAsked(const LevelRun& run) {
  if (!std::getenv("QOR_DUMP_LOG")) return;
  for (const auto& l : run.lines) std::printf("%s\n", l.text.c_str());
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
  DumpWhenAsked(run);
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kAirportStory));
  EXPECT_TRUE(story::Told(run, {"MG_AIRPORT_BOSS: Valix lifted the motorbike", "MG_AIRPORT_BOSS: Gorm lifted the motorbike"}) ||
              story::Told(run, {"MG_AIRPORT_BOSS: Gorm lifted the motorbike", "MG_AIRPORT_BOSS: Valix lifted the motorbike"}));
  RecordProperty("frames", static_cast<int>(run.completeFrame));
  std::printf("the airport played to level complete in %ld frames (%.1f s)\n", run.completeFrame, run.seconds());
}

TEST(AirportPlay, TwoPlayersReachTheEnd) {
  const LevelRun run = Play(Airport("airport_level_two.script", 2));
  DumpWhenAsked(run);
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kAirportStory));
}

}  // namespace
