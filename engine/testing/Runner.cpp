/*
 * Builds a headless engine for tests and advances it frame by frame. The constructor sets the
 * device variables, the log and the layers before it creates the engine, so the engine starts up
 * under those settings.
 */
#include "engine/testing/Runner.h"

#include <cstdlib>

#include "engine/scene/Layers.h"

namespace engine::testing {

EngineConfig Runner::DefaultConfig() {
  EngineConfig c;
  c.headless = true;
  c.nullRenderer = true;
  c.seed = 12345;
  c.contentDir = std::filesystem::path(QOR_SOURCE_DIR) / "content";
  return c;
}

Runner::Runner(EngineConfig config) {
  // Tests never open a display or a sound card; a variable set by the caller wins.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const char* verbose = std::getenv("QOR_TEST_LOG");
  Log::SetConsole(verbose && *verbose == '1');
  Log::SetEnabled(true);
  Log::SetLevel(LogLevel::Info);
  Layers::Reset();
  engine_ = std::make_unique<Engine>(std::move(config));
}

// The engine goes while log_ and registryScope_ still exist.
Runner::~Runner() { engine_.reset(); }

void Runner::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step();
}

void Runner::StepSeconds(double seconds) {
  const double dt = engine_->config().fixedFrameTime;
  // Part frames round up: 1.1 s at 0.25 s a frame runs 5 frames. The tolerance keeps rounding in
  // the sum from adding one more.
  for (double t = 0; t < seconds - 1e-9; t += dt) engine_->Step();
}

}  // namespace engine::testing
