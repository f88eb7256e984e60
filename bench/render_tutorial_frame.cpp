// A tutorial frame as the player sees it on the software GL driver (the offscreen context, a
// 1280x720 window): the game camera's picture, the screen quad that shows it, the HUD, everything
// the level draws. The CPU column is the whole process's time (the driver rasterises on threads of
// its own), per frame; the same moments on the null renderer give the game's share of it, so the
// difference is what drawing costs. The timed frames follow a level-frame benchmark's moment (its
// script going on): the walk past the timed intro and the fight with the first group.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/Modules.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Runner.h"
#include "game/GameTypes.h"
#include "tests/support/TestData.h"

namespace {

void BM_TutorialFrame(benchmark::State& state, const char* script, bool gl) {
  const auto dir = std::filesystem::temp_directory_path() / ("qor-bench-gl-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir);
  engine::PlayerPrefs::Reload();
  engine::Log::SetLevel(engine::LogLevel::Error);
  {
    auto cfg = engine::WithAllModules(engine::testing::Runner::DefaultConfig());
    cfg.nullRenderer = !gl;
    cfg.seed = 3;
    cfg.windowWidth = 1280;
    cfg.windowHeight = 720;
    engine::testing::Runner runner(cfg);
    engine::Log::SetLevel(engine::LogLevel::Error);
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    if (gl && !engine::Graphics::hasGpu()) {
      state.SkipWithError("no GL context here");
      return;
    }
    runner.engine().GetService<engine::ScriptedDevice>()->LoadScript(qortest::TestDataText(script));
    if (!runner.engine().scenes().LoadNow("LVL_TUTORIAL")) {
      state.SkipWithError("the level did not load");
      return;
    }
    runner.Step(150);
    for (auto _ : state) runner.Step();
    // Full-target passes the software driver pays for beside the draws.
    state.counters["colour_clears"] = engine::Graphics::lastFrameStats().colourClears;
  }
  std::filesystem::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_TutorialFrame, walk_gl, "tutorial_walk_bench.script", true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_TutorialFrame, walk_null, "tutorial_walk_bench.script", false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_TutorialFrame, fight_gl, "tutorial_fight_bench.script", true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_TutorialFrame, fight_null, "tutorial_fight_bench.script", false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(300);

}  // namespace
