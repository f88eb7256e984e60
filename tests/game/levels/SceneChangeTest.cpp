// A level loaded after another starts as it would in a fresh game: what the level before left in the
// clock and the shakes' random source does not reach it. Each case loads the
// island, leaves its mark, then the island's boss, and compares with the boss's scene loaded first.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/core/PlayerManager.h"
#include "tests/game/services/ServicesFixture.h"

using namespace qortest;

namespace {

struct Loaded {
  float scale = 0;
  float sceneTime = -1;
  float firstFrameDelta = 0;
  std::uint32_t shakeDraw = 0;
};

// The boss's scene, loaded fresh or after the island played `islandFrames` frames with the clock
// sped up (as a chase or a slow motion leaves it) and a shake drawn.
Loaded LoadTheBoss(int islandFrames) {
  engine::EngineConfig config = GameConfig();
  config.seed = 3;
  Services services(std::move(config));
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
  qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
  struct SlotsBack {
    ~SlotsBack() { qor::PlayerManager::ResetSlots(); }
  } slotsBack;
  auto* tweens = runner.engine().GetService<engine::TweenManager>();
  if (islandFrames > 0) {
    EXPECT_TRUE(runner.engine().scenes().LoadNow("LVL_ISLE"));
    runner.Step(islandFrames);
    engine::Time::SetTimeScale(2.0f);
    (void)tweens->random()();
    runner.Step();  // half a fixed step left over at this scale
    engine::SceneManager::LoadScene("LVL_ISLEBOSS");
    runner.Step();
  } else {
    EXPECT_TRUE(runner.engine().scenes().LoadNow("LVL_ISLEBOSS"));
  }
  Loaded out;
  out.scale = engine::Time::timeScale();
  out.sceneTime = engine::Time::timeSinceLevelLoad();
  out.shakeDraw = engine::TweenManager(3).random()() == tweens->random()() ? 1 : 0;
  runner.Step();
  out.firstFrameDelta = engine::Time::deltaTime();
  return out;
}

TEST(SceneChange, TheIslandsBossStartsAsInAFreshGame) {
  const Loaded fresh = LoadTheBoss(0);
  const Loaded after = LoadTheBoss(300);
  EXPECT_EQ(after.scale, 1.0f) << "the island's sped-up clock is not carried into the boss's first frame";
  EXPECT_EQ(after.sceneTime, 0.0f) << "the scene's clock starts at its load";
  EXPECT_EQ(after.firstFrameDelta, fresh.firstFrameDelta);
  EXPECT_EQ(after.shakeDraw, 1u) << "the shakes draw from a source started afresh, not from where the island left it";
}

}  // namespace
