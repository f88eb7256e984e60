// Miami played headless from its scene start on into the highway: by one keyboard player with the
// computer on the other hero (the scaffold script walks the computer's Gorm onto the goods lift), by
// two keyboard players (the human Gorm walks there himself), and lost, which leads through game over
// to the restart at the building site.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/PanelPresser.h"
#include "tests/game/levels/Restarter.h"

using namespace qortest;

namespace {

LevelPlay Miami(const char* script, int humans, long frames) {
  return ScriptedPlay("LVL_MIAMI", script, humans, frames);
}

/// Space once a second from level complete on, through the level-complete panels; with QOR_DUMP_LOG
/// set, the heroes' places every 300 frames.
struct PanelPresses {
  PanelPresser panels{.at = 30};
  void operator()(engine::testing::Runner& runner) {
    panels(runner);
    if (std::getenv("QOR_DUMP_LOG") && panels.frame % 300 == 0)
      if (qor::LevelManager* hub = qor::LevelManager::instance(); hub && hub->valix && hub->gorm)
        std::printf("frame %ld valix %.1f %.1f %.1f gorm %.1f %.1f\n", panels.frame, hub->valix->GetPosition().x, hub->valix->GetPosition().y,
                    hub->valix->GetPosition().z, hub->gorm->GetPosition().x, hub->gorm->GetPosition().y);
  }
};

// The fade-in, the street's thugs (the bystanders run off), the site: Gorm on the goods lift and the
// ride up, the roof's thugs, the pan back to the street, its thugs, the supermarket's door; then the
// highway is asked for.
const std::vector<std::string> kMiamiStory = {story::SceneLoaded("LVL_MIAMI"),
                                              story::CutsceneStarted("CS_INTRO"),
                                              "LVL_MIAMI_CutsceneScript: FadeIn_Start",
                                              "LVL_MIAMI_CutsceneScript: Mojimoji_End",
                                              story::CutsceneEnded(),
                                              story::WaveBeaten("EG_STREET"),
                                              "Start cutscene montacarichi",
                                              story::CutsceneStarted("CS_LIFT"),
                                              "LVL_MIAMI_CutsceneScript: SalitaMontacarichi_Start",
                                              story::CutsceneEnded(),
                                              story::WaveBeaten("EG_ROOF"),
                                              story::CutsceneStarted("CS_STREET"),
                                              "LVL_MIAMI_CutsceneScript: TornaAllaStrada_Start",
                                              story::CutsceneEnded(),
                                              story::WaveBeaten("EG_STREET2"),
                                              story::CutsceneStarted("CS_SHOP"),
                                              "LVL_MIAMI_CutsceneScript: EntraSupermercato_Start",
                                              story::CutsceneEnded(),
                                              story::LevelComplete("LVL_MIAMI"),
                                              story::NextLevelAsked(),
                                              story::SceneLoaded("LVL_HIGHWAY")};

void Dump(const LevelRun& run) {
  if (!std::getenv("QOR_DUMP_LOG")) return;
  for (const auto& l : run.lines) std::printf("%s\n", l.text.c_str());
}

TEST(MiamiPlay, OnePlayerWithTheComputerPartnerGoesOnToTheHighway) {
  const LevelRun run = Play(Miami("miami_level.script", 1, 9000), PanelPresses{});
  Dump(run);
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kMiamiStory));
  // The bystanders ran from the first fight, before it was beaten.
  EXPECT_TRUE(story::Told(run, {story::NodeExit("TR_WALK", "GoOnPassX"), "NPC_AI Tourist_1", story::WaveBeaten("EG_STREET")}));
  ReportLength(run, "Miami");
}

TEST(MiamiPlay, TwoPlayersGoOnToTheHighway) {
  const LevelRun run = Play(Miami("miami_level_two.script", 2, 9000), PanelPresses{});
  Dump(run);
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kMiamiStory));
}

// The player's hero goes down on the roof: game over, Restart, and the level starts again
// at the site's checkpoint (x 40): the street's intro and thugs are not met again, the bystanders
// are gone, and a walk right starts the scaffold and the lift again.
TEST(MiamiPlay, ALossRestartsAtTheBuildingSite) {
  LevelPlay play = Miami("miami_level.script", 1, 2600);
  play.stopAfter.clear();
  bool downed = false;
  Restarter restart{"LVL_MIAMI"};
  int cutscenesEnded = 0;
  long sinceRestart = -1;
  float restartedAt = 0.0f;
  bool touristsBack = true;
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    restart(runner, [&](const std::string& text) {
      if (text.find(story::CutsceneEnded()) != std::string::npos) ++cutscenesEnded;
    });
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (!hub || !hub->valix || !hub->valix->stats()) return;
    if (restart.Restarted()) {  // placed short of the site's trigger: a walk right past it
      if (++sinceRestart == 5) {
        restartedAt = hub->valix->GetPosition().x;
        touristsBack = engine::Object::Find("Tourist_1") != nullptr;
      }
      Restarter::WalkRight(runner, sinceRestart, 90);
    }
    // On the roof, after the ride up (a cutscene puts a downed hero back on his feet).
    if (downed || restart.Restarted() || cutscenesEnded < 2 || qor::LevelLogic::currentCheckpoint != "TR_SITE") return;
    hub->valix->stats()->health = 0.0f;  // the roof's thugs, all at once
    keys->Next("release D");
    downed = true;
  });
  Dump(run);
  ASSERT_TRUE(downed) << "the lift ridden, the site's trigger is the checkpoint " << story::Errors(run);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {story::WaveBeaten("EG_STREET"), story::CutsceneStarted("CS_LIFT"), story::GameOver(),
                                story::SceneLoaded("LVL_MIAMI"), story::NodeExit("TR_SITE", "GoOnPassX")}))
      << story::Errors(run);
  EXPECT_FALSE(story::Told(run, {story::GameOver(), story::SceneLoaded("LVL_MIAMI"), story::CutsceneStarted("CS_INTRO")}))
      << "the intro is not played again";
  EXPECT_FALSE(story::Told(run, {story::GameOver(), story::SceneLoaded("LVL_MIAMI"), story::NodeExit("TR_WALK", "GoOnPassX")}))
      << "the street's thugs are not met again";
  EXPECT_FALSE(touristsBack) << "the bystanders ran off before the checkpoint";
  EXPECT_GT(restartedAt, 34.0f) << "short of the checkpoint at x 40, far from the start";
}

}  // namespace
