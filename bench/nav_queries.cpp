// Navigation per frame with 20 agents: the navigation update, and 100 path calculations through our
// layer against the same Detour calls made directly on the same mesh.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/nav/NavInternal.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/Modules.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"

namespace {

using namespace engine;

// Times the navigation module on one small scene: agents on the move, paths asked for through the
// engine, and the same paths asked of Detour directly. Each benchmark builds a Runner first, then
// the lane, then runs one navigation update before the timed loop, so the work of that first
// update stays out of the figures. Both path benchmarks take their end points from the same two
// formulas, which is what makes their times comparable.
constexpr int kAgents = 20;
constexpr int kPaths = 100;

EngineConfig Config() {
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.install = &engine::nav::Install;
  cfg.registerTypes = &engine::nav::RegisterTypes;
  return cfg;
}

// A 60 by 12 lane with a few carved crates.
void Scene() {
  // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height From and To
  // use.
  Object* g = Object::Create("ground");
  g->transform().SetPosition({0, -0.5f, 0});
  g->AddComponent<NavMeshSource>()->size = {60, 1, 12};
  for (int i = 0; i < 6; ++i) {
    Object* o = Object::Create("crate");
    o->transform().SetPosition({-25.0f + 10.0f * static_cast<float>(i), 0, (i % 2) ? 2.0f : -2.0f});
    o->AddComponent<NavMeshObstacle>()->size = {1.5f, 1, 4};
  }
}

// Starts lie at x -28 to -22 and ends at x 20 to 28, so a path runs most of the lane: pair 9 goes
// from (-26, 4) to (28, 4) in x and z. Starts repeat after 35 and ends after 9, so pairs repeat
// only after 315 and the 100 paths all differ.
Vector3 From(int i) { return {-28.0f + static_cast<float>(i % 7), 0, -4.0f + static_cast<float>(i % 5) * 2.0f}; }
Vector3 To(int i) { return {28.0f - static_cast<float>(i % 9), 0, 4.0f - static_cast<float>(i % 3) * 3.0f}; }

void BM_NavUpdate20Agents(benchmark::State& state) {
  engine::testing::Runner r(Config());
  Scene();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    Object* o = Object::Create("agent");
    o->transform().SetPosition(From(i));
    agents.push_back(o->AddComponent<NavMeshAgent>());
  }
  auto* nav = engine::nav::NavWorld::Current();
  nav->Update(0.02f);
  int frame = 0;
  for (auto _ : state) {
    // frame is already incremented when the choice below reads it: iteration 0 sees 1 / 300 = 0
    // and sends the agents to To, iteration 300 sees 301 / 300 = 1 and sends them back to From.
    if (frame++ % 300 == 0)  // keep them walking back and forth
      for (int i = 0; i < kAgents; ++i) agents[static_cast<std::size_t>(i)]->SetDestination((frame / 300) % 2 ? From(i) : To(i));
    nav->Update(1.0f / 60.0f);
  }
}
BENCHMARK(BM_NavUpdate20Agents);

void BM_CalculatePath100_Ours(benchmark::State& state) {
  engine::testing::Runner r(Config());
  Scene();
  engine::nav::NavWorld::Current()->Update(0.02f);
  NavMeshPath path;
  std::size_t corners = 0;
  for (auto _ : state)
    for (int i = 0; i < kPaths; ++i) {
      NavMesh::CalculatePath(From(i), To(i), NavMesh::AllAreas, path);
      corners += path.corners.size();
    }
  benchmark::DoNotOptimize(corners);
}
BENCHMARK(BM_CalculatePath100_Ours);

void BM_CalculatePath100_DirectDetour(benchmark::State& state) {
  engine::testing::Runner r(Config());
  Scene();
  auto* nav = engine::nav::NavWorld::Current();
  nav->Update(0.02f);
  dtNavMeshQuery* q = nav->internals().query;
  dtQueryFilter filter;
  // Half extents of the search box: 1 unit sideways and 2 up or down from the point.
  const float ext[3] = {1, 2, 1};
  std::size_t corners = 0;
  for (auto _ : state)
    for (int i = 0; i < kPaths; ++i) {
      // Detour's own box pick, path and straight path: what CalculatePath does minus our checks.
      const Vector3 a = From(i), b = To(i);
      dtPolyRef sref = 0, eref = 0;
      float s[3], e[3];
      // Detour reads three floats from this address, so Vector3 must keep x, y and z side by side
      // in that order.
      q->findNearestPoly(&a.x, ext, &filter, &sref, s);
      q->findNearestPoly(&b.x, ext, &filter, &eref, e);
      dtPolyRef polys[512];
      int n = 0;
      q->findPath(sref, eref, s, e, &filter, polys, &n, 512);
      // Three floats per corner; the 128 passed to findStraightPath must not exceed this room.
      float straight[128 * 3];
      int ns = 0;
      q->findStraightPath(s, e, polys, n, straight, nullptr, nullptr, &ns, 128);
      corners += static_cast<std::size_t>(ns);
    }
  benchmark::DoNotOptimize(corners);
}
BENCHMARK(BM_CalculatePath100_DirectDetour);

}  // namespace
