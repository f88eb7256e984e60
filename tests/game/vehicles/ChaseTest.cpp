// The highway chase's rules: lane changes, horns, traffic spacing and recycling, the flow's phases,
// the passenger's cooldowns, and the two ends (the exit to the next level, the escape).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/TextMesh.h"
#include "game/core/Game.h"
#include "game/core/GameState_PAUSE.h"
#include "game/core/PlayerManager.h"
#include "game/services/Options.h"
#include "game/vehicles/chase/Chase_Cadillac.h"
#include "game/vehicles/chase/Chase_Look.h"
#include "game/vehicles/chase/Chase_Opponents.h"
#include "game/vehicles/chase/Chase_Traffic.h"
#include "game/vehicles/chase/MG_Chase_Manager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qor::Chase_Car;
using qor::ChaseCarState;
using qor::MG_Chase_Manager;
using State = qor::ChaseCarState;

// The lane rules without the physics step around them.
struct LaneProbe : Chase_Car {
  using Chase_Car::LaneState;
};

// Builds a bare car for the lane tests, which call its rules directly and step no frames. The body
// and the box are added before the car component, and the lane state test then reaches the body
// through car->rigidbody. Without a body the car can still be honked at, but a test that reads its
// velocity must keep withBody true.
LaneProbe* MakeCar(const engine::Vector3& at, bool withBody = true) {
  engine::Object* o = engine::Object::Create("Car");
  o->transform().SetPosition(at);
  if (withBody) o->AddComponent<engine::Rigidbody>()->useGravity = false;
  o->AddComponent<engine::BoxCollider>()->size = engine::Vector3(1.8f, 1.5f, 4);
  return o->AddComponent<LaneProbe>();
}

TEST(ChaseLanes, LaneBandsAndHeadings) {
  EXPECT_EQ(Chase_Car::LaneOfX(9), 1);
  EXPECT_EQ(Chase_Car::LaneOfX(8.99f), 0);
  EXPECT_EQ(Chase_Car::LaneOfX(17), 3);
  // A sideways speed of 3: the heroes' car shows its slight heading, a lane car its strong one.
  EXPECT_EQ(qor::HornsCar_RotationClamper::HeadingFor(3, qor::CarDirection::FORWARD), qor::CarDirection::RIGHT01);
  EXPECT_EQ(Chase_Car::HeadingFor(3, qor::CarDirection::FORWARD), qor::CarDirection::RIGHT02);
  // A sideways drift as small as 0.1 does not turn the car back to FORWARD; it keeps the heading
  // it had.
  EXPECT_EQ(Chase_Car::HeadingFor(-0.1f, qor::CarDirection::LEFT02), qor::CarDirection::LEFT02);
}

