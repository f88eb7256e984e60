// The shipped race's camera rig, engine sound and driving, and the highway chase's rig: the race rig
// zooms out as the two human buggies drift apart and fades the picture in at the start; the chase
// rig follows two thirds of its car's sideways movement and fades out from where the picture is; the human buggy's engine changes gear
// at its speed steps and lifts its pitch in the air while a computer buggy's loop keeps its first
// values; held keys drive the human buggy forward, brake it and reverse it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Vector.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/PlayerManager.h"
#include "game/vehicles/cameras/AutoCam.h"
#include "game/vehicles/cameras/AutoCamHorn.h"
#include "game/vehicles/car/CarAudio.h"
#include "game/vehicles/car/CarController.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using Race = qor::DuneBugged_RaceManager;

struct RaceScene {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  explicit RaceScene(bool twoHumans = false) {
    qor::PlayerManager::ResetSlots();
    if (twoHumans) {
      qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::GORM);
      qor::PlayerManager::Join(1, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    }
    EXPECT_TRUE(runner.engine().scenes().LoadNow("LVL_DUNEBUGGY"));
    runner.Step(3);
  }
  ~RaceScene() {
    // Shared race state: leave it as a scene started alone finds it.
    Race::playerCount = 1;
    qor::PlayerManager::ResetSlots();
  }
  static qor::CarAudio* EngineOf(const char* buggy) {
    engine::Object* o = engine::Object::Find(buggy);
    return o ? o->GetComponentInChildren<qor::CarAudio>() : nullptr;
  }
};

}  // namespace

TEST(RaceRig, TwoHumansDriftingApartWidenTheViewAndTheStartFadesIn) {
  RaceScene t(true);
  qor::AutoCam* rig = qor::AutoCam::Instance();
  ASSERT_NE(rig, nullptr);
  engine::Object* p1 = engine::Object::Find("DuneBuggy_PLAYER");
  engine::Object* p2 = engine::Object::Find("DuneBuggy_PLAYER2");
  ASSERT_TRUE(p1 && p2 && p2->activeInHierarchy());
  engine::ColorBlend* blend =
      rig->screenCamera ? rig->screenCamera->gameObject()->GetComponent<engine::ColorBlend>() : nullptr;
  ASSERT_NE(blend, nullptr);
  EXPECT_GT(blend->amount, 0.95f) << "the race starts on a covered picture";

  auto place = [&](float apart) {
    engine::Vector3 p = p1->transform().position() + engine::Vector3(apart, 0, 0);
    p2->GetComponent<engine::Rigidbody>()->SetPosition(p);
    p2->transform().SetPosition(p);
    t.runner.Step();
  };
  place(65);
  EXPECT_NEAR(rig->carDistance, 65, 1.0f);
  EXPECT_NEAR(rig->camOrtho, std::min(rig->maxOrtho, 33.0f), 0.4f);
  place(3);
  EXPECT_FLOAT_EQ(rig->camOrtho, 18.0f) << "close together: the smallest view";

  // Before GO the rig glides toward its goal at 15 units a second of game time at most.
  ASSERT_EQ(Race::RaceStatus, Race::RacePhase::START);
  place(40);
  const engine::Vector3 before = rig->transform().position();
  t.runner.Step();
  EXPECT_LE(engine::Vec::Distance(before, rig->transform().position()), 15.0f * engine::Time::deltaTime() + 1e-3f);

  // The fade-in eases in over 4 s: still mostly covered half-way, clear at the end.
  t.runner.StepSeconds(1.8);
  EXPECT_GT(blend->amount, 0.5f);
  EXPECT_LT(blend->amount, 0.95f);
  t.runner.StepSeconds(2.5);
  EXPECT_LT(blend->amount, 0.01f);
}

TEST(ChaseRig, FollowsTwoThirdsOfTheSidewaysMoveAndFadesOutFromWhereThePictureIs) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  ASSERT_TRUE(runner.engine().scenes().LoadNow("LVL_HIGHWAY"));
  runner.Step(3);
  qor::AutoCamHorn* rig = qor::AutoCamHorn::Instance();
  ASSERT_NE(rig, nullptr);
  engine::Object* car = rig->target.Get();
  ASSERT_NE(car, nullptr) << "the rig follows the heroes' car";
  const engine::Vector3 p = car->transform().position();
  car->transform().SetPosition({15.0f, p.y, p.z});
  rig->FollowTarget(engine::Time::deltaTime());
  const engine::Vector3 at = rig->transform().position();
  EXPECT_FLOAT_EQ(at.x, rig->cameraOffset.x + 10.0f);
  EXPECT_FLOAT_EQ(at.y, p.y + rig->cameraOffset.y);
  EXPECT_FLOAT_EQ(at.z, p.z + rig->cameraOffset.z);

  engine::ColorBlend* blend =
      rig->screenCamera ? rig->screenCamera->gameObject()->GetComponent<engine::ColorBlend>() : nullptr;
  ASSERT_NE(blend, nullptr);
  runner.StepSeconds(5.0);  // past the opening fade-in
  blend->amount = 0.5f;
  rig->FadeOut(2.0f);
  runner.Step();
  EXPECT_NEAR(blend->amount, 0.5f, 0.02f) << "from the half-covered picture, not from clear";
  runner.StepSeconds(1.0);
  EXPECT_GT(blend->amount, 0.5f);
  EXPECT_LT(blend->amount, 0.99f);
  runner.StepSeconds(1.2);
  EXPECT_GT(blend->amount, 0.99f);
}

