// One frame of a level as the player sees it, at a chosen moment of it: every component of the loaded
// level (the level logic, the hub, the director, the heroes, the enemies, cameras, the pause and
// level-complete stages switched off) on the null renderer. A case is a level, the input script that
// leads to its moment (tests/data/) and the frame of that moment; the timed frames are the ones after
// it, the script going on (so a fight goes on being fought). Each level's busiest moment is a case.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Modules.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Runner.h"
#include "game/GameTypes.h"
#include "game/core/LevelLogic.h"

namespace {

struct Moment {
  const char* scene;
  const char* script;  ///< under tests/data/; empty: no input
  int frame;           ///< the frame the timing starts at
  const char* checkpoint = "TR_START";  ///< the level-logic node the level starts at
};

std::string Script(const char* name) {
  std::ifstream in(std::filesystem::path(QOR_SOURCE_DIR) / "tests" / "data" / name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_LevelFrame(benchmark::State& state, Moment moment) {
  const auto dir = std::filesystem::temp_directory_path() / ("qor-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir);
  engine::PlayerPrefs::Reload();
  engine::Log::SetLevel(engine::LogLevel::Error);
  {
    engine::testing::Runner runner(engine::WithAllModules(engine::testing::Runner::DefaultConfig()));
    engine::Log::SetLevel(engine::LogLevel::Error);
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    qor::LevelLogic::currentCheckpoint = moment.checkpoint;
    if (*moment.script) runner.engine().GetService<engine::ScriptedDevice>()->LoadScript(Script(moment.script));
    if (!runner.engine().scenes().LoadNow(moment.scene)) {
      state.SkipWithError("the level did not load");
      return;
    }
    runner.Step(moment.frame);
    for (auto _ : state) runner.Step();
  }
  qor::LevelLogic::currentCheckpoint = "TR_START";
  std::filesystem::remove_all(dir);
}

// The tutorial: walking through its first part (past the timed intro), and its fight (the player's
// hero and the computer's against the first group, from the first blows on).
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_TUTORIAL_walk, Moment{"LVL_TUTORIAL", "tutorial_walk_bench.script", 150})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_TUTORIAL_fight, Moment{"LVL_TUTORIAL", "tutorial_fight_bench.script", 150})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
// The campfire cutscene, walked into from the checkpoint after the fight: the titles on screen, the
// pan kicked out of the fire in a burst of 500 sparks, the stunned thug led aside.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_TUTORIAL_campfire,
                  Moment{"LVL_TUTORIAL", "tutorial_campfire_bench.script", 540, "TR_AFTER_FIGHT"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
// The harbour: its busiest moment, the four gate guards against both heroes right after the gate
// cutscene (the played-through script beats them with the kill-all chord 140 frames later).
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_HARBOR_gate_fight, Moment{"LVL_HARBOR", "harbour_level.script", 970})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(130);

}  // namespace

// The island boss at its busiest: the bridge sagging, Zoltan whipping down, two pairs of pirates and
// both heroes at the big trunks.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_ISLEBOSS_fight, Moment{"LVL_ISLEBOSS", "isleboss_level.script", 700})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The fun park's boss fight at its busiest: the boss down after the rocket with his henchmen called
// in, the computer Gorm at the rail and the player's Valix among the henchmen.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_LUNAPARK_boss_fight, Moment{"LVL_LUNAPARK", "lunapark_level_valix.script", 1800})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);