// DOWN moves toward higher x and lane numbers, UP toward lower ones; lanes 0 to 3 are centred on x
// 7, 11, 15 and 19. A car that has overshot turns its state round, yet that same call still pushes
// the old way at half strength: at 15.5, past lane 2's 15, a DOWN car gets 0.5 instead of 1 and
// leaves in UP. At 14.9 it is close enough to count as arrived.
TEST(ChaseLanes, LaneStateMachine) {
  qortest::Services services;
  struct Case {
    const char* name;
    State state;
    int lane;
    float x;
    bool steerBack;
    State wantState;
    int wantLane;
    float wantPush;  // x of the sideways push
    bool zeroed;     // sideways speed stopped
  };
  const Case cases[] = {
      {"down, on the way", State::DOWN, 2, 11, false, State::DOWN, 2, 1, false},
      {"down, past the lane", State::DOWN, 2, 15.5f, false, State::UP, 2, 0.5f, false},
      {"up, on the way", State::UP, 0, 8, false, State::UP, 0, -1, false},
      {"up, past the lane", State::UP, 0, 6.5f, false, State::DOWN, 0, -0.5f, false},
      {"arrived", State::DOWN, 2, 14.9f, false, State::FORWARD, 2, 0, true},
      {"traffic off its lane adopts the nearest", State::FORWARD, 1, 13.5f, false, State::FORWARD, 2, 0, false},
      {"the truck off its lane steers back", State::FORWARD, 1, 13.5f, true, State::DOWN, 2, 0, false},
      {"brake keeps its lane", State::BREAK, 1, 13.5f, false, State::BREAK, 1, 0, false},
      {"a lane past the road is clamped", State::DOWN, 4, 19, false, State::FORWARD, 3, 0, true},
  };
  for (const Case& c : cases) {
    LaneProbe* car = MakeCar({c.x, 0, 0});
    // The sideways 2 makes a stop visible, and the forward 20 must come through unchanged, since a
    // lane change may not cost the car its speed.
    car->rigidbody->SetVelocity({2, 0, 20});
    car->state = c.state;
    car->myLane = c.lane;
    // With steerBack the car also adopts the nearest lane, but then drives to its centre: at 13.5
    // lane 2 is 1.5 away and lane 1 is 2.5, so it goes DOWN toward 15. Plain traffic takes the new
    // number and stays FORWARD where it is.
    car->LaneState(c.steerBack, false);
    EXPECT_EQ(car->state, c.wantState) << c.name;
    EXPECT_EQ(car->myLane, c.wantLane) << c.name;
    EXPECT_FLOAT_EQ(car->changeLaneVector.x, c.wantPush) << c.name;
    EXPECT_EQ(car->rigidbody->velocity().x == 0, c.zeroed) << c.name;
    EXPECT_FLOAT_EQ(car->rigidbody->velocity().z, 20) << c.name;
  }
}

// Covers the choice between neighbours: lane 0 can only go down, lane 3 only up, and lane 1 goes
// up when the lane below is taken. With no free neighbour the car stays as it was. myLane names
// the target lane at once, before the car has moved.
TEST(ChaseLanes, HonkedAtACarMovesAsideOnlyIntoAFreeLane) {
  struct Case {
    const char* name;
    int lane;
    std::vector<engine::Vector3> blockers;
    State wantState;
    int wantLane;
  };
  const Case cases[] = {
      {"lane 0, the lane below free", 0, {}, State::DOWN, 1},
      {"lane 0, the lane below taken close ahead", 0, {{11, 0, 5}}, State::FORWARD, 0},
      {"lane 1, above free and below taken", 1, {{15, 0, 5}}, State::UP, 0},
      {"lane 3, the lane above taken", 3, {{15, 0, 4}}, State::FORWARD, 3},
  };
  for (const Case& c : cases) {
    // A new world for each case, so that one case's blockers do not stand in the lanes of the
    // next.
    qortest::Services services;
    LaneProbe* car = MakeCar({qor::LaneX(c.lane), 0, 0}, false);
    car->myLane = c.lane;
    for (const engine::Vector3& b : c.blockers) {
      engine::Object* blocker = engine::Object::Create("Blocker");
      blocker->transform().SetPosition(b);
      blocker->AddComponent<engine::BoxCollider>()->size = engine::Vector3(1.8f, 1.5f, 4);
    }
    // No physics step runs here, so the positions just set are handed to the physics explicitly;
    // otherwise the search for a free lane could miss the blockers.
    engine::Physics::SyncTransforms();
    car->BeepBeep();
    EXPECT_EQ(car->state, c.wantState) << c.name;
    EXPECT_EQ(car->myLane, c.wantLane) << c.name;
  }
}