TEST(RaceEngineSound, TheHumanBuggyChangesGearAtItsSpeedStepsAndNeverBelowTheFirst) {
  RaceScene t;
  qor::CarAudio* engineSound = RaceScene::EngineOf("DuneBuggy_PLAYER");
  ASSERT_NE(engineSound, nullptr);
  ASSERT_TRUE(engineSound->isPlayer) << "the human buggy has its own engine path";
  ASSERT_TRUE(engineSound->m_StartedSound);
  auto* audio = engine::AudioSystem::Current();
  ASSERT_NE(audio, nullptr);
  engineSound->marcia = 1;
  auto shiftsOver = [&](const std::vector<int>& speeds) {
    std::vector<int> at;
    for (int v : speeds) {
      const int gear = engineSound->marcia;
      const std::size_t sounds = audio->InstanceCount();
      engineSound->Step(1.0f / 60.0f, static_cast<float>(v), 0.0f, 1.0f, false);
      if (engineSound->marcia != gear) {
        at.push_back(v);
        EXPECT_GT(audio->InstanceCount(), sounds) << "the gear sound plays at " << v << " mph";
      }
      EXPECT_GE(engineSound->marcia, 1);
    }
    return at;
  };
  std::vector<int> up, down;
  for (int v = 0; v <= 80; ++v) up.push_back(v);
  for (int v = 80; v >= 0; --v) down.push_back(v);
  EXPECT_EQ(shiftsOver(up), (std::vector<int>{51, 66, 71, 74, 76}));
  EXPECT_EQ(engineSound->marcia, 6);
  EXPECT_EQ(shiftsOver(down), (std::vector<int>{74, 72, 69, 64, 49}));
  EXPECT_EQ(engineSound->marcia, 1);

  // RPM follows the body's speed, pitch the throttle, higher in the air (a whole second: no lag).
  engineSound->Step(1.0f, 0.0f, 10.0f, -0.5f, true);
  EXPECT_FLOAT_EQ(engineSound->RPM, 620.0f + 35.0f * 10.0f);
  EXPECT_FLOAT_EQ(engineSound->pitch, 50.0f);
  EXPECT_EQ(engineSound->engineEvent().GetParameterValue("Pitch").value_or(-1.0f), 50.0f);
  engineSound->Step(1.0f, 0.0f, 10.0f, -0.5f, false);
  EXPECT_FLOAT_EQ(engineSound->pitch, 40.0f);
}

TEST(RaceEngineSound, AComputerBuggysLoopKeepsItsFirstValuesThroughTheRace) {
  RaceScene t;
  qor::CarAudio* ai = RaceScene::EngineOf("DuneBuggy_AI_1");
  ASSERT_NE(ai, nullptr);
  EXPECT_FALSE(ai->isPlayer) << "computer buggies use the enemies' engine";
  ASSERT_TRUE(ai->m_StartedSound);
  const auto rpm = ai->engineEvent().GetParameterValue("RPM");
  const auto pitch = ai->engineEvent().GetParameterValue("Pitch");
  ASSERT_TRUE(rpm && pitch) << "the loop has both parameters";
  t.runner.StepSeconds(14.0);  // the countdown and the first seconds of racing
  ASSERT_TRUE(Race::IsStarted);
  auto* car = engine::Object::Find("DuneBuggy_AI_1")->GetComponent<qor::CarController>();
  ASSERT_NE(car, nullptr);
  EXPECT_GT(car->CurrentSpeed(), 10.0f) << "it races";
  EXPECT_EQ(ai->marcia, 1) << "no gear changes";
  EXPECT_EQ(ai->engineEvent().GetParameterValue("RPM"), rpm);
  EXPECT_EQ(ai->engineEvent().GetParameterValue("Pitch"), pitch);
}

// Held keys through the car physics: the throttle drives the buggy forward; the reverse key then
// brakes it while it still rolls forward, and once it has stopped it reverses.
TEST(RaceDriving, ThrottleDrivesReverseBrakesThenBacksUp) {
  RaceScene t;
  engine::Object* p1 = engine::Object::Find("DuneBuggy_PLAYER");
  ASSERT_NE(p1, nullptr);
  auto* car = p1->GetComponent<qor::CarController>();
  auto* body = p1->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(car && body);
  for (int i = 0; i < 1200 && Race::RaceStatus == Race::RacePhase::START; ++i) t.runner.Step();
  ASSERT_TRUE(Race::IsStarted);
  auto* keys = t.runner.engine().GetService<engine::ScriptedDevice>();
  const engine::Vector3 start = body->position();
  keys->PressKey(engine::KeyCode::W);
  t.runner.StepSeconds(3.0);
  EXPECT_GT(car->CurrentSpeed(), 20.0f);
  EXPECT_GT(engine::Vec::Dot(body->velocity(), p1->transform().forward()), 0.0f) << "forward";
  EXPECT_GT(engine::Vec::Distance(start, body->position()), 10.0f);
  keys->ReleaseKey(engine::KeyCode::W);

  keys->PressKey(engine::KeyCode::S);
  const float rolling = car->CurrentSpeed();
  t.runner.StepSeconds(0.5);
  EXPECT_LT(car->CurrentSpeed(), rolling) << "reverse while rolling forward brakes";
  EXPECT_GT(car->BrakeInput(), 0.99f) << "a full reverse is a full foot brake";
  EXPECT_FLOAT_EQ(car->AccelInput(), -0.5f) << "and half the reverse throttle";
  bool backing = false;
  for (int i = 0; i < 600 && !backing; ++i) {
    t.runner.Step();
    backing = car->CurrentSpeed() > 2.0f && engine::Vec::Dot(body->velocity(), p1->transform().forward()) < 0.0f;
  }
  EXPECT_TRUE(backing) << "stopped, it backs up";
  keys->ReleaseKey(engine::KeyCode::S);
}
