// Per-frame costs of the engine core: component updates, routine resumption, Ref dereference and
// scene-file loading, each next to the plain C++ it replaces.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/testing/Runner.h"
#include "engine/time/Time.h"

namespace {

// Shared by the benchmarks below except the scene load. Each reports iterations times this count
// as items, so their rates are per object and can be compared.
constexpr int kCount = 10000;

// Does as little as an update can, so the cost of the call dominates. The dereference benchmarks
// only read `value`, and never run Update themselves.
struct Ticker : engine::Component {
  float value = 0;
  void Update() override { value += 1.0f; }
};

// The baseline: a plain virtual call over the same component objects, with no engine around it.
void BM_PlainVirtualUpdate(benchmark::State& state) {
  // The timed loop goes around the engine, but the components are still created through it, so
  // both update benchmarks call the same kind of object.
  engine::testing::Runner runner;
  std::vector<engine::Component*> objects;
  for (int i = 0; i < kCount; ++i) objects.push_back(engine::Object::Create("T")->AddComponent<Ticker>());
  for (auto _ : state)
    for (engine::Component* o : objects) o->Update();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualUpdate);

void BM_ComponentUpdate(benchmark::State& state) {
  engine::testing::Runner runner;
  for (int i = 0; i < kCount; ++i) engine::Object::Create("T")->AddComponent<Ticker>();
  engine::World& world = engine::World::Current();
  // Kept out of the timed loop, so the iterations measure updates and not the start pass.
  world.RunStart();
  for (auto _ : state) world.RunUpdate();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ComponentUpdate);

struct Host : engine::Component {};

void BM_RoutineResume(benchmark::State& state) {
  engine::testing::Runner runner;
  Host* host = engine::Object::Create("H")->AddComponent<Host>();
  float sink = 0;
  // The lambda captures nothing and takes `sink` as a parameter: a coroutine copies its parameters
  // into its own frame, while captures would stay in the temporary lambda, which is gone before
  // the first timed resume.
  for (int i = 0; i < kCount; ++i)
    host->StartRoutine([](float* s) -> engine::Routine {
      // Never ends, so every iteration has all kCount routines to resume.
      for (;;) {
        *s += 1.0f;
        co_await engine::NextFrame();
      }
    }(&sink));
  auto& sched = runner.engine().routines();
  for (auto _ : state) {
    engine::Time::BeginFrame(1.0 / 60.0);  // a new frame: each routine resumes once
    sched.ResumeFrame();
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RoutineResume);

// The baseline for BM_RefDeref: the same sum over the same number of tickers, through bare
// pointers.
void BM_RawPointerDeref(benchmark::State& state) {
  engine::testing::Runner runner;
  std::vector<Ticker*> ptrs;
  for (int i = 0; i < kCount; ++i) ptrs.push_back(engine::Object::Create("T")->AddComponent<Ticker>());
  for (auto _ : state) {
    float sum = 0;
    for (Ticker* p : ptrs) sum += p->value;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RawPointerDeref);

// The null test on Get() is part of the measured cost. No ticker is destroyed during the run.
void BM_RefDeref(benchmark::State& state) {
  engine::testing::Runner runner;
  std::vector<engine::Ref<Ticker>> refs;
  for (int i = 0; i < kCount; ++i) refs.emplace_back(engine::Object::Create("T")->AddComponent<Ticker>());
  for (auto _ : state) {
    float sum = 0;
    for (auto& r : refs)
      if (Ticker* p = r.Get()) sum += p->value;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RefDeref);

// One field each of int, float, string and reference, so a load has to convert four kinds of
// value.
struct Payload : engine::Component {
  int hp = 0;
  float speed = 0;
  std::string label;
  engine::Ref<engine::Object> target;
};

// Each group is a root with four children, five objects in all: 5000 gives 1000 groups, while 12
// would round down to 2 groups, or 10 objects. Item names repeat but group names do not, so each
// child's reference names exactly one object, its own root.
std::string SceneText(int objects) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < objects / 5; ++i) {
    nlohmann::json root = {{"name", "Group" + std::to_string(i)}, {"position", {i, 0, 0}}};
    nlohmann::json children = nlohmann::json::array();
    for (int c = 0; c < 4; ++c)
      children.push_back({{"name", "Item" + std::to_string(c)},
                          {"position", {0, c, 0}},
                          {"components",
                           {{{"type", "Payload"}, {"hp", c}, {"speed", 1.5}, {"label", "x"},
                             {"target", {{"ref", "Group" + std::to_string(i)}}}}}}});
    root["children"] = children;
    list.push_back(root);
  }
  return nlohmann::json{{"objects", list}}.dump();
}

// Times parsing, building and activating together; the text is made once beforehand.
void BM_LoadScene5000(benchmark::State& state) {
  engine::testing::Runner runner;
  // Must be done before Build, since the scene text refers to the type and its fields by these
  // strings.
  engine::TypeRegistry::Get()
      .Class<Payload>("Payload")
      .Base<engine::Component>()
      .Field("hp", &Payload::hp)
      .Field("speed", &Payload::speed)
      .Field("label", &Payload::label)
      .Field("target", &Payload::target);
  const std::string text = SceneText(5000);
  for (auto _ : state) {
    nlohmann::json doc;
    engine::SceneLoader::Parse(text, "bench.json", doc);
    auto roots = engine::SceneLoader::Build(doc, "bench.json", false);
    engine::SceneLoader::Activate(roots);
    // Unloading is left out of the time but has to happen on every pass, or objects would pile up
    // and the group names would no longer be unique.
    state.PauseTiming();
    engine::World::Current().UnloadScene();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

}  // namespace
