// The western town played headless from its scene start to its end: by one keyboard player with the
// computer on the other hero, by two keyboard players, and lost (the eating contest won by the
// computer's hero), which leads through game over to the restart at the restaurant.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/input/ScriptedDevice.h"
#include "game/characters/Character.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/Restarter.h"
#include "tests/game/levels/WesternPilot.h"

using namespace qortest;

namespace {

LevelPlay Western(int humans, long frames) {
  LevelPlay play;
  play.scene = "LVL_WESTERN";
  play.humans = humans;
  play.maxFrames = frames;
  play.stopAfter = "---->NEXT LEVEL";
  return play;
}

// The arrival on horseback, the street's outlaws, the saloon emptying with the barman in fight mode
// and the boss knocked down, the slap brawl, the duel, its aftermath, the diners' rush, the eating
// contest, the bridge puzzle (the barrel dragged to the broken bridge, Valix along its beam) and the
// bridge collapsing behind him, the standoff (the deputy's bottles shot off the fence) and the second
// duel, the ride out of town.
const std::vector<std::string> kWesternStory = {story::SceneLoaded("LVL_WESTERN"),
                                                story::CutsceneStarted("CS_ARRIVAL"),
                                                "LVL_WESTERN_CutsceneScript: ArrivoCavalli_Start",
                                                "LVL_WESTERN_CutsceneScript: GirlsRunAway_Start",
                                                story::CutsceneEnded(),
                                                story::WaveBeaten("EG_STREET"),
                                                story::CutsceneStarted("CS_WESTERN05"),
                                                "LVL_WESTERN_CutsceneScript: SaloonEscape_Start",
                                                "Barman: fight mode True",
                                                "LVL_WESTERN_CutsceneScript: FadeToVeror_End",
                                                story::CutsceneEnded(),
                                                "MG_SALOON: the brawl is won",
                                                story::CutsceneStarted("CS_DUEL"),
                                                "LVL_WESTERN_CutsceneScript: InitDuel_Start",
                                                "DUEL: the duel begins",
                                                "DUEL: the duel is won",
                                                story::CutsceneStarted("CS_POSTDUEL"),
                                                "LVL_WESTERN_CutsceneScript: PostDuel_exit_Start",
                                                story::CutsceneStarted("CS_RESTAURANT"),
                                                "LVL_WESTERN_CutsceneScript: InRestaurant_Start",
                                                "MG_CONTEST: the eating contest begins",
                                                "MG_CONTEST: the contest is won",
                                                "MG_BRIDGE: the bridge puzzle begins",
                                                "Bridge: the barrel is in place and can be climbed",
                                                "Bridge: the bridge collapses",
                                                "MG_BRIDGE: Valix is across, TR_DUEL2",
                                                "MG_GUNS: aiming mode",
                                                "MG_GUNS: every bottle is down",
                                                "MG_GUNS: guns down",
                                                story::CutsceneStarted("CS_DUEL2"),
                                                "LVL_WESTERN_CutsceneScript: InitDuel2_Start",
                                                "DUEL2: the duel begins",
                                                "DUEL2: the duel is won",
                                                story::CutsceneStarted("CS_RIDEOFF"),
                                                "LVL_WESTERN_CutsceneScript: ExitHorses_Start",
                                                story::CutsceneEnded(),
                                                story::LevelComplete("LVL_WESTERN"),
                                                story::NextLevelAsked()};

/// The error lines logged in the level up to its end, but the achievement service's own unlock
/// line ("TRY TO UNLOCK ...").
std::string Errors(const LevelRun& run) {
  std::string out;
  for (const auto& l : run.lines) {
    if (l.text.find(story::LevelComplete("LVL_WESTERN")) != std::string::npos) break;
    if (l.level >= engine::LogLevel::Error && l.text.rfind("TRY TO UNLOCK", 0) != 0) out += l.text + "\n";
  }
  return out;
}

LevelRun PlayWestern(int humans, WesternPilot::Contest contest, long frames, bool fallOnce = false) {
  WesternPilot pilot;
  pilot.humans = humans;
  pilot.contest = contest;
  pilot.fallOnce = fallOnce;
  LevelRun run = Play(Western(humans, frames), [&](engine::testing::Runner& runner) {
    pilot.Step(runner);
    if (std::getenv("QOR_TEST_LOG") && pilot.frame % 500 == 0)
      if (qor::LevelManager* hub = qor::LevelManager::instance(); hub && hub->valix)
        std::printf("frame %ld: Valix at %.1f, node %s\n", pilot.frame, hub->valix->GetPosition().x,
                    qor::LevelLogic::currentLogicItemName.c_str());
  });
  if (const char* record = RecordTarget())  // the player's presses, for a demo
    pilot.Save(record + std::to_string(humans) + (contest == WesternPilot::Contest::WIN ? "_won" : "_lost") + ".script",
               "# The western town played by the test's player (tests/game/levels/WesternPilot.h), recorded.\n");
  if (std::getenv("QOR_TEST_LOG"))  // the whole log, to follow a run by eye
    for (const auto& l : run.lines) std::printf("%s\n", l.text.c_str());
  return run;
}

// The player's Valix lets go of the beam over the gap the first time: he falls into the ravine,
// climbs out beside the barrel and crosses at the second try.
TEST(WesternPlay, OnePlayerWithTheComputerPartnerReachesTheEnd) {
  const LevelRun run = PlayWestern(1, WesternPilot::Contest::WIN, 14000, true);
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kWesternStory));
  EXPECT_TRUE(story::Told(run, {"MG_BRIDGE: the bridge puzzle begins", "Creek: Valix falls into the ravine",
                                "Creek: Valix climbs back out of the ravine", "Bridge: the bridge collapses",
                                "Bridge: the fallen bridge can be walked", "MG_GUNS: guns down"}));
  EXPECT_TRUE(story::Told(run, {"VALIX WINS!", "MG_CONTEST: the contest is won"}))
      << "the player's Valix outscores the computer";
  EXPECT_EQ(Errors(run), "");
  ReportLength(run, "the western town");
}

