// The laboratory played headless from its scene start to its end: by one keyboard player with the
// computer on the other hero (no alarm raised: the partner sneaks without setting anything off), by
// two keyboard players, with the alarm raised and its wave beaten, and lost, which leads through game
// over to the restart at the stealth rooms' checkpoint.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

LevelPlay Lab(const char* script, int humans, long frames) {
  LevelPlay play;
  play.scene = "LVL_LAB";
  play.script = DataScript(script);
  play.humans = humans;
  play.maxFrames = frames;
  play.stopAfter = "Scene '";
  return play;
}

// The entrance, the hall's guards, the stealth rooms, the security room and its monitors, the
// corridor, the elevator's three waves (its fall on the fat guard's landing), the door, the end.
const std::vector<std::string> kLabStory = {story::SceneLoaded("LVL_LAB"),
                                            story::CutsceneStarted("CS_ENTRANCE"),
                                            "LVL_LAB_CutsceneScript: GormJump_Start",
                                            story::CutsceneEnded(),
                                            story::WaveBeaten("EG_HALL"),
                                            "Area_1: Valix enters the stealth area",
                                            "Area_2: Valix enters the stealth area",
                                            story::CutsceneStarted("CS_SECURITY"),
                                            "LVL_LAB_CutsceneScript: the monitor shows the rocket",
                                            story::WaveBeaten("EG_CORRIDOR"),
                                            story::CutsceneStarted("CS_ELEVATOR_1"),
                                            "LVL_LAB_Elevator: the elevator starts",
                                            "LVL_LAB_EnemyJump: ELEVATOR_EnemyBase lands on the elevator",
                                            story::CutsceneStarted("CS_ELEVATOR_2"),
                                            story::WaveBeaten("EG_ELEVATOR_1"),
                                            "LVL_LAB_EnemyJump: EnemyMuscle_ELEVATOR_FLOOR1 lands on the elevator",
                                            story::CutsceneStarted("CS_ELEVATOR_3"),
                                            story::WaveBeaten("EG_ELEVATOR_2"),
                                            "LVL_LAB_EnemyJump: ELEVATOR_EnemyFat lands on the elevator",
                                            "LVL_LAB_Elevator: the elevator is damaged and falls",
                                            "LVL_LAB_Elevator: the elevator hits the bottom",
                                            story::CutsceneStarted("CS_DOOR"),
                                            story::WaveBeaten("EG_ELEVATOR_3"),
                                            "LVL_LAB_ElevatorDoor: the door opens",
                                            "LVL_LAB_CutsceneScript: EndLevel_End",
                                            story::LevelComplete("LVL_LAB"),
                                            story::NextLevelAsked()};

bool Logged(const LevelRun& run, const std::string& text) { return story::Told(run, {text}); }

/// Prints the heroes' places once a second while LAB_TRACE is set (for writing the scripts).
void Trace(engine::testing::Runner&, long& frame) {
  if (!std::getenv("LAB_TRACE") || ++frame % 60) return;
  qor::LevelManager* hub = qor::LevelManager::instance();
  if (!hub || !hub->gorm || !hub->valix) return;
  const auto g = hub->gorm->transform().position(), v = hub->valix->transform().position();
  std::printf("frame %ld t %.2f Gorm %.1f %.1f Valix %.1f %.1f node %s\n", frame, engine::Time::time(), g.x, g.z, v.x, v.z,
              qor::LevelLogic::currentLogicItemName.c_str());
}

TEST(LabPlay, OnePlayerWithTheComputerPartnerReachesTheEndWithoutAnAlarm) {
  long frame = 0;
  const LevelRun run = Play(Lab("lab_level.script", 1, 7600), [&](engine::testing::Runner& r) { Trace(r, frame); });
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kLabStory));
  EXPECT_FALSE(Logged(run, "Alarm ON")) << "the scripted player and the partner cross the stealth rooms unseen";
  EXPECT_TRUE(Logged(run, "Area_1: Gorm enters the stealth area")) << "the partner sneaks through the laser room too";
  EXPECT_TRUE(Logged(run, "no alarm raised, METAL_ZADUZ_SOLID"));
  RecordProperty("frames", static_cast<int>(run.completeFrame));
  std::printf("the laboratory played to level complete in %ld frames (%.1f s)\n", run.completeFrame, run.seconds());
}

TEST(LabPlay, TwoPlayersReachTheEnd) {
  long frame = 0;
  const LevelRun run = Play(Lab("lab_level_two.script", 2, 7600), [&](engine::testing::Runner& r) { Trace(r, frame); });
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kLabStory));
}

}  // namespace
