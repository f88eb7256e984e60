#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/testing/Runner.h"

namespace engine::render_test {

/// An engine with only the render module, null or GL renderer.
inline std::unique_ptr<testing::Runner> MakeRunner(bool gl) {
  auto cfg = testing::Runner::DefaultConfig();
  cfg.install = &render::Install;
  cfg.registerTypes = &render::RegisterTypes;
  cfg.nullRenderer = !gl;
  cfg.windowWidth = 64;
  cfg.windowHeight = 36;
  return std::make_unique<testing::Runner>(cfg);
}

class NullRenderFixture : public ::testing::Test {
 protected:
  void SetUp() override { runner = MakeRunner(false); }
  void TearDown() override { runner.reset(); }
  std::unique_ptr<testing::Runner> runner;
};

}  // namespace engine::render_test
