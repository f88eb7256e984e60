// The film set played headless from its scene start to its end: by one keyboard player with the
// computer on the other hero, by two keyboard players, and lost on the barrel course, which leads
// through game over to the restart at the course's checkpoint.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/input/ScriptedDevice.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LMinigame.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/Restarter.h"

using namespace qortest;

namespace {

LevelPlay Set(const char* script, int humans, long frames) {
  return ScriptedPlay("LVL_SET", script, humans, frames);
}

// The waiting room's scene with the director standing up for his take and sitting down after it,
// the technicians turned and beaten, the barrel course walked to its end, the wrap; then the
// supermarket is asked for.
const std::vector<std::string> kSetStory = {story::SceneLoaded("LVL_SET"),
                                            story::CutsceneStarted("CS_SET"),
                                            "LVL_SET_CutsceneScript: MoveGVToTarget_Start",
                                            "LVL_SET_CutsceneScript: StopAIDirector_Start",
                                            "LVL_SET_CutsceneScript: StopAIDirector_End",
                                            "LVL_SET_CutsceneScript: SetTecniciEvil_Start",
                                            story::CutsceneEnded(),
                                            story::WaveBeaten("ENEMY_GROUP_1"),
                                            "MG_DK: the barrel course begins",
                                            "MG_DK: the barrel course is over",
                                            story::CutsceneStarted("CS_WRAP"),
                                            "LVL_SET_CutsceneScript: MovePanel_Start",
                                            "LVL_SET_CutsceneScript: EscapeVan_Start",
                                            "LVL_SET_CutsceneScript: ValixExit_Start",
                                            story::CutsceneEnded(),
                                            story::LevelComplete("LVL_SET"),
                                            story::NextLevelAsked(),
                                            story::SceneLoaded("LVL_SUPERMARKET")};

TEST(SetPlay, OnePlayerWithTheComputerPartnerReachesTheEnd) {
  const LevelRun run = Play(Set("set_level.script", 1, 4200));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kSetStory));
  if (std::getenv("QOR_SET_LOG"))
    for (const auto& l : run.lines) std::printf("%s\n", l.text.c_str());
  ReportLength(run, "the film set");
}

TEST(SetPlay, TwoPlayersReachTheEnd) {
  const LevelRun run = Play(Set("set_level_two.script", 2, 4200));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kSetStory));
}

// The player's hero goes down on the barrel course: game over, Restart, and the level starts again
// at the course's checkpoint, the waiting room's scene and the technicians not met again, and the
// course begins anew.
TEST(SetPlay, ALossOnTheCourseRestartsAtItsCheckpoint) {
  LevelPlay play = Set("set_level.script", 1, 3000);
  play.stopAfter.clear();
  play.script = ScriptBefore(play.script, 1300);  // up to the course; the walk's release dropped
  // The barrels, all at once; placed short of the course's trigger on the restart, a walk right into it.
  CheckpointLoss loss{{"LVL_SET"}};
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    loss(runner, [] { return qor::LevelLogic::currentCheckpoint == "TR_COURSE" && qor::LMinigame::current; });
  });
  ASSERT_TRUE(loss.downed) << "the course is entered with its trigger the checkpoint " << story::Errors(run);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {"MG_DK: the barrel course begins", story::GameOver(), story::SceneLoaded("LVL_SET"),
                                "MG_DK: the barrel course begins"}))
      << story::Errors(run);
  EXPECT_FALSE(story::Told(run, {story::GameOver(), story::SceneLoaded("LVL_SET"), story::CutsceneStarted("CS_SET")}))
      << "the waiting room's scene is not played again";
  EXPECT_GT(loss.restartedAt, 40.0f) << "short of the course's trigger at x 48, far from the start";
}

}  // namespace
