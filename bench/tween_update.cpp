// Per-frame cost of the tween manager and the keyframe animation phase with many live tweens and
// players, measured on the manager and the sampler directly.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Modules.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"
#include "engine/tween/Tweens.h"

namespace {

engine::EngineConfig TweenConfig() {
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.install = &engine::tween::Install;
  cfg.registerTypes = &engine::tween::RegisterTypes;
  return cfg;
}

// Position tweens that loop for ever, so the count stays steady across iterations.
void BM_TweenUpdate(benchmark::State& state) {
  engine::testing::Runner runner(TweenConfig());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* o = engine::Object::Create("T");
    engine::Tweens::Move(o->transform(), {1, 2, 3}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  engine::TweenManager* m = engine::TweenManager::Current();
  for (auto _ : state) m->Update(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000)->Arg(10000);

void BM_ShakeUpdate(benchmark::State& state) {
  engine::testing::Runner runner(TweenConfig());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* o = engine::Object::Create("S");
    engine::Tweens::ShakePosition(o->transform(), 1.0f, 0.5f).SetLoops(-1);
  }
  engine::TweenManager* m = engine::TweenManager::Current();
  for (auto _ : state) m->Update(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ShakeUpdate)->Arg(1000);

// One clip of three transform curves and a colour curve, sampled onto an object.
void BM_ClipSample(benchmark::State& state) {
  engine::testing::Runner runner;
  auto clip = engine::AnimationClip::FromJson(R"({"curves": [
      {"property": "position.x", "keys": [[0, 0], [0.5, 2], [1, 0]]},
      {"property": "position.y", "interpolation": "linear", "keys": [[0, 0], [1, 1]]},
      {"property": "rotation.z", "keys": [[0, 0], [1, 90]]},
      {"property": "scale.x", "interpolation": "constant", "keys": [[0, 1], [0.5, 2]]}]})",
                                              "bench.json");
  auto* o = engine::Object::Create("A");
  float t = 0;
  for (auto _ : state) {
    clip->Sample(*o, t);
    t = t > 1.0f ? 0.0f : t + 1.0f / 60.0f;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClipSample);

}  // namespace
