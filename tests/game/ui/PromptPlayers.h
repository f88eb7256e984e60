#pragma once
// The players the prompt and help tests stand in for: one at the keyboard in the tutorial, and one
// who picks up a pad.
#include <gtest/gtest.h>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Runner.h"
#include "game/core/HintManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/services/KeyboardRemap.h"

namespace qortest {

/// The tutorial loaded for one keyboard player on Valix, the computer on Gorm: the shipped keys
/// (another test's remap must not leak in) and the hints on. Fails when the level has no hub.
inline void LoadTutorialForOneKeyboardPlayer(engine::testing::Runner& runner) {
  using CONTROLLER = qor::Player::CONTROLLER;
  using CHARACTER = qor::Player::CHARACTER;
  qor::KeyboardRemap::Empty();
  qor::PlayerManager::ResetSlots();
  qor::HintManager::toggle = true;
  qor::PlayerManager::players[0].Bind("", CONTROLLER::KEYBOARD, CHARACTER::VALIX);
  qor::PlayerManager::players[1].Bind("", CONTROLLER::CPU, CHARACTER::GORM);
  engine::SceneManager::LoadScene("LVL_TUTORIAL");
  runner.Step(5);
  ASSERT_TRUE(qor::LevelManager::exists());
}

/// The first player picks up a pad: it is connected and its X pressed and let go, a frame each.
inline void UsePad(engine::testing::Runner& runner) {
  auto* device = runner.engine().GetService<engine::ScriptedDevice>();
  device->ConnectJoystick(0);
  runner.Step();
  device->SetButton(0, engine::GamepadButton::X, true);
  runner.Step();
  device->SetButton(0, engine::GamepadButton::X, false);
  runner.Step();
}

}  // namespace qortest
