// The trailer's filming tools: the camera's zoom states and limits, the look tuner's buttons and
// reset, and the set cycling.
#include <gtest/gtest.h>

#include "engine/input/ScriptedDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/tools/KSCamera.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using V3 = engine::Vector3;

// Drives the filming tools by direct calls and scripted key strokes, then reads back the camera,
// the effects or the active set. The zoom table calls the step function on a bare component, while
// the follow and look tests fill an inactive object and activate it, so the tool starts with its
// references and starting values in place. The fixture resets the time scale, which is global and
// could carry over from another test.
struct Trailer : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  void SetUp() override { engine::Time::SetTimeScale(1.0f); }
  // Press and release get a frame of their own, so two strokes of the same key in a row count as
  // two presses.
  void Stroke(engine::KeyCode key) {
    auto* dev = runner.engine().GetService<engine::ScriptedDevice>();
    dev->PressKey(key);
    runner.Step();
    dev->ReleaseKey(key);
    runner.Step();
  }
};

struct ZoomCase {
  int from;
  float D;
  int to;
  float size;
};

TEST_F(Trailer, TheZoomStatesFollowTheSquaredDistanceWithHysteresis) {
  qor::KSCamerafollow cam;
  // Which size applies depends on the state left behind: state 0 still holds at 15 and leaves by
  // 16, while state 1 still holds at 8.5 and drops by 7.9. A state outside 0 to 2 is kept and
  // gives size 9.
  const ZoomCase cases[] = {
      {0, 16, 1, 14}, {0, 15, 0, 9},  {1, 21, 2, 18},    {1, 8.5f, 1, 14}, {1, 7.9f, 0, 9},
      {2, 12, 0, 9},  {2, 17, 1, 14}, {2, 18.5f, 2, 18}, {7, 100, 7, 9},
  };
  for (const ZoomCase& c : cases) {
    cam.stateOrtho = c.from;
    EXPECT_FLOAT_EQ(cam.StepZoom(c.D), c.size) << c.from << " at D " << c.D;
    EXPECT_EQ(cam.stateOrtho, c.to) << c.from << " at D " << c.D;
  }
}

TEST_F(Trailer, TheCameraFollowsTheMidpointWithinItsLimitsAndZoomsOrIsForced) {
  engine::Object* camObj = engine::Object::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* camera = camObj->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(9);
  engine::Object* rig = engine::Object::Create("Rig");
  rig->SetActive(false);
  auto* follow = rig->AddComponent<qor::KSCamerafollow>();
  engine::Object* g = engine::Object::Create("Gorm");
  engine::Object* v = engine::Object::Create("Valix");
  g->transform().SetPosition({-2, 0, 0});
  v->transform().SetPosition({2, 0, 0});  // D = 16
  follow->gorm = g;
  follow->valix = v;
  follow->offset = V3(0, 0, -10);
  follow->LimitLeft = 0.0f;  // off
  // The heroes' midpoint is at y 0, above this limit, so the rig has to end at -1.
  follow->LimitTop = -1.0f;
  rig->SetActive(true);
  // The checks below are on settled values; the size has to travel from 9 to 14 first.
  runner.StepSeconds(5.0);
  const V3 p = rig->transform().position();
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(p.y, -1.0f) << "a limit that is not 0 holds";
  EXPECT_NEAR(p.z, -10.0f, 1e-3f);
  EXPECT_EQ(follow->stateOrtho, 1);
  EXPECT_NEAR(camera->orthographicSize(), 14.0f, 0.01f);

  // At D = 1 the state's own size is 9, so reaching 20 proves that the forced size wins.
  follow->forceOrthoSize = 20.0f;
  v->transform().SetPosition({-1, 0, 0});  // D = 1
  runner.StepSeconds(3.0);
  EXPECT_NEAR(camera->orthographicSize(), 20.0f, 0.01f);
  EXPECT_EQ(follow->stateOrtho, 0) << "the state follows D underneath";
}

TEST_F(Trailer, TheFilterButtonsStopAtTheirEndsAndResetClearsTheLook) {
  engine::Object* fx = engine::Object::Create("Look");
  fx->SetActive(false);
  auto* vintage = fx->AddComponent<engine::VintageFilter>();
  auto* bloom = fx->AddComponent<engine::Bloom>();
  auto* hue = fx->AddComponent<engine::HueSaturation>();
  vintage->amount = 0.7f;
  vintage->filter = 2;
  bloom->intensity = 1.2f;
  hue->masterHue = 40.0f;
  auto* tuner = fx->AddComponent<qor::KSConfigPostprocess>();
  fx->SetActive(true);
  EXPECT_EQ(tuner->filter, 2);
  tuner->FilterDown();
  EXPECT_EQ(vintage->filter, 2) << "the filter does not go below 2 by the button";
  // Set straight to the upper end, so the button press that follows has nowhere to go.
  tuner->filter = 27;
  tuner->FilterUp();
  EXPECT_EQ(vintage->filter, 27);
  tuner->bloomIntensity = 2.0f;
  // Reset returns the amount and the bloom to the values they had on activation, but puts the
  // filter and the hue at 0, below the 2 where the button stops.
  Stroke(engine::KeyCode::R);
  EXPECT_EQ(vintage->filter, 0);
  EXPECT_FLOAT_EQ(vintage->amount, 0.7f);
  EXPECT_FLOAT_EQ(bloom->intensity, 1.2f);
  EXPECT_FLOAT_EQ(hue->masterHue, 0.0f);
}

TEST_F(Trailer, SetCyclingSkipsAnEmptyListAndShowsTheSecondSetFirst) {
  auto* changer = engine::Object::Create("Changer")->AddComponent<qor::KSChangeScene>();
  Stroke(engine::KeyCode::K);
  Stroke(engine::KeyCode::Alpha1);  // no colours, no renderer: nothing to do
  EXPECT_EQ(changer->_currentScene, 0);
  // Three sets make the index run 1, 2, 0. It moves before the set is shown, so the first stroke
  // shows the second set.
  for (int i = 0; i < 3; ++i) changer->scenes.emplace_back(engine::Object::Create("Set"));
  Stroke(engine::KeyCode::K);
  EXPECT_EQ(changer->_currentScene, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(changer->scenes[i]->activeSelf(), i == 1) << i;
  Stroke(engine::KeyCode::K);
  Stroke(engine::KeyCode::K);
  EXPECT_EQ(changer->_currentScene, 0);
}

}  // namespace
