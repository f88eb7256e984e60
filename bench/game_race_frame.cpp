// One frame of the dune-buggy race with its six buggies driving (five computer racers and the
// human's, held on the throttle) on the null renderer: wheels, car physics, trackers, the order,
// the camera rig and the buggies' pictures.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "engine/Modules.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Runner.h"
#include "game/GameTypes.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"

namespace {

void BM_RaceFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("qor-bench-race-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir);
  engine::PlayerPrefs::Reload();
  engine::Log::SetLevel(engine::LogLevel::Error);
  {
    engine::testing::Runner runner(engine::WithAllModules(engine::testing::Runner::DefaultConfig()));
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    if (!runner.engine().scenes().LoadNow("LVL_DUNEBUGGY")) {
      state.SkipWithError("LVL_DUNEBUGGY did not load");
      return;
    }
    runner.StepSeconds(10.0);  // through the countdown
    if (!qor::DuneBugged_RaceManager::IsStarted) {
      state.SkipWithError("the race did not start");
      return;
    }
    runner.engine().GetService<engine::ScriptedDevice>()->PressKey(engine::KeyCode::W);
    runner.Step(60);
    for (auto _ : state) runner.Step();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
