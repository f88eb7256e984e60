// The plane chase on its shipped scene: the motorcycle's control (clamped, smoothed, drifting left,
// held after a barrel), and the chase played to its end: caught by a rider pushing right with the
// computer on the other bike, and lost by two idle riders when the countdown runs out.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/InputState.h"
#include "game/core/LevelLogic.h"
#include "game/core/PlayerManager.h"
#include "game/minigames/planechase/Minigame_PLANECHASE.h"
#include "game/minigames/planechase/Motorcycle.h"
#include "game/levels/trainchase/RollingBarrel.h"
#include "engine/input/ScriptedDevice.h"
#include <cmath>
#include <string>
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/PanelPresser.h"

using namespace qortest;

namespace {

using engine::Vector3;

TEST(PlaneChaseMoto, InputIsClampedSmoothedAndTheBikeDriftsLeft) {
  Services services;
  qor::PlayerManager::ResetSlots();
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
  qor::PlayerManager::Join(1, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::GORM);
  qor::LevelLogic::currentCheckpoint = "TR_START";
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow("LVL_PLANECHASE"));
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

/// A rider at full throttle who steers round the barrels rolling at the bike (W and S, or the arrows).
struct BarrelDodger {
  const char* bike = "ValixMoto";
  bool secondLayout = false;
  std::string held;
  void operator()(engine::testing::Runner& runner) {
    engine::Object* o = engine::Object::Find(bike);
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    if (!o || !keys) return;
    const Vector3 p = o->transform().position();
    std::string want;
    for (auto* b : engine::Object::FindObjectsOfType<qor::RollingBarrel>()) {
      const Vector3 c = b->transform().position();
      if (c.x > p.x - 1.0f && c.x < p.x + 9.0f && std::fabs(c.z - p.z) < 1.6f)
        want = (c.z > p.z || p.z > -2.0f) && p.z > -8.5f ? (secondLayout ? "DownArrow" : "S") : (secondLayout ? "UpArrow" : "W");
    }
    if (want == held) return;
    if (!held.empty()) keys->Next("release " + held);
    if (!want.empty()) keys->Next("press " + want);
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

TEST(PlaneChasePlay, ARiderPushingRightWithTheComputerCatchesThePlane) {
  PanelPresser panels;
  BarrelDodger rider;
  const LevelRun run = Play(Chase(DataScript("planechase_level.script"), 1, 6000), [&](engine::testing::Runner& r) {
    rider(r);
    panels(r);
  });
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, {story::SceneLoaded("LVL_PLANECHASE"), "Minigame_PLANECHASE: the chase begins",
                                "Minigame_PLANECHASE: the plane is caught", "Minigame_PLANECHASE: the chase is won",
                                story::LevelComplete("LVL_PLANECHASE")}));
  std::printf("the plane chase played to level complete in %ld frames (%.1f s)\n", run.completeFrame, run.seconds());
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
