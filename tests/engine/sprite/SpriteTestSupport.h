#pragma once
// Shared set-up of the sprite tests: a headless engine with the render and sprite modules.
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/testing/Runner.h"

namespace spritetest {

inline engine::EngineConfig Config(double frameTime = 1.0 / 60.0) {
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.fixedFrameTime = frameTime;
  cfg.nullRendererDrawLists = true;  // the tests read the draw calls
  cfg.registerTypes = [](engine::TypeRegistry& reg) {
    engine::render::RegisterTypes(reg);
    engine::sprite::RegisterTypes(reg);
  };
  cfg.install = [](engine::Engine& e) {
    engine::render::Install(e);
    engine::sprite::Install(e);
  };
  return cfg;
}

}  // namespace spritetest
