// The trailer scenes played headless: a picked shot plays its timeline (walks, the launcher armed
// and fired, the projectile exploding on the ground), and the brawl scene runs.
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/tools/KSBullet.h"
#include "game/tools/KSCamera.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

// Loads the trailer scenes from the game's data, picks a shot through the picker and steps time
// far enough to see the timeline's effects on the objects, the log and the cursor. The times in a
// test add up from the pick, so changing one wait shifts the later checks against the timeline.
struct TrailerScenes : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  void SetUp() override { engine::Time::SetTimeScale(1.0f); }
};

TEST_F(TrailerScenes, TheFirstShotWalksInAndFiresTheToyOntoTheGround) {
  ASSERT_TRUE(runner.engine().scenes().LoadNow("KS_scene1"));
  runner.Step();
  auto* picker = engine::Object::FindObjectOfType<qor::KSUI>();
  ASSERT_NE(picker, nullptr);
  picker->Pick(0);
  runner.StepSeconds(1.0);
  engine::Object* valix = engine::Object::Find("Valix");
  ASSERT_NE(valix, nullptr);
  EXPECT_TRUE(valix->GetComponent<engine::SpriteAnimator>()->IsPlaying("walk"));
  EXPECT_LT(valix->transform().localScale().x, 0.0f) << "Valix walks in facing left";
  EXPECT_LT(valix->transform().position().x, 8.0f);
  runner.StepSeconds(1.5);
  // At 2.5 seconds after the pick the launcher is on and has one projectile waiting. The check at
  // 3.7 seconds finds it in flight, and by 6.7 seconds it is gone.
  ASSERT_EQ(engine::Object::FindObjectsOfType<qor::KSBullet>().size(), 1u) << "the launcher, switched on, arms one";
  runner.StepSeconds(1.2);
  EXPECT_EQ(runner.log().Count("LANCIO!!!!!"), 1) << "the launcher fires when the timeline switches it off";
  EXPECT_EQ(engine::Object::FindObjectOfType<qor::KSBullet>()->state, qor::KSBullet::BULLET_STATE::MOVING);
  runner.StepSeconds(3.0);
  EXPECT_TRUE(engine::Object::FindObjectsOfType<qor::KSBullet>().empty())
      << "it blew up on the ground; the launcher is off, so none is armed";
  // Errors logged while loading or playing count too, even when the checks above pass.
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Error), 0);
}

TEST_F(TrailerScenes, JRestartsTheShotAndEscapeHandsBackToThePicker) {
  ASSERT_TRUE(runner.engine().scenes().LoadNow("KS_scene1"));
  runner.Step();
  auto* picker = engine::Object::FindObjectOfType<qor::KSUI>();
  ASSERT_NE(picker, nullptr);
  // Picks count from zero, so 1 is Shot_02. The picker's object is switched off and not destroyed,
  // which keeps the pointer good for the checks after Escape.
  picker->Pick(1);
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  EXPECT_FALSE(engine::Screen::cursorVisible());
  engine::Object* shot = engine::Object::Find("Shot_02");
  ASSERT_NE(shot, nullptr);
  auto* director = shot->GetComponent<engine::PlayableDirector>();
  runner.StepSeconds(1.5);
  // The time must be well past the start, or the small value expected after J would prove no
  // restart.
  ASSERT_GT(director->time(), 1.0);
  auto* dev = runner.engine().GetService<engine::ScriptedDevice>();
  auto tap = [&](engine::KeyCode k) {
    dev->PressKey(k);
    runner.Step();
    dev->ReleaseKey(k);
    runner.Step();
  };
  tap(engine::KeyCode::J);
  EXPECT_TRUE(director->isPlaying());
  // The tap itself runs two frames, so the restarted timeline has already moved a little from
  // zero.
  EXPECT_LT(director->time(), 0.1);
  tap(engine::KeyCode::Escape);
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(picker->gameObject()->activeSelf());
  EXPECT_TRUE(engine::Screen::cursorVisible());
}

TEST_F(TrailerScenes, TheBrawlSceneRuns) {
  ASSERT_TRUE(runner.engine().scenes().LoadNow("KS_scene2"));
  runner.StepSeconds(2.0);
  // The brawl has no scripted outcome to compare; two seconds without a logged error is the whole
  // requirement.
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Error), 0);
}

}  // namespace
