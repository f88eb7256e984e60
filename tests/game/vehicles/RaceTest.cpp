// The race's rules on small scenes: laps from route progress, the order of the racers, the rubber
// band, the put-back onto the route and the race scene's start.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WaypointCircuit.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/PlayerManager.h"
#include "game/vehicles/car/CarAIControl.h"
#include "game/vehicles/car/CarUserControl.h"
#include "game/vehicles/race/BuggyHeadings.h"
#include "game/vehicles/race/DuneBugged_Car.h"
#include "game/vehicles/race/DuneBugged_Look.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qor::DuneBugged_Car;
using qor::DuneBugged_RaceManager;
using qor::WaypointProgressTracker;

// A square circuit of side 40 (length 160) through (0,0,0) .. (40,0,40), driven +z first.
engine::WaypointCircuit* MakeSquare() {
  engine::Object* root = engine::Object::Create("Circuit");
  auto* circuit = root->AddComponent<engine::WaypointCircuit>();
  // The order sets the driving direction, and the last point joins back to the first: four sides
  // of 40 make the 160 the lap test expects.
  const engine::Vector3 pts[] = {{0, 0, 0}, {0, 0, 40}, {40, 0, 40}, {40, 0, 0}};
  for (const auto& p : pts) {
    engine::Object* w = engine::Object::Create("WP");
    w->transform().SetPosition(p);
    circuit->waypoints.push_back(w);
  }
  return circuit;
}

// Sets the circuit before Reset, so that Reset works with the route the racer will follow. The
// order test passes nullptr and writes the progress by hand.
WaypointProgressTracker* MakeTracker(engine::WaypointCircuit* circuit) {
  engine::Object* racer = engine::Object::Create("Racer");
  auto* t = racer->AddComponent<WaypointProgressTracker>();
  t->circuit = circuit;
  t->Reset();
  return t;
}

// Moves a racer along `path` in small steps, as a frame loop would.
void Drive(WaypointProgressTracker& t, const std::vector<engine::Vector3>& path, float step = 0.5f) {
  // Written as i + 1 < size so that an empty path does nothing; size() - 1 would wrap round to a
  // huge number.
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const engine::Vector3 a = path[i], b = path[i + 1];
    // A side of 40 at 0.5 a step gives 80 steps. At least one is kept, so a leg shorter than a
    // step still reaches its end and n is never zero in the division.
    const int n = std::max(1, static_cast<int>(glm::length(b - a) / step));
    // Each position is worked out from the start of the leg and not added up, so rounding does not
    // pile up and the last step ends at b.
    for (int k = 1; k <= n; ++k) t.Step(1.0f / 60.0f, a + (b - a) * (static_cast<float>(k) / static_cast<float>(n)));
  }
}

TEST(RaceLaps, CountedFromProgressAcrossTheLine) {
  qortest::Services services;
  engine::WaypointCircuit* circuit = MakeSquare();
  const float length = circuit->length();
  ASSERT_NEAR(length, 160.0f, 1e-3f);
  // Starts one unit before the line and ends six beyond it, so the path crosses the line at both
  // ends of the lap.
  const std::vector<engine::Vector3> lap = {{0, 0, -1}, {0, 0, 40}, {40, 0, 40}, {40, 0, 0}, {0, 0, 0}, {0, 0, 6}};
  struct Case {
    const char* name;
    std::vector<engine::Vector3> path;
    int laps;
  };
  const Case cases[] = {
      {"forward, once round and over the line", lap, 1},
      {"backward over the line", {{0, 0, 5}, {0, 0, -10}, {30, 0, -5}}, 0},
      // Cutting straight across the square never passes the far corner's route points.
      {"cut across the middle", {{0, 0, -1}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}, {0, 0, 0}, {0, 0, 6}}, 0},
  };
  for (const Case& c : cases) {
    WaypointProgressTracker* t = MakeTracker(circuit);
    // The length is static and shared by all trackers. Zeroing it makes the ASSERT below prove
    // that driving this tracker filled it in.
    WaypointProgressTracker::CircuitLenght = 0;
    Drive(*t, c.path);
    ASSERT_GT(WaypointProgressTracker::CircuitLenght, 0.0f) << c.name;
    // floor also catches progress that falls below zero: 166 / 160 gives 1 lap, while -5 / 160
    // would give -1 and fail the backward case.
    EXPECT_EQ(static_cast<int>(std::floor(t->progressDistance / WaypointProgressTracker::CircuitLenght)), c.laps)
        << c.name << ": progress " << t->progressDistance;
  }
}

