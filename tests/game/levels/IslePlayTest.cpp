// The island and its boss played headless from their scene starts to their ends: by one keyboard
// player with the computer on the other hero, by two keyboard players, and lost, which leads through
// game over to the restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/Restarter.h"

using namespace qortest;

namespace {

LevelPlay Isle(const char* scene, const char* script, int humans, long frames) {
  return ScriptedPlay(scene, script, humans, frames);
}

// The village: the heroes hide while K2's men walk off, the first pirates, the pirates' arrival with
// the henchmen sent into the hut, the hut brawl (won only once they are inside), Anulu's scenes and
// the wagon; then the boss scene is asked for.
const std::vector<std::string> kIsleStory = {story::SceneLoaded("LVL_ISLE"),
                                             story::CutsceneStarted("CS_HIDE"),
                                             "LVL_ISLE_CutsceneScript: K2SiAllontana_Start",
                                             story::CutsceneEnded(),
                                             story::WaveBeaten("EG_BEACH"),
                                             story::CutsceneStarted("CS_PIRATES"),
                                             "LVL_ISLE_CutsceneScript: ScagnozziInCapanna_Start",
                                             story::CutsceneEnded(),
                                             "<3 ENEMY IN CAPANNA END <3",
                                             "MG_HUT: the brawl is won",
                                             story::CutsceneStarted("CS_ANULU"),
                                             "LVL_ISLE_CutsceneScript: GVEntranoCarrozzone_Start",
                                             story::CutsceneEnded(),
                                             story::LevelComplete("LVL_ISLE"),
                                             story::NextLevelAsked(),
                                             story::SceneLoaded("LVL_ISLEBOSS")};

// The boss: the small trunks down and the bridge sagging, the big trunks struck until it breaks,
// Zoltan beaten on the ground, the end.
const std::vector<std::string> kBossStory = {story::SceneLoaded("LVL_ISLEBOSS"),
                                             "Minigame_LVL_ISLEBOSS: the fight begins",
                                             "LVL_ISLE_Bridge: the bridge sags",
                                             "LVL_ISLE_Bridge: the bridge breaks",
                                             "Minigame_LVL_ISLEBOSS: Zoltan falls to the ground",
                                             "Zoltan: dead",
                                             "Minigame_LVL_ISLEBOSS: the boss is beaten",
                                             story::LevelComplete("LVL_ISLEBOSS"),
                                             story::NextLevelAsked(),
                                             story::SceneLoaded("LVL_LAB")};

TEST(IslePlay, OnePlayerWithTheComputerPartnerReachesTheEnd) {
  const LevelRun run = Play(Isle("LVL_ISLE", "isle_level.script", 1, 5200));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_EQ(story::ErrorLines(run), std::vector<std::string>{}) << "a clean play-through logs no error";
  EXPECT_TRUE(story::Told(run, kIsleStory));
  // The scripts' callbacks in timeline order, each window's end after its start.
  EXPECT_TRUE(story::Told(run, {story::CutsceneStarted("CS_HIDE"), "GVnascosti_Start", "K2SiAllontana_Start",
                                "GVnascosti_End", "NemiciSiAllontanano_Start", "NemiciSiAllontanano_End",
                                "K2SiAllontana_End", story::CutsceneEnded()}));
  EXPECT_TRUE(story::Told(run, {story::CutsceneStarted("CS_PIRATES"), "GVleft_Start", "ArrivoPirati_Start", "GVleft_End",
                                "ScagnozzoZoltanScappa_Start", "ScagnozzoZoltanScappa_End", "ScagnozziInCapanna_Start",
                                "ArrivoPirati_End", "GVInCapanna_Start", "ScagnozziInCapanna_End", "GVInCapanna_End",
                                story::CutsceneEnded()}));
  EXPECT_TRUE(story::Told(run, {story::CutsceneStarted("CS_ANULU"), "AnuluSiGira_Start", "AnuluSiGira_End",
                                "MamoColpisceAnulu_Start", "MamoColpisceAnulu_End", "AnuluAccompagna_Start",
                                "AnuluScappa_Start", "AnuluAccompagna_End", "AnuluScappa_End",
                                "GVEntranoCarrozzone_Start", "GVEntranoCarrozzone_End", story::CutsceneEnded()}));
  ReportLength(run, "the island");
}

// The player's hero goes down in the village after the pirates' arrival: game over, Restart, and the
// level starts again at the hut's checkpoint (x 36), the pirates' arrival played again, the hiding
// scene and the beach's pirates not met again.
TEST(IslePlay, ALossRestartsAtTheHutCheckpoint) {
  LevelPlay play = Isle("LVL_ISLE", "isle_level.script", 1, 4200);
  play.script = ScriptBefore(play.script, 2300);  // up to the hut: the brawl's keys are not pressed
  play.stopAfter.clear();
  bool downed = false;
  Restarter restart{"LVL_ISLE"};
  int cutscenesEnded = 0;
  long sinceRestart = -1;
  float restartedAt = 0.0f;
  bool k2OnTheBeach = true;
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    restart(runner, [&](const std::string& text) {
      if (text.find(story::CutsceneEnded()) != std::string::npos) ++cutscenesEnded;
    });
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (!hub || !hub->valix || !hub->valix->stats()) return;
    if (restart.Restarted()) {  // placed short of the trigger: a walk right into it
      if (++sinceRestart == 5) {
        restartedAt = hub->valix->GetPosition().x;
        k2OnTheBeach = engine::Object::Find("K2") != nullptr;
      }
      Restarter::WalkRight(runner, sinceRestart);
    }
    // Once the pirates' arrival has played out, with the hut's trigger the checkpoint.
    if (downed || cutscenesEnded < 2 || qor::LevelLogic::currentCheckpoint != "TR_HUT") return;
    hub->valix->stats()->health = 0.0f;  // the henchmen's blows, all at once
    downed = true;
  });
  ASSERT_TRUE(downed) << "the beach's pirates beaten, the hut's trigger is the checkpoint " << story::Errors(run);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {story::WaveBeaten("EG_BEACH"), story::CutsceneStarted("CS_PIRATES"), story::GameOver(),
                                story::SceneLoaded("LVL_ISLE"), story::CutsceneStarted("CS_PIRATES")}))
      << story::Errors(run);
  EXPECT_FALSE(story::Told(run, {story::SceneLoaded("LVL_ISLE"), story::SceneLoaded("LVL_ISLE"),
                                 story::CutsceneStarted("CS_HIDE")}))
      << "the hiding scene is not played again";
  EXPECT_FALSE(story::Told(run, {story::SceneLoaded("LVL_ISLE"), story::SceneLoaded("LVL_ISLE"),
                                 story::NodeExit("TR_WALK", "GoOnEnter")}))
      << "the beach's pirates are not met again";
  EXPECT_TRUE(story::Told(run, {story::SceneLoaded("LVL_ISLE"), story::SceneLoaded("LVL_ISLE"),
                                story::CutsceneStarted("CS_PIRATES"), "ScagnozziInCapanna_Start", story::CutsceneEnded()}))
      << "the pirates' arrival plays out again";
  EXPECT_FALSE(k2OnTheBeach) << "K2's men walked off in the hiding scene: they are not on the beach after the restart";
  EXPECT_GT(restartedAt, 30.0f) << "short of the checkpoint at x 36, far from the start";
}

