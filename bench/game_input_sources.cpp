// A human input source's frame in touch play on a scene that holds no touch controls: it looks
// for them again every frame, which must not cost a walk over the scene's objects.
// Measured with 2000 objects (RelWithDebInfo): 28.8 us a frame when it walked the scene, 0.27 us
// with the touch controls' live lists.
#include <benchmark/benchmark.h>

#include "bench/GameBench.h"
#include "engine/scene/Object.h"
#include "game/core/Game.h"
#include "game/core/Input_PLAYER.h"

namespace {

void BM_HumanInputWithoutTouchControls(benchmark::State& state) {
  qorbench::GameBench bench("input");
  engine::testing::Runner& runner = bench.runner();
  for (int i = 0; i < state.range(0); ++i) engine::Object::Create("Prop");
  qor::Game* game = engine::Object::Create("_GAME")->AddComponent<qor::Game>();
  game->controllerConnected = false;  // touch play
  const qor::Player slot(0);
  qor::Input_PLAYER* source = qor::Input_PLAYER::Create(slot);
  for (auto _ : state) {
    source->Update();
    benchmark::DoNotOptimize(source->state().moveVector);
  }
}
BENCHMARK(BM_HumanInputWithoutTouchControls)->Arg(2000);

}  // namespace
