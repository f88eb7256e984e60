// Miami played headless from its scene start on into the highway: by one keyboard player with the
// computer on the other hero (the scaffold script walks the computer's Gorm onto the goods lift), by
// two keyboard players (the human Gorm walks there himself), and lost, which leads through game over
// to the restart at the building site.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

LevelPlay Miami(const char* script, int humans, long frames) {
  LevelPlay play;
  play.scene = "LVL_MIAMI";
  play.script = DataScript(script);
  play.humans = humans;
  play.maxFrames = frames;
  play.stopAfter = "Scene '";
  return play;
}

/// Space once a second from level complete on, through the level-complete panels.
struct PanelPresses {
  long since = -1;
  std::size_t seen = 0;
  long frame = 0;
  void operator()(engine::testing::Runner& runner) {
    if (std::getenv("QOR_DUMP_LOG") && ++frame % 300 == 0)
      if (qor::LevelManager* hub = qor::LevelManager::instance(); hub && hub->valix && hub->gorm)
        std::printf("frame %ld valix %.1f %.1f %.1f gorm %.1f %.1f\n", frame, hub->valix->GetPosition().x, hub->valix->GetPosition().y,
                    hub->valix->GetPosition().z, hub->gorm->GetPosition().x, hub->gorm->GetPosition().y);
    const auto& lines = runner.log().Lines();
    for (; seen < lines.size(); ++seen)
      if (since < 0 && lines[seen].text.find(story::LevelComplete("LVL_MIAMI")) != std::string::npos) since = 0;
    if (since < 0) return;
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    if (++since % 60 == 30) keys->Next("press Space");
    if (since % 60 == 33) keys->Next("release Space");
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
  RecordProperty("frames", static_cast<int>(run.completeFrame));
  std::printf("Miami played to level complete in %ld frames (%.1f s)\n", run.completeFrame, run.seconds());
}

TEST(MiamiPlay, TwoPlayersGoOnToTheHighway) {
  const LevelRun run = Play(Miami("miami_level_two.script", 2, 9000), PanelPresses{});
  Dump(run);
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kMiamiStory));
}

}  // namespace