TEST(IslePlay, TwoPlayersReachTheEnd) {
  const LevelRun run = Play(Isle("LVL_ISLE", "isle_level_two.script", 2, 5200));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_EQ(story::ErrorLines(run), std::vector<std::string>{}) << "a clean play-through logs no error";
  EXPECT_TRUE(story::Told(run, kIsleStory));
}

TEST(IsleBossPlay, OnePlayerWithTheComputerPartnerBeatsZoltan) {
  const LevelRun run = Play(Isle("LVL_ISLEBOSS", "isleboss_level.script", 1, 5600));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_EQ(story::ErrorLines(run), std::vector<std::string>{}) << "a clean play-through logs no error";
  EXPECT_TRUE(story::Told(run, kBossStory));
  ReportLength(run, "the island boss");
}

TEST(IsleBossPlay, TwoPlayersBeatZoltan) {
  const LevelRun run = Play(Isle("LVL_ISLEBOSS", "isleboss_level_two.script", 2, 5600));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_EQ(story::ErrorLines(run), std::vector<std::string>{}) << "a clean play-through logs no error";
  EXPECT_TRUE(story::Told(run, kBossStory));
}

// Idle humans: the player's hero goes down under the pirates and the coconuts; game over, and the
// game-over menu's Restart loads the fight again.
TEST(IsleBossPlay, ALossReachesGameOverAndTheRestart) {
  LevelPlay play = Isle("LVL_ISLEBOSS", "isleboss_level.script", 1, 900);
  play.script = "frame 600 press Space\nframe 602 release Space\n";
  play.stopAfter.clear();
  bool downed = false;
  const LevelRun run = Play(play, [&](engine::testing::Runner&) {
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (downed || !hub || !hub->valix || !hub->valix->stats()) return;
    hub->valix->stats()->health = 0.0f;  // the pirates' blows, all at once
    downed = true;
  });
  ASSERT_TRUE(downed);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(
      story::Told(run, {story::SceneLoaded("LVL_ISLEBOSS"), story::GameOver(), story::SceneLoaded("LVL_ISLEBOSS")}));
}

}  // namespace