TEST(RaceLaps, FarFromItsTargetARacerCreepsOn) {
  qortest::Services services;
  WaypointProgressTracker* t = MakeTracker(MakeSquare());
  // Sixty steps of a sixtieth make one second, so the expected 6 is a creep of 6 units a second
  // although the position never changes.
  for (int i = 0; i < 60; ++i) t->Step(1.0f / 60.0f, {100, 0, -100});  // stuck far off the route
  EXPECT_NEAR(t->progressDistance, 6.0f, 0.2f);
}

TEST(RaceOrder, SortedByProgressTiesKeepTheirOrder) {
  qortest::Services services;
  engine::Object* o = engine::Object::Create("_RACE");
  auto* race = o->AddComponent<DuneBugged_RaceManager>();
  // Three cars share 30. They must come out as 1, 2, 4, in the order they went in, followed by 10
  // and 5.
  const float progress[] = {10, 30, 30, 5, 30};
  std::vector<DuneBugged_Car*> cars;
  for (float p : progress) {
    WaypointProgressTracker* t = MakeTracker(nullptr);
    t->progressDistance = p;
    auto* car = t->gameObject()->AddComponent<DuneBugged_Car>();
    car->gvProgressionTraker = t;
    cars.push_back(car);
  }
  // Empties whatever the manager may have put there, so that the list holds exactly these five
  // cars in a known order.
  race->CarList.clear();
  for (auto* c : cars) race->CarList.push_back(c);
  race->SortCars();
  const DuneBugged_Car* expected[] = {cars[1], cars[2], cars[4], cars[0], cars[3]};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(race->CarList[i].Get(), expected[i]) << i;
  // The index counts from zero: 0 is the leader, 2 the third and 3 the fourth.
  EXPECT_STREQ(DuneBugged_Car::PositionSuffix(0), "st");
  EXPECT_STREQ(DuneBugged_Car::PositionSuffix(2), "rd");
  EXPECT_STREQ(DuneBugged_Car::PositionSuffix(3), "th");
}

