// qor: the game's executable. Parses the command line, sets up the engine and runs the frame loop,
// in a window or headless.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/base/Application.h"
#include "engine/base/CrashTrace.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/core/MobileInputManager.h"

namespace {

// Looks in the working directory first. It asks for content/scenes rather than just content, so an
// unrelated folder of that name does not win. Otherwise it returns the source tree's folder, built
// into the program through QOR_SOURCE_DIR, without testing that it exists: main does that.
std::filesystem::path DefaultContentDir() {
  if (std::filesystem::is_directory("content/scenes")) return "content";
  return std::filesystem::path(QOR_SOURCE_DIR) / "content";
}

// A variable that is set but empty counts as absent: DISPLAY="" with no WAYLAND_DISPLAY gives
// false.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
  engine::InstallCrashTrace();
  CLI::App cli{"qor - a side-scrolling co-operative beat-'em-up"};
  bool headless = false;
  long frames = 0;
  std::string scene = "SPLASH";
  std::uint32_t seed = 0;
  double fixedDt = 1.0 / 60.0;
  std::string content;
  std::string logLevel = "info";
  std::string inputScript;
  std::string screenshot;
  int screenshotFrame = 1;
  cli.add_flag("--headless", headless, "Run without a window: fixed frame time, null audio, scripted input");
  cli.add_option("--frames", frames, "Stop after N frames (0: run until quit)")->check(CLI::NonNegativeNumber);
  cli.add_option("--scene", scene, "Scene to start in");
  cli.add_option("--seed", seed, "Seed of the global random source (0: from the clock)");
  // NaN and infinity pass a plain "positive" check (every comparison with NaN is false) and would
  // freeze the clock: only a finite number above zero is a frame time.
  const CLI::Validator finitePositive(
      [](const std::string& text) {
        double v = 0;
        // "0.02" passes; "abc" fails the cast, "nan" and "inf" fail isfinite, and "0" fails the
        // last test.
        if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v) || !(v > 0))
          return "Value " + text + " is not a finite number above 0";
        // To CLI11 an empty string from a validator means the value is accepted; other text is the
        // error to show.
        return std::string();
      },
      "POSITIVE");
  cli.add_option("--fixed-dt", fixedDt, "Seconds per frame in headless runs")->check(finitePositive);
  cli.add_option("--content", content, "Content folder");
  cli.add_option("--log-level", logLevel, "debug, info, warning, error or off")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
  cli.add_option("--input-script", inputScript, "Scripted input for a headless run (see README)");
  cli.add_option("--screenshot", screenshot, "Write a frame to this PNG file");
  cli.add_option("--screenshot-frame", screenshotFrame, "Frame to write with --screenshot")->check(CLI::PositiveNumber);
  // Bound straight to the game's static flag, so parsing sets it before the engine exists and
  // nothing has to be copied later.
  cli.add_flag("--touch", qor::MobileInputManager::touchControlsRequested,
               "Show the on-screen touch controls (play falls back to them when no gamepad is connected)");
  // The macro returns from main on a parse error and also after --help, so the code below sees
  // only checked options.
  CLI11_PARSE(cli, argc, argv);
  // Involves two options, so it has to wait until both are parsed. With --frames 10, screenshot
  // frame 10 is accepted and 11 refused; --frames 0 has no last frame and accepts either.
  if (!screenshot.empty() && frames != 0 && screenshotFrame > frames)
    return cli.exit(CLI::ValidationError(
        "--screenshot-frame", "frame " + std::to_string(screenshotFrame) + " comes after the last frame (--frames " +
                                  std::to_string(frames) + "): no screenshot would be written"));
  // Before the engine starts SDL, so SDL leaves SIGINT and SIGTERM to the frame loop below.
  engine::Application::InstallQuitSignals();

  using engine::Log;
  using engine::LogLevel;
  // IsMember has limited the text to five names, so the final branch is reached only by "off".
  Log::SetRunLevel(logLevel == "debug"     ? LogLevel::Debug
                : logLevel == "info"    ? LogLevel::Info
                : logLevel == "warning" ? LogLevel::Warning
                : logLevel == "error"   ? LogLevel::Error
                                        : LogLevel::Off);

  // Has to come before the config copies the flag. The fallback also changes the loop below, which
  // then takes fixed steps instead of following the clock.
  if (!headless && !HasDisplay()) {
    std::fprintf(stderr, "qor: no display found, running headless\n");
    headless = true;
  }

  engine::EngineConfig config;
  config.headless = headless;
  config.nullRenderer = false;
  config.fixedFrameTime = fixedDt;
  // A folder given by --content is used as it stands, with no fallback to the default if it is
  // wrong.
  config.contentDir = content.empty() ? DefaultContentDir() : std::filesystem::path(content);
  config.seed = seed;
  config.inputScript = inputScript;
  config.screenshotPath = screenshot;
  config.screenshotFrame = screenshotFrame;
  // Exit codes tell the failures apart: 2 for the content folder, 3 for the language file, 4 for
  // the start scene and 5 for the screenshot.
  if (!std::filesystem::is_directory(config.contentDir)) {
    std::fprintf(stderr, "qor: content folder '%s' not found\n", config.contentDir.string().c_str());
    return 2;
  }

  engine::Engine eng(engine::WithAllModules(config));
  // Must precede LoadNow, because scene files name their component types by registered name.
  qor::RegisterGameTypes(engine::TypeRegistry::Get());

  // A missing language file is the one error the game cannot play on.
  if (!engine::Resources::Load<engine::TextAsset>("eng")) {
    Log::Error("Localization file for 'eng', not found in Resources!");
    std::fprintf(stderr, "qor: the English language file is missing from the content folder\n");
    return 3;
  }

  if (!eng.scenes().LoadNow(scene)) return 4;

  const auto frameBudget = std::chrono::duration<double>(1.0 / 60.0);
  // Read after the scene has loaded, so the loading time is not counted in the first frame's dt.
  auto last = std::chrono::steady_clock::now();
  for (long frame = 0; frames == 0 || frame < frames; ++frame) {
    if (headless) {
      // No sleep on this path: a headless run goes as fast as the machine allows, whatever its
      // frame time.
      eng.Step();
    } else {
      auto now = std::chrono::steady_clock::now();
      // Measured from the start of the previous frame, so it includes that frame's sleep and game
      // time keeps up with real time.
      double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      eng.Frame(dt);
      // Cap at 60 frames per second when vsync does not hold the loop.
      auto spent = std::chrono::steady_clock::now() - now;
      // A frame that took 5 ms sleeps for about 11.7 ms; one that took 20 ms does not sleep, and
      // the next dt is about 20 ms.
      if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
    // Tested after the frame, so a quit asked for during a frame lets it finish first.
    if (engine::Application::quitRequested()) break;
  }
  if (int sig = engine::Application::quitSignal())
    Log::Noticef("qor: {} received, stopping", sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "a signal");
  Log::Noticef("qor: stopped after {} frames", eng.frames());
  // Settings changed since their last save (a stop by signal mid-menu) are kept.
  if (engine::PlayerPrefs::Store().dirty()) engine::PlayerPrefs::Save();
  if (auto* renderer = eng.GetService<engine::FrameRenderer>()) {
    using State = engine::FrameRenderer::ScreenshotState;
    if (renderer->screenshotState() == State::Failed) {
      std::fprintf(stderr, "qor: the screenshot '%s' could not be written\n", screenshot.c_str());
      return 5;
    }
    // The check after parsing only covers --frames. A quit can still end the run early, for
    // example at frame 100 with the screenshot due at 600.
    if (renderer->screenshotState() == State::Pending) {
      std::fprintf(stderr, "qor: the run stopped after frame %ld, before screenshot frame %d: '%s' was not written\n",
                   eng.frames(), screenshotFrame, screenshot.c_str());
      return 5;
    }
  }
  // Comes last, so a screenshot failure returns 5 even when the game has set an exit code of its
  // own.
  if (int code = engine::Application::exitCode()) {
    std::fprintf(stderr, "qor: stopped on an error the game cannot play on (see the log)\n");
    return code;
  }
  return 0;
}
