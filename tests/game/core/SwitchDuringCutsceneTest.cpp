// While a cutscene plays the heroes cannot be swapped between the players: the shipped cutscene
// scene with one human allows the swap before its cutscene and after it, not during it, and the
// pause menu offers the swap button accordingly.
#include <gtest/gtest.h>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Game.h"
#include "game/core/GameState_PAUSE.h"
#include "game/core/LevelLogic.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/Cutscene.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using CONTROLLER = qor::PlayerManager::CONTROLLER;
using CHARACTER = qor::PlayerManager::CHARACTER;

// Whether the pause menu, opened now, shows the swap button (the pause is closed again after).
bool PauseOffersTheSwap(engine::testing::Runner& runner) {
  qor::Game* game = qor::Game::instance();
  qor::GameState_PAUSE* pause = game->pauseState.Get();
  game->Pause();
  runner.Step();
  const bool shown = pause->switchButton && pause->switchButton->activeSelf();
  game->Resume();
  runner.Step();
  return shown;
}

}  // namespace

TEST(SwitchDuringCutscene, NoSwapWhileTheCutscenePlaysAndTheSwapIsBackAfterIt) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  qor::LevelLogic::currentCheckpoint = "TR_START";  // from the start, as a new run plays it
  ASSERT_TRUE(runner.engine().scenes().LoadNow("CUTSCENE_TEST"));
  runner.Step(2);
  qor::PlayerManager::Join(0, CONTROLLER::KEYBOARD, CHARACTER::GORM);
  ASSERT_EQ(qor::Cutscene::currentCutscene.Get(), nullptr) << "the intro waits a moment first";
  EXPECT_TRUE(qor::PlayerManager::CanSwitch());
  EXPECT_TRUE(PauseOffersTheSwap(runner));

  for (int i = 0; i < 600 && !qor::Cutscene::currentCutscene; ++i) runner.Step();
  ASSERT_NE(qor::Cutscene::currentCutscene.Get(), nullptr) << "the intro cutscene starts";
  EXPECT_FALSE(qor::PlayerManager::CanSwitch());
  EXPECT_FALSE(PauseOffersTheSwap(runner));
  ASSERT_NE(qor::Cutscene::currentCutscene.Get(), nullptr) << "a pause does not end the cutscene";

  // Gorm's balloon waits for a press: attack continues it.
  auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
  for (int i = 0; i < 900 && qor::Cutscene::currentCutscene; ++i) {
    if (i % 30 == 0) keys->PressKey(engine::KeyCode::J);
    if (i % 30 == 2) keys->ReleaseKey(engine::KeyCode::J);
    runner.Step();
  }
  keys->ReleaseKey(engine::KeyCode::J);
  ASSERT_EQ(qor::Cutscene::currentCutscene.Get(), nullptr) << "the cutscene ends";
  EXPECT_TRUE(qor::PlayerManager::CanSwitch());
  EXPECT_TRUE(PauseOffersTheSwap(runner));
  qor::PlayerManager::ResetSlots();
}
