#pragma once
#include <memory>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::testing {

/// A headless engine for tests: fixed frame time, null devices, the log captured, and the type
/// registry restored when it goes.
class Runner {
 public:
  explicit Runner(EngineConfig config = DefaultConfig());
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  static EngineConfig DefaultConfig();

  /// Runs `frames` frames at the fixed frame time.
  void Step(int frames = 1);
  /// Runs frames until `seconds` of unscaled time have passed.
  void StepSeconds(double seconds);

  [[nodiscard]] Engine& engine() { return *engine_; }
  [[nodiscard]] LogCapture& log() { return log_; }

 private:
  TypeRegistry::Scope registryScope_;
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
