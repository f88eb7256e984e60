// One frame of the dune-buggy race with its six buggies driving (five computer racers and the
// human's, held on the throttle) on the null renderer: wheels, car physics, trackers, the order,
// the camera rig and the buggies' pictures.
#include <benchmark/benchmark.h>

#include "bench/GameBench.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/SceneManager.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"

namespace {

void BM_RaceFrame(benchmark::State& state) {
  qorbench::GameBench bench("race");
  engine::testing::Runner& runner = bench.runner();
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
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