TEST(RaceRubberBand, TopSpeedByGapAndDifficulty) {
  struct Case {
    float mine, lead;
    bool finished;
    int difficulty;
    float expected;
  };
  // In these rows difficulties 0 and 1 give 70 and 75 whether the racer is behind or ahead; only 2
  // reacts to the gap. A finished race lowers its 150 to 105, and an out-of-range 7 acts like 2.
  const Case cases[] = {
      {0, 50, false, 0, 70}, {0, 50, false, 1, 75},  {0, 50, false, 2, 150},  // 50 behind: 150
      {50, 0, false, 0, 70}, {50, 0, false, 1, 75},  {50, 0, false, 2, 100},  // 50 ahead: 95
      {0, 50, true, 2, 105}, {0, 50, false, 7, 150},                          // after the finish: gentle
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(qor::CarAIControl::RubberBandSpeed(c.mine, c.lead, c.finished, c.difficulty), c.expected)
        << c.mine << " " << c.lead << " " << c.finished << " " << c.difficulty;
}

TEST(RaceRespawn, PutBackBehindOnTheRouteMovingAlongIt) {
  qortest::Services services;
  engine::WaypointCircuit* circuit = MakeSquare();
  WaypointProgressTracker* t = MakeTracker(circuit);
  auto* body = t->gameObject()->AddComponent<engine::Rigidbody>();
  // 40 units for the first side and 30 along the second. Being put back 20 leaves 50, still on the
  // second side.
  t->progressDistance = 70;  // on the second side, (30, 0, 40)
  qor::ResetOnOwnRoute(*t->gameObject());
  EXPECT_FLOAT_EQ(t->progressDistance, 50);
  // Asks the circuit for the point and does not write it out, so the check holds however the
  // circuit shapes its route between waypoints.
  const engine::Vector3 expected = circuit->GetRoutePosition(50) + engine::Vector3(0, 2, 0);
  EXPECT_LT(glm::length(body->position() - expected), 1e-3f);
  const engine::Vector3 dir = circuit->GetRouteDirection(50);
  EXPECT_NEAR(glm::length(body->velocity()), 10.0f, 1e-3f);
  // The dot product of two unit vectors is the cosine of the angle between them; above 0.999 means
  // less than about 2.6 degrees off the route.
  EXPECT_GT(glm::dot(glm::normalize(body->velocity()), dir), 0.999f);
}

TEST(RaceLook, HeadingsAndPixelSnap) {
  const std::vector<float> h = qor::buggy::AllHeadings();
  EXPECT_EQ(h.size(), 16u);
  // 89 is not a pictured heading itself, so this shows that a near angle finds its neighbour.
  EXPECT_EQ(qor::buggy::HeadingIndex(h, 89.0f), 4);  // 90 degrees is pictured
  // Snaps down to a tenth and not to the nearest: 5.678 gives 5.6, and -0.05 gives -0.1 where
  // cutting off the digits would give 0.
  const engine::Vector3 p = qor::DuneBugged_CarAtlas::SnapToPixels({1.234f, 5.678f, -0.05f});
  EXPECT_FLOAT_EQ(p.x, 1.2f);
  EXPECT_FLOAT_EQ(p.y, 5.6f);
  EXPECT_FLOAT_EQ(p.z, -0.1f);
}

TEST(RaceScene, StartsWithTheCountdownAndMutesOnlyInformation) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  ASSERT_TRUE(runner.engine().scenes().LoadNow("LVL_DUNEBUGGY"));
  runner.Step(3);
  DuneBugged_RaceManager* race = DuneBugged_RaceManager::Instance();
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(DuneBugged_RaceManager::RaceStatus, DuneBugged_RaceManager::RacePhase::START);
  EXPECT_FALSE(DuneBugged_RaceManager::IsStarted);
  // Alone from the scene: one keyboard player on Gorm, named with the hero before GO.
  auto* car = engine::Object::Find("DuneBuggy_PLAYER")->GetComponentInChildren<DuneBugged_Car>();
  EXPECT_EQ(car->gvShortName, "P1 Gorm");
  EXPECT_EQ(race->CarList.size(), 6u);
  // Warnings and errors still reach the log while the race runs.
  engine::Log::Warning("a race warning");
  // Must be missing from the log, while the warning sent just before it under the same conditions
  // gets through.
  engine::Log::Info("a race chat line");
  EXPECT_TRUE(runner.log().Contains("a race warning"));
  EXPECT_FALSE(runner.log().Contains("a race chat line"));
  runner.StepSeconds(10.0);
  EXPECT_TRUE(DuneBugged_RaceManager::IsStarted);
  EXPECT_EQ(DuneBugged_RaceManager::RaceStatus, DuneBugged_RaceManager::RacePhase::RACE);
  // The hero's name is part of the label only before the start; once the race runs, the short form
  // remains.
  EXPECT_EQ(car->gvShortName, "P1");
  // Before the first throttle the human buggy gets no input, computer buggies drive off.
  auto* ai = engine::Object::Find("DuneBuggy_AI_1")->GetComponent<WaypointProgressTracker>();
  runner.StepSeconds(3.0);
  EXPECT_GT(ai->progressDistance, 5.0f);
  // No throttle was given in all this time, so the human buggy is still waiting although the race
  // has started.
  EXPECT_TRUE(engine::Object::Find("DuneBuggy_PLAYER")->GetComponent<qor::CarUserControl>()->isDumb);
}

}  // namespace
