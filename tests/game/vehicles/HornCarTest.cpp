// The horn car among the lane cars: heading from the steering and the sideways push, crashes into lane
// cars, the horn that makes the car ahead give way, and the passenger's repair-arrow game.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/PlayerManager.h"
#include "game/vehicles/car/CarAudio.h"
#include "game/vehicles/car/CarHorns.h"
#include "game/vehicles/chase/Chase_Cadillac.h"
#include "game/vehicles/chase/Chase_Car.h"
#include "game/vehicles/chase/MG_Chase_Manager.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using Cmd = qor::CarUserControl::RepairCommandListType;

// Drives the controller every physics step with a fixed steering, as a driver component would.
struct SteerEveryStep : engine::Component {
  // Stays null until the test sets it, so a physics step that runs before then moves nothing.
  qor::CarController* car = nullptr;
  float steering = 0;
  void FixedUpdate() override {
    if (car) car->Move(steering, 0, 0, 0, false);
  }
};

// Plain pointers to objects made through Object::Create. The struct has no destructor and frees
// nothing, so it must not be used after the Services it was made under is gone.
struct HornCar {
  engine::Object* root;
  engine::Rigidbody* body;
  qor::CarHornsController* car;
};

// A car 0.6 above the ground's top (or in the open air) on four wheels that do not grip sideways, so
// that only the controller pushes it across.
HornCar MakeHornCar(bool ground, qor::CarDriveType drive, const char* name = "DuneBuggy_PLAYER") {
  // The box is 1 thick and centred at y = -0.5, which puts its top at y = 0. The car's start
  // height of 0.6 is measured from there.
  if (ground) {
    engine::Object* g = engine::Object::Create("Ground");
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<engine::BoxCollider>()->size = engine::Vector3(200, 1, 200);
  }
  HornCar c{};
  c.root = engine::Object::Create(name);
  // Without ground the car starts at 50 with nothing under it, so its wheels have no surface to
  // touch however long the test runs.
  c.root->transform().SetPosition({0, ground ? 0.6f : 50.0f, 0});
  c.body = c.root->AddComponent<engine::Rigidbody>();
  c.body->mass = 1000;
  c.car = c.root->AddComponent<qor::CarHornsController>();
  c.car->m_CarDriveType = drive;
  // With a limit of 30 the expected headings are easy to work out: full steering gives 30 degrees,
  // and -0.5 gives -15.
  c.car->m_MaximumSteerAngle = 30;
  c.car->m_Downforce = 0;
  // Ahead is +z, so the front pair comes first and the rear pair second, left before right in
  // each. The wheels join m_WheelColliders in this order.
  const engine::Vector3 corners[] = {{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}};
  for (const auto& p : corners) {
    engine::Object* w = engine::Object::Create("Wheel");
    w->transform().SetParent(&c.root->transform(), false);
    w->transform().SetLocalPosition(p);
    auto* wheel = w->AddComponent<engine::WheelCollider>();
    wheel->sidewaysStiffness = 0;
    c.car->m_WheelColliders.emplace_back(wheel);
  }
  return c;
}