TEST(WesternPlay, TwoPlayersReachTheEnd) {
  const LevelRun run = PlayWestern(2, WesternPilot::Contest::WIN, 14000);
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kWesternStory));
  EXPECT_FALSE(story::Told(run, {"Creek: Valix falls into the ravine"})) << "a clean crossing";
  EXPECT_EQ(Errors(run), "");
}

}  // namespace

namespace {

// The contest lost to the computer's Gorm: game over 4 s after the result, Restart, and the level
// starts again at the restaurant's checkpoint, the diners' rush played again, the arrival and the
// duel not met again.
TEST(WesternPlay, ALostContestEndsInGameOverAndRestartsAtTheRestaurant) {
  WesternPilot pilot;
  pilot.contest = WesternPilot::Contest::LOSE;
  LevelPlay play = Western(1, 9000);
  play.stopAfter.clear();
  Restarter restart{"LVL_WESTERN"};
  long sinceRestart = -1;
  float restartedAt = 0.0f;
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    if (restart(runner)) return;  // the pilot waits while Restart is pressed
    if (restart.Restarted() && ++sinceRestart == 5)
      if (qor::LevelManager* hub = qor::LevelManager::instance(); hub && hub->valix)
        restartedAt = hub->valix->GetPosition().x;
    pilot.Step(runner);
  });
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(
      story::Told(run, {story::CutsceneStarted("CS_RESTAURANT"), "MG_CONTEST: the eating contest begins", "GORM WINS!",
                        "MG_CONTEST: the contest is lost", story::GameOver(), story::SceneLoaded("LVL_WESTERN"),
                        story::CutsceneStarted("CS_RESTAURANT"), "MG_CONTEST: the eating contest begins"}))
      << story::Errors(run);
  EXPECT_FALSE(
      story::Told(run, {"GORM WINS!", story::SceneLoaded("LVL_WESTERN"), story::CutsceneStarted("CS_ARRIVAL")}))
      << "the arrival is not played again";
  EXPECT_FALSE(story::Told(run, {"GORM WINS!", story::SceneLoaded("LVL_WESTERN"), "DUEL: the duel begins"}))
      << "the duel is not met again";
  EXPECT_FALSE(story::Told(run, {"GORM WINS!", "MG_CONTEST: the contest is won"})) << "no success exit after the loss";
  if (const char* record = RecordTarget())
    pilot.Save(std::string(record) + "1_lost.script", "# The western town with the contest lost, recorded.\n");
  EXPECT_GT(restartedAt, 310.0f) << "short of the restaurant's checkpoint at x 330, far from the start";
}

}  // namespace
