/*
 * Tests derive from InputTest, which builds a new Runner before each test and destroys it
 * afterwards, so connected devices and assignments do not carry over. A test changes the scripted
 * device, then calls Step to let the input manager and players pick the change up.
 */
#pragma once
// A headless engine with only the input module, and handles to its services.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Modules.h"
#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/testing/Runner.h"

namespace input_test {

inline engine::EngineConfig InputConfig() {
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.install = &engine::input::Install;
  cfg.registerTypes = &engine::input::RegisterTypes;
  return cfg;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { runner = std::make_unique<engine::testing::Runner>(InputConfig()); }
  void TearDown() override { runner.reset(); }

  // These accessors dereference the service pointer unchecked, so they work only between SetUp and
  // TearDown.
  engine::InputManager& input() { return *runner->engine().GetService<engine::InputManager>(); }
  engine::ScriptedDevice& device() { return *runner->engine().GetService<engine::ScriptedDevice>(); }
  engine::InputPlayer& player(int id) { return *input().GetPlayer(id); }
  void Step(int n = 1) { runner->Step(n); }

  std::unique_ptr<engine::testing::Runner> runner;
};

}  // namespace input_test