TEST(HornCar, SteeringIsTheHeadingAndOnTheGroundPushesSideways) {
  struct Case {
    const char* name;
    bool ground;
    qor::CarDriveType drive;
    float steering;
    float heading;
    float push;  // sign of the sideways push: 0 none
  };
  const Case cases[] = {
      {"rear drive on the ground, right", true, qor::CarDriveType::RearWheelDrive, 1, 30, 1},
      {"rear drive on the ground, left", true, qor::CarDriveType::RearWheelDrive, -0.5f, -15, -1},
      {"rear drive in the air turns but is not pushed", false, qor::CarDriveType::RearWheelDrive, 1, 30, 0},
      {"four-wheel drive turns but is not pushed", true, qor::CarDriveType::FourWheelDrive, 1, 30, 0},
      {"straight on the ground faces ahead", true, qor::CarDriveType::RearWheelDrive, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A new Services for each case, so the ground and car of one case cannot touch those of the
    // next.
    qortest::Services services;
    HornCar h = MakeHornCar(c.ground, c.drive);
    auto* driver = h.root->AddComponent<SteerEveryStep>();
    driver->car = h.car;
    services.runner.StepSeconds(1.0);  // settle on the springs
    // Sampled after the settling second, so that any sideways drift picked up while landing is
    // subtracted and only the change made while steering is judged.
    const float vx0 = h.body->velocity().x;
    driver->steering = c.steering;
    services.runner.StepSeconds(0.5);
    const float dvx = h.body->velocity().x - vx0;
    // The heading is set by the move itself, whatever the step made of it since.
    h.car->Move(c.steering, 0, 0, 0, false);
    // The angle can come back in the range 0 to 360, so a left turn needs folding: -15 degrees
    // reads as 345, and 345 - 360 gives -15 again.
    float yaw = engine::Quat::EulerAngles(h.body->rotation()).y;
    if (yaw > 180) yaw -= 360;
    EXPECT_NEAR(yaw, c.heading, 0.01f) << c.name;
    if (c.push == 0) {
      EXPECT_NEAR(dvx, 0.0f, 0.3f) << c.name;
    } else {
      // Multiplying by the expected sign lets one check serve both sides: a left push with dvx =
      // -2 gives -2 x -1 = 2, which passes, while a push the wrong way turns negative and fails.
      EXPECT_GT(dvx * c.push, 0.5f) << c.name << ": pushed across toward the turn";
    }
  }
}

// OnCollisionEnter is called by hand and the runner is never stepped, so the car keeps its set
// speed, no particles age, and the counts can be exact.
TEST(HornCar, CrashIntoALaneCarThrowsGlassAndSounds) {
  qortest::Services services;
  HornCar h = MakeHornCar(false, qor::CarDriveType::RearWheelDrive);
  // The fraction shows where the truncation happens. Truncating first gives 2 x 10 = 20,
  // truncating after doubling would give 21, and rounding first would give 22.
  h.body->SetVelocity({0, 0, 10.7f});
  engine::Object* glassAt = engine::Object::Create("Glass");
  auto* glass = glassAt->AddComponent<engine::ParticleSystem>();
  h.car->glassParticle = glass;
  engine::Object* lane = engine::Object::Create("LaneCar");
  lane->AddComponent<engine::Rigidbody>();
  lane->AddComponent<qor::Chase_Car>();
  engine::Object* cube = engine::Object::Create("Cube");

  auto* audio = engine::AudioSystem::Current()->nullDevice();
  using Kind = engine::audio::AudioRecord::Kind;
  engine::Collision hit;
  hit.gameObject = lane;
  // This closing speed of 8 leads to the "crash intensity 4" line expected below.
  hit.relativeVelocity = {0, 0, 8};
  hit.contacts.push_back(engine::ContactPoint{{3, 1, 4}});
  // The intensity line is written at Debug level, so the level is lowered before the hit that logs
  // it.
  engine::Log::SetLevel(engine::LogLevel::Debug);
  h.car->OnCollisionEnter(hit);
  EXPECT_EQ(audio->Count(Kind::Started, "event:/VEHICLE/Dunebuggy/HitBuggy"), 1);
  EXPECT_EQ(audio->Count(Kind::Started, "event:/VEHICLE/Dunebuggy/Fall"), 1);
  EXPECT_EQ(glass->particleCount(), 20) << "2 x truncate(10.7)";
  EXPECT_EQ(glassAt->transform().position(), engine::Vector3(3, 1, 4));
  EXPECT_EQ(services.runner.log().Count("crash intensity 4", engine::LogLevel::Debug), 1);
  EXPECT_EQ(services.runner.log().Count("crash intensity", engine::LogLevel::Info), 0) << "a routine hit is no error";

  // Only the struck object changes. Speed and contact point stay the same, so any difference in
  // sound or glass comes from what was hit.
  hit.gameObject = cube;
  h.car->OnCollisionEnter(hit);
  EXPECT_EQ(audio->Count(Kind::Started, "event:/OBJECT/WoodBoxSmash"), 1);
  EXPECT_EQ(glass->particleCount(), 20) << "no glass off a crate";
}

// The driver: the throttle hint shows until the first throttle; the horn makes a lane car within 10
// units ahead give way, and with none there it only sounds.
TEST(HornCar, ThrottleHintAndTheHornAhead) {
  struct Case {
    const char* name;
    float laneCarAhead;  // 0: none
    bool givesWay;
  };
  const Case cases[] = {
      {"a lane car 8 ahead", 8, true}, {"a lane car 20 ahead", 20, false}, {"nobody ahead", 0, false}};
  for (const Case& c : cases) {
    qortest::Services services;
    HornCar h = MakeHornCar(false, qor::CarDriveType::RearWheelDrive);
    // Kinematic, because there is no ground: a falling car would leave the lane car's height and
    // spoil the distance ahead. The lane car is held the same way.
    h.body->isKinematic = true;
    engine::Object* hint = engine::Object::Create("ThrottleHint");
    // Hidden at first, so finding it active after three steps shows that the user control turned
    // it on.
    hint->SetActive(false);
    auto* user = h.root->AddComponent<qor::CarHornsUserControl>();
    user->gamepadTriggerHint = hint;
    if (c.laneCarAhead > 0) {
      engine::Object* lane = engine::Object::Create("LaneCar");
      // The distance is from centre to centre. The lane car's box is 4 long, so its near face is 2
      // closer: 6 and 18 for the two cases. Either way of measuring leaves them on the same sides
      // of the 10 unit limit.
      lane->transform().SetPosition(h.root->transform().position() + engine::Vector3(0, 0, c.laneCarAhead));
      auto* body = lane->AddComponent<engine::Rigidbody>();
      body->isKinematic = true;
      lane->AddComponent<engine::BoxCollider>()->size = engine::Vector3(1.8f, 1.5f, 4);
      lane->AddComponent<qor::Chase_Car>();
    }
    services.runner.Step(3);
    EXPECT_TRUE(hint->activeSelf()) << c.name << ": no throttle yet";
    auto& keys = *services.runner.engine().GetService<engine::ScriptedDevice>();
    keys.PressKey(engine::KeyCode::W);
    services.runner.Step(2);
    EXPECT_FALSE(user->isDumb) << c.name;
    EXPECT_FALSE(hint->activeSelf()) << c.name << ": the first throttle hides the hint";
    keys.ReleaseKey(engine::KeyCode::W);
    // Brings the physics side up to date with the transforms before the horn is pressed.
    engine::Physics::SyncTransforms();
    engine::Log::SetLevel(engine::LogLevel::Debug);
    // One step with the key down and one after its release make a single press, which is why
    // exactly one "Horn down" is expected.
    keys.PressKey(engine::KeyCode::J);
    services.runner.Step(1);
    keys.ReleaseKey(engine::KeyCode::J);
    services.runner.Step(1);
    EXPECT_EQ(services.runner.log().Count("Horn down"), 1) << c.name;
    EXPECT_EQ(services.runner.log().Count("the lane car ahead gives way", engine::LogLevel::Debug), c.givesWay ? 1 : 0)
        << c.name;
    EXPECT_EQ(services.runner.log().CountAtLeast(engine::LogLevel::Error), 0) << c.name << ": a horn is no error";
  }
}

// Members are initialised in the order they are declared. Services must stay first, because the
// initialisers of race and audio already use the running engine, and it is then also destroyed
// last.
struct RepairGame {
  qortest::Services services;
  qor::DuneBugged_RaceManager* race = engine::Object::Create("Race")->AddComponent<qor::DuneBugged_RaceManager>();
  qor::CarHornsUserControl* user = nullptr;
  engine::audio::NullAudioDevice* audio = engine::AudioSystem::Current()->nullDevice();
  RepairGame() {
    engine::Object* o = engine::Object::Create("DuneBuggy_PLAYER");
    // Switched off before the component is added, so the tests drive the repair game themselves
    // through InitCommandList and UpdateRepair.
    o->SetActive(false);
    user = o->AddComponent<qor::CarHornsUserControl>();
    engine::Object* arrows = engine::Object::Create("Arrows");
    for (int i = 0; i < 5; ++i) {
      engine::Object* a = engine::Object::Create("Arrow");
      a->transform().SetParent(&arrows->transform(), false);
      user->RepairArrowSpriteRenderers.emplace_back(a);
    }
    user->InitCommandList();
    // Must follow InitCommandList, so that this fixed list is the one in force. The repeated LEFT
    // checks that the same arrow twice in a row counts as two steps.
    user->RepairCommandList = {Cmd::UP, Cmd::LEFT, Cmd::LEFT, Cmd::DOWN, Cmd::RIGHT};
  }
  // UpdateRepair takes its flags in the order up, down, right, left. Exactly one is true in each
  // call.
  void Release(Cmd c) { user->UpdateRepair(c == Cmd::UP, c == Cmd::DOWN, c == Cmd::RIGHT, c == Cmd::LEFT); }
  // Collects the values sent to the arrow sound's "Steps" parameter in the order recorded, so a
  // test can compare the whole count at once.
  std::vector<float> Steps() const {
    std::vector<float> out;
    for (const auto& r : audio->records())
      if (r.kind == engine::audio::AudioRecord::Kind::Parameter && r.path == "event:/VEHICLE/Dunebuggy/Arrows" &&
          r.detail == "Steps")
        out.push_back(r.value);
    return out;
  }
};

TEST(HornCarRepair, TheRightArrowsCountUpAndRepair) {
  RepairGame g;
  g.race->damageValue = 0.2f;
  for (Cmd c : {Cmd::UP, Cmd::LEFT, Cmd::LEFT, Cmd::DOWN, Cmd::RIGHT}) g.Release(c);
  EXPECT_EQ(g.Steps(), (std::vector<float>{1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(g.race->damageValue, qor::DuneBugged_RaceManager::kBarMax) << "the bar refills to its cap";
  EXPECT_EQ(g.audio->Count(engine::audio::AudioRecord::Kind::Started, "event:/VEHICLE/Dunebuggy/BuggyFix"), 1);
  EXPECT_EQ(g.user->iRepair, 0);
  EXPECT_EQ(g.user->RepairCommandList.size(), 5u) << "a new sequence is drawn";
}

TEST(HornCarRepair, AWrongArrowCostsDamageAndRestarts) {
  for (int wrongAt = 0; wrongAt < 5; ++wrongAt) {
    RepairGame g;
    // A copy, because the user's own list can be replaced while the game is played.
    const std::vector<Cmd> seq = g.user->RepairCommandList;
    for (int i = 0; i < wrongAt; ++i) g.Release(seq[static_cast<std::size_t>(i)]);
    EXPECT_EQ(g.user->iRepair, wrongAt);
    const float before = g.race->damageValue;
    // Picks an arrow sure to be wrong. RIGHT serves for positions 0 to 3, but at position 4 the
    // list itself expects RIGHT, so UP is sent.
    g.Release(seq[static_cast<std::size_t>(wrongAt)] == Cmd::RIGHT ? Cmd::UP : Cmd::RIGHT);
    const float lost = before - g.race->damageValue;
    // The loss may lie anywhere from 0.1 to 0.5. The small margin absorbs float rounding in the
    // subtraction.
    EXPECT_GE(lost, 0.1f - 1e-5f) << wrongAt;
    EXPECT_LE(lost, 0.5f + 1e-5f) << wrongAt;
    EXPECT_EQ(g.user->iRepair, 0) << wrongAt;
    EXPECT_EQ(g.audio->Count(engine::audio::AudioRecord::Kind::Started, "event:/VEHICLE/Dunebuggy/BuggyFail"), 1);
    EXPECT_EQ(g.audio->Count(engine::audio::AudioRecord::Kind::Started, "event:/VEHICLE/Dunebuggy/BuggyFix"), 0);
  }
}

// The chase scene's effects: the turbo's flames burn while it runs after a flash at its start, and the
// super horn's blast throws its shock wave.
TEST(ChaseEffects, TurboFlamesAndTheSuperHornWave) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  // The slots are static, so they are cleared before the scene loads to keep out players joined by
  // an earlier test.
  qor::PlayerManager::ResetSlots();
  ASSERT_TRUE(runner.engine().scenes().LoadNow("LVL_HIGHWAY"));
  runner.Step(2);
  engine::Object* horns = engine::Object::Find("HornsCar");
  ASSERT_NE(horns, nullptr);
  auto* car = horns->GetComponent<qor::Chase_Cadillac>();
  ASSERT_TRUE(car->turboParticleSystem && car->nitroLensFlareParticle && car->waveParticleSystem && car->glassParticle);
  auto* body = horns->GetComponent<engine::Rigidbody>();
  body->isKinematic = true;
  qor::MG_Chase_Manager::Instance()->chase_phase = 0;
  auto& keys = *runner.engine().GetService<engine::ScriptedDevice>();
  // The extra step after the release lets the game see the key up before the next key goes down.
  auto tap = [&](engine::KeyCode k, int frames) {
    keys.PressKey(k);
    runner.Step(frames);
    keys.ReleaseKey(k);
    runner.Step(1);
  };
  EXPECT_FALSE(car->turboParticleSystem->emissionEnabled);
  tap(engine::KeyCode::K, 1);
  ASSERT_TRUE(car->nitroInUse);
  EXPECT_TRUE(car->turboParticleSystem->emissionEnabled);
  EXPECT_GT(car->nitroLensFlareParticle->particleCount(), 0);
  runner.StepSeconds(4);
  EXPECT_FALSE(car->turboParticleSystem->emissionEnabled) << "the flames go out with the turbo";
  // Held for 3 seconds instead of tapped. The wave is counted only after the release, so the check
  // holds whether the blast comes during the hold or at its end.
  keys.PressKey(engine::KeyCode::L);
  runner.StepSeconds(3);
  keys.ReleaseKey(engine::KeyCode::L);
  runner.Step(1);
  EXPECT_GT(car->waveParticleSystem->particleCount(), 0);
}

// The horn car's engine follows the buggy's numbers through a speed-up and a slow-down but never
// changes gear; the buggy beside it steps up twice and down twice.
TEST(HornCar, EngineSoundDrivesTheBuggyNumbersWithoutGears) {
  qortest::Services services;
  engine::Object* buggy = engine::Object::Create("Buggy");
  auto* buggyAudio = buggy->AddComponent<qor::CarAudio>();
  buggyAudio->car_engine_path = "event:/VEHICLE/Dunebuggy/BuggyPlayer";
  engine::Object* horns = engine::Object::Create("HornsCar");
  auto* hornsAudio = horns->AddComponent<qor::HornsCarAudio>();
  hornsAudio->car_engine_path = "event:/VEHICLE/Dunebuggy/BuggyPlayer";  // a buggy underneath
  services.runner.Step(1);
  ASSERT_TRUE(buggyAudio->m_StartedSound && hornsAudio->m_StartedSound);
  auto* audio = engine::AudioSystem::Current()->nullDevice();
  using Kind = engine::audio::AudioRecord::Kind;
  // The device records both cars' gear sounds together, so the test compares counts before and
  // after. A total of 4 leaves no room for one from the horn car.
  const int gearsBefore = audio->Count(Kind::Started, "event:/VEHICLE/Dunebuggy/Gear");
  // mph, body speed, throttle, in the air
  const struct {
    // Traced for the buggy: 10 mph changes nothing, 60 and 80 each raise it one gear, 30 and 10
    // each drop it one, making 4 sounds.
    float mph, speed, accel;
    bool flying;
  } frames[] = {{10, 4, 1, false}, {60, 27, 1, false}, {80, 36, 0.5f, true}, {30, 13, -1, false}, {10, 4, 0, false}};
  for (const auto& f : frames) {
    // Both get identical frames in the same order, so values that build up from one step to the
    // next stay comparable.
    buggyAudio->Step(0.02f, f.mph, f.speed, f.accel, f.flying);
    hornsAudio->Step(0.02f, f.mph, f.speed, f.accel, f.flying);
    EXPECT_FLOAT_EQ(hornsAudio->RPM, buggyAudio->RPM);
    EXPECT_FLOAT_EQ(hornsAudio->pitch, buggyAudio->pitch);
  }
  EXPECT_EQ(audio->Count(Kind::Started, "event:/VEHICLE/Dunebuggy/Gear") - gearsBefore, 4) << "the buggy: 2 up, 2 down";
  EXPECT_EQ(hornsAudio->marcia, 1);
  EXPECT_GT(hornsAudio->RPM, 620.0f);
  // A parameter the event lacks would come back empty and never equal a number, so this also
  // proves that the parameter was set.
  EXPECT_EQ(hornsAudio->engineEvent().GetParameterValue("RPM"), hornsAudio->RPM);
  EXPECT_EQ(hornsAudio->engineEvent().GetParameterValue("Pitch"), hornsAudio->pitch);
}

}  // namespace
