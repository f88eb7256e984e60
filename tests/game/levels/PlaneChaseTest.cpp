// The plane chase on its shipped scene: the motorcycle's control (clamped, smoothed, drifting left,
// held after a barrel), and the chase played to its end: caught by a rider dodging the barrels
// with the computer on the other bike, caught by two riders, and lost by two idle riders when the countdown runs out.
#include <gtest/gtest.h>

#include "engine/base/Vector.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/InputState.h"
#include "game/core/LevelLogic.h"
#include "game/core/MobileInputManager.h"
#include "game/core/MobileTouchButtons.h"
#include "game/core/PlayerManager.h"
#include "game/ui/HUDPlayerIndicator.h"
#include "game/minigames/planechase/Minigame_PLANECHASE.h"
#include "game/minigames/planechase/Motorcycle.h"
#include "game/levels/trainchase/Horse.h"
#include "engine/input/ScriptedDevice.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/PanelPresser.h"

using namespace qortest;

namespace {

using engine::Vector3;

/// A player on Valix, the second slot on Gorm driven by `second`, the chase's scene from its start.
bool LoadChase(Services& services, qor::Player::CONTROLLER second) {
  qor::PlayerManager::ResetSlots();
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
  qor::PlayerManager::Join(1, second, qor::Player::CHARACTER::GORM);
  qor::LevelLogic::currentCheckpoint = "TR_START";
  return services.runner.engine().scenes().LoadNow("LVL_PLANECHASE");
}

TEST(PlaneChaseMoto, InputIsClampedSmoothedAndTheBikeDriftsLeft) {
  Services services;
  ASSERT_TRUE(LoadChase(services, qor::Player::CONTROLLER::KEYBOARD));
  services.runner.Step(2);
  auto* moto = engine::Object::Find("GormMoto")->GetComponent<qor::Motorcycle>();
  ASSERT_NE(moto, nullptr);
  const float dt = engine::Time::deltaTime();
  auto push = [&](Vector3 v, int frames) {
    qor::InputState in;
    for (int i = 0; i < frames; ++i) {
      in.moveVector = v;
      moto->ProcessInput(in);
    }
    return in.moveVector;
  };
  // Pulling back hard counts as -0.5; depth is halved; the smoothing reaches it in a second.
  const Vector3 smoothed = push({-3.0f, 0.0f, 1.0f}, 60);
  EXPECT_NEAR(smoothed.x, -0.5f, 0.01f);
  EXPECT_NEAR(smoothed.z, 0.5f, 0.01f);
  // Let go: only the drift of 5 a second to the left once the smoothing has settled.
  push({0.0f, 0.0f, 0.0f}, 120);
  const float x0 = moto->transform().position().x;
  push({0.0f, 0.0f, 0.0f}, 60);
  EXPECT_NEAR(moto->transform().position().x - x0, -5.0f * 60 * dt, 0.05f);
  // A barrel holds the bike (pushed back at -0.5) for half a second on medium; a second hit during
  // the hold does not lengthen it.
  moto->Hit();
  EXPECT_TRUE(moto->_stopped);
  EXPECT_NEAR(push({1.0f, 0.0f, 0.0f}, 1).x, 0.0f + (-0.5f - 0.0f) * std::min(6.0f * dt, 1.0f), 0.01f);
  services.runner.Step(15);
  moto->Hit();
  services.runner.Step(16);
  EXPECT_FALSE(moto->_stopped) << "the first hit's restart ends the hold";
  moto->EndAnimation();
  const Vector3 at = moto->transform().position();
  push({1.0f, 0.0f, 0.0f}, 10);
  EXPECT_EQ(moto->transform().position().x, at.x) << "after the end the bike ignores input";
  qor::PlayerManager::ResetSlots();
}

// Touch play: the chase moves the arrows to its marks and hides the action buttons, and puts both
// back when it is won. A second player joining mid-chase gets his mark over Gorm's bike, and the
// first player's mark goes over Valix's.
TEST(PlaneChaseMoto, TouchArrowsMoveForTheRideAndAJoiningPlayerIsMarkedOverHisBike) {
  Services services;
  const bool touchBefore = qor::MobileInputManager::touchControlsRequested;
  qor::MobileInputManager::touchControlsRequested = true;
  ASSERT_TRUE(LoadChase(services, qor::Player::CONTROLLER::CPU));
  // The touch layer a touch-screen run has: the arrows, the action buttons and their manager.
  auto* arrows = engine::Object::Create("Arrows")->AddComponent<qor::MobileMoveButtons>();
  auto arrow = [&](const char* n) {
    engine::Object* o = engine::Object::Create(n);
    o->transform().SetParent(&arrows->transform(), false);
    return o->AddComponent<qor::MultiTouchButton>();
  };
  arrows->btnUp = arrow("Up");
  arrows->btnDown = arrow("Down");
  arrows->btnLeft = arrow("Left");
  arrows->btnRight = arrow("Right");
  auto* actions = engine::Object::Create("Actions")->AddComponent<qor::MobileMultiTouchButtons>();
  auto* touch = engine::Object::Create("Touch")->AddComponent<qor::MobileInputManager>();
  auto* mg = engine::Object::FindObjectOfType<qor::Minigame_PLANECHASE>();
  ASSERT_NE(mg, nullptr);
  for (int i = 0; i < 300 && !mg->entered(); ++i) services.runner.Step();
  ASSERT_TRUE(mg->entered());
  EXPECT_TRUE(touch->IgnoreHUDvisibility);
  EXPECT_TRUE(arrows->IsVisible);
  EXPECT_FALSE(actions->IsVisible);
  const std::pair<qor::MultiTouchButton*, const char*> marks[] = {
      {arrows->btnUp.Get(), "Up"}, {arrows->btnDown.Get(), "Down"}, {arrows->btnLeft.Get(), "Left"}, {arrows->btnRight.Get(), "Right"}};
  engine::Object* onCamera = engine::Object::Find("TouchMarks");
  ASSERT_NE(onCamera, nullptr);
  for (const auto& [button, mark] : marks) {
    engine::Transform* t = onCamera->transform().Find(mark);
    ASSERT_NE(t, nullptr) << mark;
    EXPECT_LT(engine::Vec::Distance(button->transform().position(), t->position()), 0.01f) << mark;
  }

  qor::PlayerManager::Join(1, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::GORM);
  services.runner.Step(2);
  const qor::HUDPlayerIndicator* overGorm = qor::HUDPlayerIndicator::For(engine::Object::Find("GormMoto"));
  const qor::HUDPlayerIndicator* overValix = qor::HUDPlayerIndicator::For(engine::Object::Find("ValixMoto"));
  ASSERT_NE(overGorm, nullptr);
  ASSERT_NE(overValix, nullptr);
  EXPECT_NE(overGorm->gameObject()->name.find("HUDP2Indicator"), std::string::npos) << "the joining second player";
  EXPECT_NE(overValix->gameObject()->name.find("HUDP1Indicator"), std::string::npos);
  EXPECT_FLOAT_EQ(overGorm->offset.y, 300.0f);

  arrows->btnUp->transform().SetLocalPosition({5.0f, 5.0f, 0.0f});
  mg->ExitFromMinigame();
  EXPECT_FALSE(touch->IgnoreHUDvisibility);
  EXPECT_TRUE(actions->IsVisible);
  EXPECT_EQ(arrows->positionOnScreen, qor::MobileMoveButtons::POSITION::BottomLeft);
  EXPECT_EQ(arrows->btnUp->transform().localPosition(), arrows->btnUp->positionInCam) << "back in the corner";
  qor::MobileInputManager::touchControlsRequested = touchBefore;
  qor::PlayerManager::ResetSlots();
}

/// A rider who steers round the barrels rolling at the bike (W and S, or the arrows): throttle (D or
/// RightArrow) while left of `home`, so the bike rides back from the screen's right edge where the
/// barrels come in and sees them in time; when a barrel rolls at the bike's lane it picks the lane of
/// the road farthest from the barrels ahead and clear of the other bike, nearest first, and rides to it.
struct BarrelDodger {
  const char* bike = "ValixMoto";
  const char* other = "GormMoto";
  bool secondLayout = false;
  float home = 2.0f;  ///< the x the rider keeps: throttle while left of it, the drift back past it
  std::string held;
  bool throttle = false;
  long frame = 0;
  /// When set, every press and release is added to it as an input-script line, for a demo to replay.
  std::string* record = nullptr;
  void Change(engine::ScriptedDevice* keys, const std::string& change) {
    keys->Next(change);
    if (record) *record += ScriptLine(frame + 1, change);
  }
  float lane = 1.0f;  ///< the lane ridden to; above the road while none is chosen
  void operator()(engine::testing::Runner& runner) {
    ++frame;
    engine::Object* o = engine::Object::Find(bike);
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    if (!o || !keys) return;
    const Vector3 p = o->transform().position();
    engine::Object* mate = engine::Object::Find(other);
    const Vector3 m = mate ? mate->transform().position() : Vector3(1e6f);
    std::vector<Vector3> ahead;
    bool threat = false;
    for (auto* b : engine::Object::FindObjectsOfType<qor::RollingBarrel>()) {
      const Vector3 c = b->transform().position();
      if (c.x < p.x - 1.0f) continue;
      ahead.push_back(c);
      if (std::fabs(c.z - (lane < 0.0f ? lane : p.z)) < 1.8f) threat = true;
    }
    if (threat || (lane < 0.0f && std::fabs(lane - p.z) < 0.3f)) {
      float best = -1e9f, bestLane = p.z;
      for (float z = -8.5f; z <= -1.5f; z += 0.5f) {
        float clear = 4.0f;
        for (const Vector3& c : ahead) clear = std::min(clear, std::fabs(c.z - z));
        if (std::fabs(m.x - p.x) < 4.0f && std::fabs(m.z - z) < 1.6f) clear -= 3.0f;
        const float score = clear - 0.15f * std::fabs(z - p.z);
        if (score > best) best = score, bestLane = z;
      }
      lane = threat ? bestLane : 1.0f;
    }
    const bool wantThrottle = p.x < home;
    if (wantThrottle != throttle) Change(keys, (wantThrottle ? "press " : "release ") + std::string(secondLayout ? "RightArrow" : "D"));
    throttle = wantThrottle;
    std::string want;
    if (lane < 0.0f && lane > p.z + 0.3f) want = secondLayout ? "UpArrow" : "W";
    if (lane < 0.0f && lane < p.z - 0.3f) want = secondLayout ? "DownArrow" : "S";
    if (want == held) return;
    if (!held.empty()) Change(keys, "release " + held);
    if (!want.empty()) Change(keys, "press " + want);
    held = want;
  }
};

LevelPlay Chase(const std::string& script, int humans, long frames) {
  LevelPlay play;
  play.scene = "LVL_PLANECHASE";
  play.script = script;
  play.humans = humans;
  play.maxFrames = frames;
  play.stopAfter = "Scene '";
  return play;
}

// The one-rider script is the BarrelDodger's ride as it was recorded (QOR_RECORD_SCRIPT=1 rides it
// live and writes the script anew): this test and the demo replay it to the end.
TEST(PlaneChasePlay, ARiderWithTheComputerCatchesThePlane) {
  const bool recording = std::getenv("QOR_RECORD_SCRIPT") != nullptr;
  LevelPlay play = Chase(DataScript("planechase_level.script"), 1, 6000);
  const std::string header = play.script.substr(0, play.script.find("frame "));
  std::string recorded;
  PanelPresser panels;
  BarrelDodger rider;
  if (recording) {
    play.script = header;
    rider.record = panels.record = &recorded;
  }
  const LevelRun run = Play(play, [&](engine::testing::Runner& r) {
    if (!recording) return;
    rider(r);
    panels(r);
  });
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, {story::SceneLoaded("LVL_PLANECHASE"), "Minigame_PLANECHASE: the chase begins",
                                "Minigame_PLANECHASE: the plane is caught", "Minigame_PLANECHASE: the chase is won",
                                story::LevelComplete("LVL_PLANECHASE")}));
  if (recording && run.completed)
    std::ofstream(TestDataPath("planechase_level.script")) << header << recorded;
  std::printf("the plane chase played to level complete in %ld frames (%.1f s)\n", run.completeFrame, run.seconds());
}