// The chase scene, started on its own: one keyboard player drives and works the horns.
struct ChaseScene {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  // The slots are cleared before the load, not after it, because the scene seats its own keyboard
  // player and a later reset would remove that player again.
  ChaseScene() {
    qor::PlayerManager::ResetSlots();
    EXPECT_TRUE(runner.engine().scenes().LoadNow("LVL_HIGHWAY"));
    runner.Step(2);
  }
  MG_Chase_Manager& chase() { return *MG_Chase_Manager::Instance(); }
  engine::Rigidbody& Body(const char* name) { return *engine::Object::Find(name)->GetComponent<engine::Rigidbody>(); }
  /// Holds a vehicle where the test puts it.
  void Place(const char* name, const engine::Vector3& at) {
    engine::Rigidbody& b = Body(name);
    // Kinematic, so neither forces nor its own speed move the vehicle, and it stays so for the
    // rest of the test. Body and transform are both set, so code reading either one sees the new
    // place before the next physics step.
    b.isKinematic = true;
    b.SetVelocity(engine::Vector3(0.0f));
    b.SetPosition(at);
    b.gameObject()->transform().SetPosition(at);
  }
  [[nodiscard]] bool GameOver() { return qor::Game::instance()->IsState<qor::GameState_GAMEOVER>(); }
  engine::ScriptedDevice& keys() { return *runner.engine().GetService<engine::ScriptedDevice>(); }
  // Press and release get a frame each, so the game sees both edges; a tap therefore costs two
  // frames of play time.
  void Tap(engine::KeyCode k) {
    keys().PressKey(k);
    runner.Step(1);
    keys().ReleaseKey(k);
    runner.Step(1);
  }
};

TEST(ChaseFlow, TruckReachedBelowThirtyAndLostBeyondTheLimits) {
  struct Case {
    const char* name;
    int phase;
    float carZ, truckZ;
    int wantPhase;
    bool lost;
  };
  const float works = 800;  // the scene's working area
  const Case cases[] = {
      {"30 apart is not reached", 0, 100, 130, 0, false},
      {"29.9 apart is reached", 0, 100, 129.9f, 2, false},
      {"the truck at the working area has not escaped", 0, 500, works, 0, false},
      {"the truck past the working area has escaped", 0, 500, works + 0.5f, 0, true},
      {"100 behind in the second phase goes on", 2, 600, 700, 2, false},
      {"further behind in the second phase is lost", 2, 600, 700.5f, 2, true},
  };
  for (const Case& c : cases) {
    // Each case loads the scene anew, since a lost chase leaves the game in its game-over state.
    ChaseScene s;
    s.Place("HornsCar", {11, 0, c.carZ});
    s.Place("Truck", {11, 0, c.truckZ});
    s.chase().chase_phase = c.phase;
    s.runner.Step(1);
    EXPECT_EQ(s.chase().chase_phase, c.wantPhase) << c.name;
    EXPECT_EQ(s.GameOver(), c.lost) << c.name;
  }
}

TEST(ChaseFlow, TheOpeningHandsOverAndAStopAtTheExitOutlastsTheTruckReachedRemarks) {
  ChaseScene s;
  EXPECT_EQ(s.chase().chase_phase, -1);
  EXPECT_TRUE(s.chase().areTalking);
  s.runner.StepSeconds(7.2);
  EXPECT_EQ(s.chase().chase_phase, 0);
  s.Place("HornsCar", {11, 0, 300});
  s.Place("Truck", {11, 0, 320});
  s.runner.Step(1);
  EXPECT_EQ(s.chase().chase_phase, 2);
  // The exit stops the chase while the truck-reached remarks still run: it stays stopped.
  s.runner.StepSeconds(1);
  // Set by hand to the phase the exit leaves behind, while the remarks' routine is still running.
  // The 8 s that follow let the routine finish, and it must not write a phase of its own over this
  // one.
  s.chase().chase_phase = 5;
  s.runner.StepSeconds(8);  // past the routine's end
  EXPECT_EQ(s.chase().chase_phase, 5);
  EXPECT_FALSE(s.GameOver());
}

