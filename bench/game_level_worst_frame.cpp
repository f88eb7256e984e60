// The worst frame of a level run as the player meets it, on the null renderer: the tutorial loaded,
// then 900 frames of play with the keyboard player walking right into the first fight (the enemy
// group wakes, the thugs attack) and punching. Hitches show here and not in the mean frame: the
// counters give the worst frame, the first frame after the load and the frame that was worst.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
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

namespace {

void BM_TutorialWorstFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("qor-bench-worst-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir);
  engine::Log::SetLevel(engine::LogLevel::Error);
  double worst = 0.0, first = 0.0;
  int worstFrame = 0;
  for (auto _ : state) {
    engine::PlayerPrefs::Reload();
    engine::testing::Runner runner(engine::WithAllModules(engine::testing::Runner::DefaultConfig()));
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    if (!runner.engine().scenes().LoadNow("LVL_TUTORIAL")) {
      state.SkipWithError("LVL_TUTORIAL did not load");
      break;
    }
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    for (int frame = 0; frame < 900; ++frame) {
      if (frame == 150) keys->PressKey(engine::KeyCode::D);
      if (frame == 450) keys->ReleaseKey(engine::KeyCode::D);
      if (frame > 450 && frame % 15 == 0) keys->PressKey(engine::KeyCode::J);
      if (frame > 450 && frame % 15 == 2) keys->ReleaseKey(engine::KeyCode::J);
      const auto t0 = std::chrono::steady_clock::now();
      runner.Step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (frame == 0) first = std::max(first, ms);
      if (ms > worst) {
        worst = ms;
        worstFrame = frame;
      }
    }
  }
  state.counters["worst_ms"] = worst;
  state.counters["first_ms"] = first;
  state.counters["worst_at"] = worstFrame;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TutorialWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