TEST(PlaneChasePlay, TwoRidersCatchThePlane) {
  PanelPresser panels;
  BarrelDodger valix, gorm;
  gorm.bike = "GormMoto";
  gorm.other = "ValixMoto";
  gorm.home = -4.0f;
  gorm.secondLayout = true;
  const LevelRun run = Play(Chase(DataScript("planechase_level_two.script"), 2, 6000), [&](engine::testing::Runner& r) {
    valix(r);
    gorm(r);
    panels(r);
  });
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, {story::SceneLoaded("LVL_PLANECHASE"), "Minigame_PLANECHASE: the chase begins",
                                "Minigame_PLANECHASE: the plane is caught", "Minigame_PLANECHASE: the chase is won",
                                story::LevelComplete("LVL_PLANECHASE")}));
  std::printf("two riders played the plane chase to level complete in %ld frames (%.1f s)\n", run.completeFrame,
              run.seconds());
}

TEST(PlaneChasePlay, TwoIdleRidersLoseWhenTheCountdownRunsOut) {
  LevelPlay play = Chase("", 2, 5400);
  play.stopAfter.clear();
  const LevelRun run = Play(play);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {"Minigame_PLANECHASE: the chase begins", "Minigame_PLANECHASE: the plane got away",
                                story::GameOver()}));
  EXPECT_FALSE(story::Told(run, {"Minigame_PLANECHASE: the plane is caught"}));
}

}  // namespace
