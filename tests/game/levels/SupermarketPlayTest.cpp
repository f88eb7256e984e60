// The supermarket played headless from its scene start to its end: by one keyboard player with the
// computer on the other hero, by two keyboard players; lost at the stock-room doors, which leads
// through game over to the restart at the aisle's checkpoint, and lost in Tango's fight, which leads
// to the restart in the stock room.
#include <gtest/gtest.h>

#include <cstdio>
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

LevelPlay Market(const char* script, int humans, long frames) {
  return ScriptedPlay("LVL_SUPERMARKET", script, humans, frames);
}

// Down the aisle, the four clerks out of the stock-room doors one at a time and beaten, on to the
// checkout where the gang runs in, slaps Gorm and is beaten, then the stock room and Tango's men, sent
// group by group and paid back up until his money is spent; then the next level is asked for.
const std::vector<std::string> kMarketStory = {story::SceneLoaded("LVL_SUPERMARKET"),
                                               "LVL_SUPERMARKET_CutsceneScript: CommessoTurnLeft_Start",
                                               "LVL_SUPERMARKET_CutsceneScript: CommessoRunAway_Start",
                                               "Minigame_Doors: the doors open",
                                               "Minigame_Doors: Clerk_A comes out of door",
                                               "Minigame_Doors: Clerk_B comes out of door",
                                               "Minigame_Doors: Clerk_C comes out of door",
                                               "Minigame_Doors: Clerk_D comes out of door",
                                               "Minigame_Doors: every enemy is down",
                                               story::CutsceneStarted("CS_GANG"),
                                               "LVL_SUPERMARKET_CutsceneScript: ArrivoTeppisti_Start",
                                               "LVL_SUPERMARKET_CutsceneScript: BossHitGorm_Start",
                                               "LVL_SUPERMARKET_CutsceneScript: BossHitGorm_End",
                                               story::WaveBeaten("EG_GANG"),
                                               "LVL_SUPERMARKET_CutsceneScript: MoveToStorage_Start",
                                               story::CutsceneStarted("CS_TANGO"),
                                               "LVL_SUPERMARKET_CutsceneScript: RotateEnemies_Start",
                                               "LVL_SUPERMARKET_CutsceneScript: GormSpacca_Start",
                                               "LVL_SUPERMARKET_BOSS_TANGO: the fight begins with $100,000,000",
                                               "LVL_SUPERMARKET_BOSS_TANGO: Tango sends group 1",
                                               "LVL_SUPERMARKET_BOSS_TANGO: Normal_1 joins the fight",
                                               "TANGO USING RESS ALL SKILL",
                                               "LVL_SUPERMARKET_BOSS_TANGO: Tango sends group 2",
                                               "LVL_SUPERMARKET_BOSS_TANGO: Tango sends group 3",
                                               "LVL_SUPERMARKET_BOSS_TANGO: the money is spent, the final move",
                                               "LVL_SUPERMARKET_BOSS_TANGO: Tango is beaten",
                                               "LVL_SUPERMARKET_CutsceneScript: GormHitTango_Start",
                                               "LVL_SUPERMARKET_CutsceneScript: EndLevel_End",
                                               story::LevelComplete("LVL_SUPERMARKET"),
                                               story::NextLevelAsked()};

TEST(SupermarketPlay, OnePlayerWithTheComputerPartnerReachesTheEnd) {
  const LevelRun run = Play(Market("supermarket_level.script", 1, 10000));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kMarketStory));
  ReportLength(run, "the supermarket");
}

TEST(SupermarketPlay, TwoPlayersReachTheEnd) {
  const LevelRun run = Play(Market("supermarket_level_two.script", 2, 10000));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kMarketStory));
}

// Idle after the walk to the doors: the player's hero goes down under the clerks, game over, and the
// restart puts the heroes at the aisle's checkpoint, from where the doors open again.
TEST(SupermarketPlay, ALossAtTheDoorsRestartsAtTheAislesCheckpoint) {
  LevelPlay play = Market("supermarket_level.script", 1, 1800);
  play.script = "frame 410 press D\nframe 560 release D\n";
  play.stopAfter.clear();
  // The clerks' blows, all at once; placed short of the aisle's trigger on the restart, a walk right into it.
  CheckpointLoss loss{{"LVL_SUPERMARKET"}};
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    loss(runner, [] { return qor::LevelLogic::currentCheckpoint == "TR_AISLE" && qor::LMinigame::current; });
  });
  ASSERT_TRUE(loss.downed) << story::Errors(run);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {"Minigame_Doors: the doors open", story::GameOver(), story::SceneLoaded("LVL_SUPERMARKET"),
                                "Minigame_Doors: the doors open", "Minigame_Doors: Clerk_A comes out of door"}))
      << story::Errors(run);
  EXPECT_GT(loss.restartedAt, 15.0f) << "short of the aisle's trigger at x 22, not at the start";
}

// The level's own presses up to Tango's fight in the stock room, then idle: the player's hero goes down
// under Tango's men, game over, and the restart puts the heroes back in the stock room at its
// checkpoint, where Tango turns to them again and the fight begins anew.
TEST(SupermarketPlay, ALossInTangosFightRestartsInTheStockRoom) {
  LevelPlay play = Market("supermarket_level.script", 1, 4200);
  std::istringstream full(play.script);
  play.script.clear();
  for (std::string line; std::getline(full, line);) {
    long frame = 0;
    if (std::sscanf(line.c_str(), "frame %ld", &frame) == 1 && frame > 2600) break;  // before the fight's chords
    play.script += line + "\n";
  }
  play.stopAfter.clear();
  bool downed = false;
  Restarter restart{"LVL_SUPERMARKET"};
  int fights = 0;
  long sinceFight = -1, sinceRestart = -1;
  float restartedAt = 0.0f;
  std::string restartCheckpoint;
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    restart(runner, [&](const std::string& text) {
      if (text.find("LVL_SUPERMARKET_BOSS_TANGO: the fight begins") != std::string::npos && ++fights == 1) sinceFight = 0;
    });
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (!hub || !hub->valix || !hub->valix->stats()) return;
    if (restart.Restarted() && ++sinceRestart == 5) {
      restartedAt = hub->valix->GetPosition().x;
      restartCheckpoint = qor::LevelLogic::currentCheckpoint;
    }
    // Three seconds into the fight, the first group out: their blows, all at once.
    if (downed || sinceFight < 0 || ++sinceFight < 180) return;
    hub->valix->stats()->health = 0.0f;
    downed = true;
  });
  ASSERT_TRUE(downed) << story::Errors(run);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {"LVL_SUPERMARKET_BOSS_TANGO: Tango sends group 1", story::GameOver(),
                                story::SceneLoaded("LVL_SUPERMARKET"), story::CutsceneStarted("CS_TANGO"),
                                "LVL_SUPERMARKET_CutsceneScript: RotateEnemies_Start",
                                "LVL_SUPERMARKET_BOSS_TANGO: the fight begins with $100,000,000"}))
      << story::Errors(run);
  EXPECT_EQ(restartCheckpoint, "TR_STOCKROOM");
  EXPECT_GT(restartedAt, 130.0f) << "back in the stock room, not at the start or the checkout";
}

}  // namespace