TEST(ChaseTraffic, CapSpacingAndTheOldestReturnedCarFirst) {
  ChaseScene s;
  qor::Options::instance().difficultyLevel.valueInt = 0;
  auto* spawner = qor::Chase_NPC_Spawner::Instance();
  ASSERT_NE(spawner, nullptr);
  s.Place("HornsCar", {11, 0, 0});
  s.Place("Truck", {15, 0, 20});
  s.chase().chase_phase = 0;
  // One request more than the easy level allows, so the cap itself is tested.
  for (int i = 0; i < 6; ++i) spawner->SpawnRandomCar();
  ASSERT_EQ(spawner->spawnedCars.size(), 5u) << "easy: five on the road, the sixth request refused";
  // The truck 20 ahead: the car goes behind it, 15 past its depth.
  EXPECT_FLOAT_EQ(spawner->spawnedCars.back()->transform().localPosition().z, 35);
  s.chase().chase_phase = 2;
  s.Place("Truck", {15, 0, 45});
  spawner->SpawnRandomCar();
  ASSERT_EQ(spawner->spawnedCars.size(), 6u) << "no cap in the second phase";
  // The truck is now 45 ahead, which leaves room in front of the heroes: the car goes 15 short of
  // it, at 45 - 15 = 30, instead of 15 past it.
  EXPECT_FLOAT_EQ(spawner->spawnedCars.back()->transform().localPosition().z, 30);

  Chase_Car* first = spawner->spawnedCars[0].Get();
  Chase_Car* second = spawner->spawnedCars[1].Get();
  // The pool is a queue: the car returned first is handed out first, so the one just returned
  // rests longest.
  spawner->ReturnACar(first);
  spawner->ReturnACar(second);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(spawner->GetACar(), first);
  EXPECT_EQ(spawner->GetACar(), second);

  // A car 60 behind the heroes goes back to the pool in phase 0, not in phase 2 nor at the stop.
  for (const int phase : {2, 5, 0}) {
    // Phase 0 comes last because it is the one that takes the car off the road; the other two must
    // leave the same car active. It is held kinematic at -60 while the heroes stay at 0.
    s.chase().chase_phase = phase;
    Chase_Car* car = spawner->spawnedCars[2].Get();
    car->rigidbody->isKinematic = true;
    car->rigidbody->SetPosition({7, 0, -60});
    car->transform().SetPosition({7, 0, -60});
    s.runner.Step(1);
    EXPECT_EQ(car->gameObject()->activeSelf(), phase != 0) << "phase " << phase;
  }
}

TEST(ChaseTraffic, ReleasedEveryFifteenUnitsAndOneAndAHalfSeconds) {
  ChaseScene s;
  auto* spawner = qor::Chase_NPC_Spawner::Instance();
  s.Place("HornsCar", {11, 0, 0});
  s.Place("Truck", {15, 0, 300});
  s.chase().chase_phase = 0;
  // Distance and timer start from zero here, so the figures below do not depend on what the scene
  // did before.
  s.chase().lastCarZ = 0;
  s.chase()._timerUpdateObstaclesSpawn = 0;
  // Released cars drive off and come back to the pool: a release shows in lastCarZ and the timer.
  auto releasedAt = [&s] { return s.chase().lastCarZ; };
  // The heroes are now 20 past the last release, more than the 15 needed, so only the time is
  // lacking: 1.4 s is too short, and 1.6 s is enough.
  s.Place("HornsCar", {11, 0, 20});
  s.runner.StepSeconds(1.4);
  EXPECT_EQ(releasedAt(), 0) << "far enough, but too soon";
  s.runner.StepSeconds(0.2);
  EXPECT_EQ(releasedAt(), 20);
  EXPECT_EQ(spawner->spawnedCars.size(), 1u);
  // Held up in traffic: the timer keeps counting, so the next car comes as soon as the heroes move on.
  s.runner.StepSeconds(3);
  EXPECT_EQ(releasedAt(), 20);
  EXPECT_GT(s.chase()._timerUpdateObstaclesSpawn, 2.9f);
  // 36 is 16 past the release at 20, and the timer has long run out, so a single frame is enough
  // for the next car.
  s.Place("HornsCar", {11, 0, 36});
  s.runner.Step(1);
  EXPECT_EQ(releasedAt(), 36);
}

