/*
 * Builds small navigation meshes from boxes and polygons made in code or read from scene text,
 * puts questions about paths, nearest points and rays to them, and walks agents across them. The
 * Runner has to exist before objects are created. Queries may follow the creation of sources
 * directly, but an agent made by the Agent helper gets one Step before it is given a destination,
 * so that it is on the mesh by then. Loops that wait for an arrival are capped at a number of
 * steps, so an agent that gets stuck fails a check instead of hanging the run.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Modules.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Runner.h"

namespace {

using namespace engine;

// Starts from the runner's default settings and puts in the navigation module's install and type
// registration functions. The scene tests below rely on the same setup to create components from
// their type names.
EngineConfig Config() {
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.install = &engine::nav::Install;
  cfg.registerTypes = &engine::nav::RegisterTypes;
  return cfg;
}

// Ground whose top face is at y = 0 spanning [x0, x1] x [z0, z1].
Object* Ground(const std::string& name, float x0, float x1, float z0, float z1) {
  Object* o = Object::Create(name);
  // The box is 1 high and centred on the object, so a centre at -0.5 puts its top at 0. For the
  // left bank, x from -10 to -1 and z from -10 to 10 give the centre (-5.5, -0.5, 0) and the size
  // (9, 1, 20).
  o->transform().SetPosition({(x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f});
  auto* s = o->AddComponent<NavMeshSource>();
  s->size = {x1 - x0, 1.0f, z1 - z0};
  return o;
}

// The object is left at its default position, so the points can be read as world coordinates.
Object* Polygon(const std::string& name, std::vector<Vector3> pts) {
  Object* o = Object::Create(name);
  auto* s = o->AddComponent<NavMeshSource>();
  s->kind = NavMeshSource::Kind::Polygon;
  s->points = std::move(pts);
  return o;
}

NavMeshAgent* Agent(const std::string& name, Vector3 at) {
  Object* o = Object::Create(name);
  // The position is set before the component is added, because an agent is placed on the mesh
  // where it stands when it is enabled.
  o->transform().SetPosition(at);
  return o->AddComponent<NavMeshAgent>();
}

// Two banks joined by a bridge far up the z axis: x < -1 and x > 1, bridge at z 6..8.
class Banks : public ::testing::Test {
 protected:
  // As a member the runner is built before SetUp runs, so the engine is there when the grounds are
  // created.
  engine::testing::Runner r{Config()};
  void SetUp() override {
    Ground("left", -10, -1, -10, 10);
    Ground("right", 1, 10, -10, 10);
    // The bridge overlaps each bank by 0.5 (x from -1.5 to -1 and from 1 to 1.5), so that the
    // surfaces join into one mesh.
    Polygon("bridge", {{-1.5f, 0, 6}, {1.5f, 0, 6}, {1.5f, 0, 8}, {-1.5f, 0, 8}});
    // The right bank ends at x = 10, which leaves a gap of 10 that nothing spans.
    Ground("island", 20, 24, -2, 2);
  }
};

TEST_F(Banks, PathCornersGoRoundTheGap) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // The straight line would cross the gap at z = 0, so besides start and end there must be at
  // least one corner at the bridge, whose near edge is at z = 6.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(glm::length(path.corners.front() - Vector3(-5, 0, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(glm::length(path.corners.back() - Vector3(5, 0, 0)), 0.0f, 0.05f);
  const bool viaBridge = std::any_of(path.corners.begin(), path.corners.end(), [](const Vector3& c) { return c.z > 5.5f; });
  EXPECT_TRUE(viaBridge);
}

TEST_F(Banks, PathStatusPartialAndInvalid) {
  NavMeshPath path;
  // A partial path still returns true, so a caller has to look at the status to learn whether the
  // goal is reached. Its last corner lies on the right bank, which ends at x = 10.
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {22, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);  // the island is not connected
  EXPECT_LT(path.corners.back().x, 10.1f);
  // There is no mesh near this goal. The path object still holds the partial result from above, so
  // the empty corner list shows that a failed call clears it.
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {50, 0, 50}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, 1 << 3, path));  // no polygon of that area
}

TEST_F(Banks, SamplePositionIsATrueSphere) {
  NavMeshHit hit;
  // The point is 3 above the ground, within the radius of 3.5.
  EXPECT_TRUE(NavMesh::SamplePosition({-5, 3, 0}, hit, 3.5f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
  EXPECT_NEAR(hit.position.x, -5.0f, 1e-3f);
  // Off a corner of the right bank (mesh ends near x = z = 10): the box would reach it, the sphere not.
  const Vector3 p(11.2f, 0, 11.2f);
  // The mesh corner is about 1.2 away along x and along z, less than 1.5 on either axis, but 1.2 *
  // 1.41 is about 1.7 in a straight line. So 1.5 must fail and 2.2 must succeed.
  EXPECT_FALSE(NavMesh::SamplePosition(p, hit, 1.5f, NavMesh::AllAreas));
  // On failure the hit carries the point that was asked about, not a leftover from the successful
  // call before.
  EXPECT_EQ(hit.position, p);
  EXPECT_FALSE(hit.hit);
  EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 2.2f, NavMesh::AllAreas));
  EXPECT_LE(glm::length(hit.position - p), 2.2f);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));  // the gap
  EXPECT_EQ(hit.position, Vector3(0, 0, 0));
}

// Raycast returns true when the way is blocked and false when it is free, so the expectations read
// the other way round from those of SamplePosition.
TEST_F(Banks, MeshRaycastResults) {
  NavMeshHit hit;
  // Free: returns the target point itself.
  EXPECT_FALSE(NavMesh::Raycast({-5, 0, 0}, {-3, 0, 1}, hit, NavMesh::AllAreas));
  EXPECT_EQ(hit.position, Vector3(-3, 0, 1));
  // Across the gap: stops at the bank's edge.
  EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
  // The bank ends at x = -1; the range leaves room for a mesh edge that lies somewhat inside it.
  EXPECT_GT(hit.position.x, -1.6f);
  EXPECT_LT(hit.position.x, -0.9f);
  EXPECT_NEAR(hit.position.z, 0.0f, 1e-3f);
  // From off the mesh: blocked where it starts.
  EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_EQ(hit.position, Vector3(0, 0, 0));
}

TEST_F(Banks, DisabledAgentLeavesTheTransformEnabledOneIsClamped) {
  NavMeshAgent* a = Agent("a", {-5, 0.3f, 0});
  r.Step();
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(a->transform().position().y, 0.0f, 0.1f);  // placed on the mesh when enabled
  // Writing the transform of an enabled agent is a request to move there: the next step keeps it
  // on the mesh, so it ends near x = -1 instead of at 0.
  a->transform().SetPosition({0, 0.5f, 0});              // into the gap
  r.Step();
  const Vector3 p = a->transform().position();
  EXPECT_LT(p.x, -0.9f);  // stopped at the edge
  EXPECT_NEAR(p.y, 0.0f, 0.1f);
  a->SetEnabled(false);
  a->transform().SetPosition({0, 3, 0});
  r.Step(3);
  // Exact equality is intended: once disabled, the agent must not touch the transform, even over
  // several steps.
  EXPECT_EQ(a->transform().position(), Vector3(0, 3, 0));
  EXPECT_TRUE(a->Warp({5, 0, 0}));  // a disabled agent can be warped
  EXPECT_NEAR(a->transform().position().x, 5.0f, 1e-3f);
  // Warp works on a disabled agent, but a destination is refused.
  EXPECT_FALSE(a->SetDestination({-5, 0, 0}));
}

TEST_F(Banks, EnablingOffTheMeshLogsAndStaysOff) {
  NavMeshAgent* a = Agent("lost", {100, 0, 100});
  r.Step();
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_TRUE(r.log().Contains("lost", LogLevel::Warning));
  // The failed placement must leave the object where it was, and the warning above names it so
  // that it can be found in the scene.
  EXPECT_EQ(a->transform().position(), Vector3(100, 0, 100));
  EXPECT_FALSE(a->SetDestination({5, 0, 0}));
}

// True once the agent is within 0.1 of its stopping distance and has either dropped its path or
// come to rest. The speed check keeps an agent that is still moving along its path from counting
// as arrived.
bool Arrived(const NavMeshAgent* a) {
  return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance + 0.1f &&
         (!a->hasPath() || glm::length(a->velocity()) < 1e-3f);
}

TEST(NavAgents, ReachTheDestinationAroundAnObstacle) {
  engine::testing::Runner r(Config());
  Ground("ground", -10, 10, -10, 10);
  Object* wall = Object::Create("wall");
  wall->transform().SetPosition({0, 0, 0});
  auto* ob = wall->AddComponent<NavMeshObstacle>();
  // Centred on the origin, this covers x from -0.5 to 0.5 and z from -4 to 4, the same box that
  // the loop below checks the agent against.
  ob->size = {1, 2, 8};
  NavMeshAgent* a = Agent("a", {-5, 0, 0});
  r.Step();
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  // Start and goal are 10 apart in a straight line, so a longer distance shows that the path
  // already bends round the wall before the agent moves.
  EXPECT_GT(a->remainingDistance(), 10.0f);  // the way round is longer than the straight line
  float maxZ = 0;
  for (int i = 0; i < 900 && !Arrived(a); ++i) {
    r.Step();
    const Vector3 p = a->transform().position();
    maxZ = std::max(maxZ, std::abs(p.z));
    ASSERT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 4.0f) << "walked through the obstacle";
  }
  EXPECT_TRUE(Arrived(a));
  EXPECT_NEAR(glm::length(a->transform().position() - Vector3(5, 0, 0)), 0.0f, 0.2f);
  EXPECT_GT(maxZ, 4.0f);
  // Turning the obstacle off opens the straight way.
  ob->SetEnabled(false);
  // The step lets the mesh be rebuilt without the hole; after it, two corners, start and end, mean
  // a straight path.
  r.Step();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST(NavAgents, TwoAgentsAvoidEachOther) {
  engine::testing::Runner r(Config());
  Ground("ground", -10, 10, -4, 4);
  NavMeshAgent* a = Agent("a", {-5, 0, 0});
  NavMeshAgent* b = Agent("b", {5, 0, 0});
  r.Step();
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  ASSERT_TRUE(b->SetDestination({-5, 0, 0}));
  // Starts above any distance possible on this ground, so the first step replaces it.
  float closest = 100;
  for (int i = 0; i < 900 && !(Arrived(a) && Arrived(b)); ++i) {
    r.Step();
    closest = std::min(closest, glm::length(a->transform().position() - b->transform().position()));
  }
  EXPECT_TRUE(Arrived(a));
  EXPECT_TRUE(Arrived(b));
  // Walking straight on, the two would meet at a distance near 0. The radii add up to 1, and the
  // limit of 0.7 tolerates some overlap while they pass.
  EXPECT_GT(closest, 0.7f);  // radii 0.5 each: they passed side by side, not through each other
}

TEST(NavAgents, RunTimeRebuildWhileAgentsMove) {
  engine::testing::Runner r(Config());
  Ground("west", -10, 0, -3, 3);
  Object* east = Ground("east", 0, 10, -3, 3);
  NavMeshAgent* a = Agent("a", {-8, 0, 0});
  r.Step();
  ASSERT_TRUE(a->SetDestination({8, 0, 0}));
  r.StepSeconds(1.0);
  EXPECT_GT(a->transform().position().x, -8.0f);
  // The eastern ground goes away: the mesh there goes with it at the next navigation update.
  east->SetActive(false);
  r.Step();

  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
  r.StepSeconds(5.0);
  // The goal at x = 8 has lost its ground, so after five more seconds the agent must still be at
  // the edge of the western half, which ends at x = 0.
  EXPECT_LT(a->transform().position().x, 0.5f);
  // Back again, rebuilt on the worker and swapped in at the next navigation update.
  NavMesh::SetAsyncSourceRebuilds(true);
  east->SetActive(true);
  r.Step();
  EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
  // The box encloses the eastern ground. The operation is not done when the call returns; the next
  // step finishes it.
  auto op = NavMesh::RebuildRegionAsync({0, -1, -3}, {10, 1, 3});
  EXPECT_FALSE(op->isDone());
  r.Step();
  EXPECT_TRUE(op->isDone());
  ASSERT_TRUE(a->SetDestination({8, 0, 0}));
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  for (int i = 0; i < 900 && !Arrived(a); ++i) r.Step();
  EXPECT_NEAR(a->transform().position().x, 8.0f, 0.2f);
}

TEST(NavAgents, StoppedAndSpeedZeroAgentsHoldStill) {
  engine::testing::Runner r(Config());
  Ground("ground", -10, 10, -4, 4);
  NavMeshAgent* a = Agent("a", {-5, 0, 0});
  r.Step();
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  // Stopping does not discard the destination: once released and given speed again, the agent
  // moves on without a new SetDestination.
  a->SetStopped(true);
  r.StepSeconds(1.0);
  EXPECT_NEAR(a->transform().position().x, -5.0f, 1e-3f);
  a->SetStopped(false);
  a->speed = 0;
  r.StepSeconds(1.0);
  EXPECT_NEAR(a->transform().position().x, -5.0f, 1e-3f);
  a->speed = 3.5f;
  // At 3.5 units a second, one second is ample to cover the one unit asked for, speeding up
  // included.
  r.StepSeconds(1.0);
  EXPECT_GT(a->transform().position().x, -4.0f);
}

}  // namespace

#include <nlohmann/json.hpp>

#include "engine/scene/SceneLoader.h"

namespace {

// Checks that component fields written in scene text reach the components. The ground spans x from
// -10 to 10, and the ledge continues it from 10 to 14 with an area of its own.
TEST(NavSceneFiles, SourcesAgentsAndObstaclesLoadByName) {
  engine::testing::Runner r(Config());
  nlohmann::json doc;
  ASSERT_TRUE(SceneLoader::Parse(R"({"objects": [
    {"name": "ground", "position": [0, -0.5, 0], "components": [{"type": "NavMeshSource", "size": [20, 1, 6]}]},
    {"name": "ledge", "components": [{"type": "NavMeshSource", "kind": "Polygon", "area": 2,
                                     "points": [[10, 0, -1], [14, 0, -1], [14, 0, 1], [10, 0, 1]]}]},
    {"name": "crate", "components": [{"type": "NavMeshObstacle", "shape": "Capsule", "radius": 1}]},
    {"name": "walker", "position": [-8, 0, 0],
     "components": [{"type": "NavMeshAgent", "speed": 5, "stoppingDistance": 0.5, "avoidancePriority": 40}]}
  ]})", "nav-test", doc));
  auto roots = SceneLoader::Build(doc, "nav-test", false);
  SceneLoader::Activate(roots);
  EXPECT_EQ(r.log().CountAtLeast(LogLevel::Error), 0);
  auto* a = Object::Find("walker")->GetComponent<NavMeshAgent>();
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->speed, 5.0f);
  EXPECT_EQ(a->avoidancePriority, 40);
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({12, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
  // The area number 2 from the scene text comes back as a bit in the mask, the bit of
  // NavAreas::Jump. A query limited to Walkable must therefore miss the ledge.
  EXPECT_EQ(hit.mask, 1 << NavAreas::Jump);
  EXPECT_FALSE(NavMesh::SamplePosition({12, 0, 0}, hit, 0.5f, 1 << NavAreas::Walkable));
  // The crate has no position, so it stands at the origin. Its radius of 1 is more than the search
  // radius of 0.3 can get past.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f, NavMesh::AllAreas));  // carved by the crate
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  for (int i = 0; i < 600 && !(a->remainingDistance() <= a->stoppingDistance + 0.1f && glm::length(a->velocity()) < 1e-3f); ++i)
    r.Step();
  EXPECT_NEAR(a->transform().position().x, 5.5f, 0.3f);  // stops short by the stopping distance
}

// The first build is part of the load (behind the loading screen), not of the first frame of play.
TEST(NavSceneFiles, ALoadedScenesMeshIsBuiltBeforeItsFirstFrame) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("qor-nav-load-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "GROUND.json")
      << R"({"objects": [{"name": "ground", "position": [0, -0.5, 0], "components": [{"type": "NavMeshSource", "size": [20, 1, 6]}]}]})";
  {
    // The inner block destroys the Runner before the content folder it was given is deleted.
    auto cfg = Config();
    cfg.contentDir = dir;
    engine::testing::Runner r(cfg);
    auto* nav = engine::nav::NavWorld::Current();
    ASSERT_NE(nav, nullptr);
    Ground("loose", 30, 40, -2, 2);
    EXPECT_FALSE(nav->upToDate()) << "a source made by hand waits for the next update";
    ASSERT_TRUE(r.engine().scenes().LoadNow("GROUND"));
    // The load brings the whole mesh up to date, including the loose ground that was still
    // waiting, without a Step in between.
    EXPECT_TRUE(nav->upToDate());
    EXPECT_GT(nav->PolygonCount(), 0);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(NavAgents, TheLessImportantAgentGivesWay) {
  engine::testing::Runner r(Config());
  Ground("ground", -10, 10, -4, 4);
  NavMeshAgent* boss = Agent("boss", {-5, 0, 0});
  NavMeshAgent* minion = Agent("minion", {5, 0, 0});
  // A lower number means more important: the boss at 10 keeps to its line and the minion at 90 has
  // to step aside.
  boss->avoidancePriority = 10;
  minion->avoidancePriority = 90;
  r.Step();
  ASSERT_TRUE(boss->SetDestination({5, 0, 0}));
  ASSERT_TRUE(minion->SetDestination({-5, 0, 0}));
  // Both walk along z = 0, so the largest |z| reached is how far each one left its line.
  float bossDev = 0, minionDev = 0;
  for (int i = 0; i < 600; ++i) {
    r.Step();
    bossDev = std::max(bossDev, std::abs(boss->transform().position().z));
    minionDev = std::max(minionDev, std::abs(minion->transform().position().z));
  }
  EXPECT_LT(bossDev, 0.2f);
  EXPECT_GT(minionDev, 0.5f);
}

}  // namespace

namespace {

TEST(NavAgents, WithoutAutoBrakingTheAgentKeepsItsSpeedToTheGoal) {
  auto framesToArrive = [](bool autoBraking) {
    // Each call gets an engine of its own, so the second run starts from the same state as the
    // first.
    engine::testing::Runner r(Config());
    Ground("ground", -10, 10, -4, 4);
    NavMeshAgent* a = Agent("a", {-5, 0, 0});
    a->autoBraking = autoBraking;
    // With such a high acceleration the start takes next to no time, so the difference in frames
    // comes from slowing down before the goal.
    a->acceleration = 1000;
    r.Step();
    a->SetDestination({5, 0, 0});
    int frames = 0;
    while (frames < 900 && !Arrived(a)) {
      r.Step();
      ++frames;
    }
    EXPECT_NEAR(a->transform().position().x, 5.0f, 0.1f);
    return frames;
  };
  const int braking = framesToArrive(true);
  const int free = framesToArrive(false);
  EXPECT_LT(free, braking);
  // 10 units at a speed of 3.5 and 60 frames a second take 171 frames; 5 more are allowed for
  // starting and for noticing the arrival.
  EXPECT_LE(free, static_cast<int>(10.0f / 3.5f * 60.0f) + 5);
}

}  // namespace

namespace {

// Ground at an extreme place is refused with a log line; the rest of the mesh still builds.
TEST(NavSources, FarOrNonFiniteGroundIsLeftOutAndLogged) {
  struct Case {
    const char* name;
    Vector3 at;
    const char* logged;
  };
  // The first two sources are refused one by one because of their own position. The third is
  // accepted by itself, but the grid that would have to span it and the floor is too large, so the
  // floor is lost as well.
  for (const Case& c : {Case{"High", {0, 1e30f, 0}, "the source on 'High' lies beyond"},
                        Case{"Inf", {0, std::numeric_limits<float>::infinity(), 0}, "the source on 'Inf' lies beyond"},
                        Case{"FarApart", {9.0e4f, 0, 0}, "nothing is built"}}) {
    SCOPED_TRACE(c.name);
    engine::testing::Runner r{Config()};
    Ground("floor", -5, 5, -5, 5);
    // The ground is made at the origin and moved before the first step, so the mesh is first built
    // with the source already at the far place.
    Ground(c.name, -1, 1, -1, 1)->transform().SetPosition(c.at);
    r.Step(2);
    EXPECT_TRUE(r.log().Contains(c.logged, LogLevel::Error));
    NavMeshHit hit;
    const bool floorBuilt = NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, NavMesh::AllAreas);
    EXPECT_EQ(floorBuilt, std::string(c.name) != "FarApart")
        << "a refused grid builds nothing; a refused source only itself";
    // Moving the far source again only asks for tiles it cannot have.
    Object::Find(c.name)->transform().SetPosition(c.at * 2.0f);
    // The source is told about its new position by hand, so that the following steps have to deal
    // with the change; infinity doubled is still infinity.
    Object::Find(c.name)->GetComponent<NavMeshSource>()->MarkChanged();
    EXPECT_NO_FATAL_FAILURE(r.Step(2));
  }
}

// Fighters move themselves and use their agents only to stay on the mesh: one walked by its script
// straight into another that stands must get through (the crowd's push-apart must not leave its
// record on a polygon it is not on), and be free once the other is gone.
TEST(NavAgents, AScriptMovedAgentWalksThroughAStandingOneAndStaysFree) {
  engine::testing::Runner r(Config());
  Ground("ground", -20, 60, -5, 5);
  // One head-on meeting and one with an offset to either side. An offset of 0.3 is less than the
  // two radii of 0.375 together, so the walker runs into the stander in all three rounds.
  for (float standZ : {0.0f, 0.3f, -0.3f}) {
    NavMeshAgent* walker = Agent("walker", {-2, 0, 0});
    NavMeshAgent* stander = Agent("stander", {18, 0, standZ});
    for (NavMeshAgent* a : {walker, stander}) {
      a->radius = 0.375f;
      // At speed 0 the agents do not travel by themselves, so the walker's progress comes from the
      // transform writes in walk.
      a->speed = 0;
    }
    walker->avoidancePriority = 40;
    r.Step();
    auto walk = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        // The step is added to where the agent really ended up in the last frame, so being held
        // back adds up and shows in the final x.
        walker->transform().SetPosition(walker->transform().position() + Vector3(0.14f, 0, 0));
        r.Step();
      }
    };
    walk(200);  // 28 units: far past the stander unless held
    // Unhindered, the walker would get from -2 to 26. Passing 24 means that it went by the stander
    // at 18 and lost less than 2 units on the way.
    EXPECT_GT(walker->transform().position().x, 24.0f) << "stander at z " << standZ;
    const float before = walker->transform().position().x;
    Object::Destroy(stander->gameObject());
    walk(20);
    // 20 frames of 0.14 make 2.8 units, so more than 2 shows that the walker is no longer held.
    EXPECT_GT(walker->transform().position().x, before + 2.0f) << "stander at z " << standZ;
    Object::Destroy(walker->gameObject());
    // This step lets the engine deal with the destroyed agents before the next round creates new
    // ones under the same names.
    r.Step();
  }
}

}  // namespace
