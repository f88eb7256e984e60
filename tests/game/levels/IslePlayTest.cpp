// The island and its boss played headless from their scene starts to their ends: by one keyboard
// player with the computer on the other hero, by two keyboard players, and lost, which leads through
// game over to the restart.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelManager.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

LevelPlay Isle(const char* scene, const char* script, int humans, long frames) {
  LevelPlay play;
  play.scene = scene;
  play.script = DataScript(script);
  play.humans = humans;
  play.maxFrames = frames;
  play.stopAfter = "Scene '";
  return play;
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
                                             story::NextLevelAsked()};

TEST(IslePlay, OnePlayerWithTheComputerPartnerReachesTheEnd) {
  const LevelRun run = Play(Isle("LVL_ISLE", "isle_level.script", 1, 5200));
  EXPECT_TRUE(run.completed) << story::Errors(run);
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
  RecordProperty("frames", static_cast<int>(run.completeFrame));
  std::printf("the island played to level complete in %ld frames (%.1f s)\n", run.completeFrame, run.seconds());
}

TEST(IslePlay, TwoPlayersReachTheEnd) {
  const LevelRun run = Play(Isle("LVL_ISLE", "isle_level_two.script", 2, 5200));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kIsleStory));
}

TEST(IsleBossPlay, OnePlayerWithTheComputerPartnerBeatsZoltan) {
  const LevelRun run = Play(Isle("LVL_ISLEBOSS", "isleboss_level.script", 1, 5600));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kBossStory));
  RecordProperty("frames", static_cast<int>(run.completeFrame));
  std::printf("the island boss played to level complete in %ld frames (%.1f s)\n", run.completeFrame, run.seconds());
}

TEST(IsleBossPlay, TwoPlayersBeatZoltan) {
  const LevelRun run = Play(Isle("LVL_ISLEBOSS", "isleboss_level_two.script", 2, 5600));
  EXPECT_TRUE(run.completed) << story::Errors(run);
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