TEST(ChasePassenger, TurboAndSuperHornCooldowns) {
  ChaseScene s;
  s.Place("HornsCar", {11, 0, 0});
  // Both vehicles are held 200 apart, so the truck is neither reached nor lost during the 20 s or
  // so this test plays.
  s.Place("Truck", {15, 0, 200});
  s.chase().chase_phase = 0;
  auto* car = engine::Object::Find("HornsCar")->GetComponent<qor::Chase_Cadillac>();
  ASSERT_NE(car->rePlayerTwo.Get(), nullptr) << "one keyboard player works the horns too";
  s.Tap(engine::KeyCode::K);
  EXPECT_FLOAT_EQ(car->TURBO, 1.5f);
  EXPECT_EQ(car->nitroIcon->myText->text(), "4");
  // The turbo is bracketed rather than timed exactly: still on after 3.3 s, over by 3.6 s. The
  // icon then counts the recharge from 9.
  s.runner.StepSeconds(3.3);
  EXPECT_FLOAT_EQ(car->TURBO, 1.5f);
  s.runner.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(car->TURBO, 1);
  EXPECT_TRUE(car->nitroInCooldown);
  EXPECT_EQ(car->nitroIcon->myText->text(), "9");
  s.Tap(engine::KeyCode::K);
  EXPECT_FALSE(car->nitroInUse) << "refused while recharging";
  s.runner.StepSeconds(9);
  EXPECT_FALSE(car->nitroInCooldown);
  s.Tap(engine::KeyCode::K);
  EXPECT_TRUE(car->nitroInUse);

  // The super horn: held long, one blast on release; a second press at once does nothing.
  s.keys().PressKey(engine::KeyCode::L);
  s.runner.StepSeconds(3);
  s.keys().ReleaseKey(engine::KeyCode::L);
  s.runner.Step(1);
  // Blasts are counted by their log line: three seconds of holding give one, made at the release,
  // which also starts the recharge of about 5 s.
  EXPECT_EQ(s.runner.log().Count("Horns up"), 1);
  EXPECT_TRUE(car->superhornsInCooldown);
  s.Tap(engine::KeyCode::L);
  EXPECT_EQ(s.runner.log().Count("Horns up"), 1);
  s.runner.StepSeconds(5.1);
  EXPECT_FALSE(car->superhornsInCooldown);
  s.Tap(engine::KeyCode::L);
  EXPECT_EQ(s.runner.log().Count("Horns up"), 2);
}

TEST(ChaseExit, TheHeroesCarIsGuidedOffAndTheNextLevelAskedForOnce) {
  ChaseScene s;
  s.chase().chase_phase = 2;
  s.Place("Truck", {19, 0, 975});
  engine::Rigidbody& car = s.Body("HornsCar");
  // Moved without Place, so the car stays dynamic and drives into the exit by itself; isKinematic
  // below then shows that the exit took it over.
  car.SetPosition({11, 0, 944});
  car.SetVelocity({0, 0, 25});
  // The exit's hit is logged at Debug, so the level is lowered before the car gets there.
  engine::Log::SetLevel(engine::LogLevel::Debug);
  s.runner.StepSeconds(1);
  EXPECT_EQ(s.chase().chase_phase, 5);
  EXPECT_TRUE(s.runner.log().Contains(" COLLISION WITH HORNS CAR", engine::LogLevel::Debug));
  EXPECT_FALSE(s.runner.log().Contains(" COLLISION WITH", engine::LogLevel::Info)) << "the exit's hit is no error";
  EXPECT_TRUE(car.isKinematic);
  // Long enough for the guided drive to end, and the count of one shows that the request is not
  // repeated while the car rolls on.
  s.runner.StepSeconds(25);
  EXPECT_EQ(s.runner.log().Count("---->NEXT LEVEL", engine::LogLevel::Info), 1);
}

}  // namespace
