#pragma once
// Plays a shipped level headless, as a player would, from its scene start to level complete: scripted
// keyboard humans (one, with the computer on the other hero, or two), the null renderer and a fixed
// frame time. Every level's play-through test is a LevelPlay and a story of log lines (LevelStory.h).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/SceneManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/PlayerManager.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/levels/PlayTrace.h"
#include "tests/support/TestData.h"

namespace qortest {

struct LevelPlay {
  using CHARACTER = qor::Player::CHARACTER;
  using CONTROLLER = qor::Player::CONTROLLER;

  std::string scene;
  /// Input script lines (content/input/README.md); frame 1 is the frame the scene is loaded in.
  std::string script;
  /// 1: a keyboard player (W A S D, J K L I) on `hero` and the computer on the other hero; 2: a
  /// second keyboard player (arrows, keypad) on the other hero.
  int humans = 1;
  CHARACTER hero = CHARACTER::VALIX;
  unsigned seed = 3;
  long maxFrames = 4000;
  /// Once this text is logged after "Level complete", a few frames more run and the run stops.
  std::string stopAfter = "Scene 'MENU' loaded";
  /// The level logic starts at its first node, whatever an earlier test left as the checkpoint.
  std::string checkpoint = "TR_START";
};

struct LevelRun {
  long frames = 0;
  bool completed = false;   ///< "Level complete: <scene>" was logged
  long completeFrame = -1;  ///< the frame it was logged in: the level's length in frames
  std::vector<engine::LogLine> lines;
  /// The level's length in seconds of play, at the fixed frame time.
  [[nodiscard]] double seconds(double dt = 1.0 / 60.0) const { return static_cast<double>(completeFrame) * dt; }
  [[nodiscard]] int errors() const {
    int n = 0;
    for (const auto& l : lines) n += l.level >= engine::LogLevel::Error ? 1 : 0;
    return n;
  }
};

/// Runs `play` in a fresh engine with a persistent-data folder of its own; `during` (optional) is
/// called after every frame with the runner, for tests that look at the world on the way.
template <typename During>
LevelRun Play(const LevelPlay& play, During&& during) {
  LevelRun run;
  engine::EngineConfig config = GameConfig();
  config.seed = play.seed;
  Services services(std::move(config));
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  struct SlotsBack {  // the slots are process-wide: the next test starts from none, even after a failure
    ~SlotsBack() { qor::PlayerManager::ResetSlots(); }
  } slotsBack;
  const LevelPlay::CHARACTER other =
      play.hero == LevelPlay::CHARACTER::GORM ? LevelPlay::CHARACTER::VALIX : LevelPlay::CHARACTER::GORM;
  qor::PlayerManager::Join(0, LevelPlay::CONTROLLER::KEYBOARD, play.hero);
  qor::PlayerManager::Join(1, play.humans > 1 ? LevelPlay::CONTROLLER::KEYBOARD : LevelPlay::CONTROLLER::CPU, other);
  qor::LevelLogic::currentCheckpoint = play.checkpoint;
  runner.engine().GetService<engine::ScriptedDevice>()->LoadScript(play.script, play.scene + " play script");
  if (!runner.engine().scenes().LoadNow(play.scene)) {
    run.lines = runner.log().Lines();
    return run;
  }
  const std::string complete = "Level complete: " + play.scene;
  long stopAt = -1;
  std::size_t seen = 0;  // log lines already looked at
  std::FILE* trace = nullptr;
  if (const char* dir = std::getenv("QOR_TRACE_DIR")) trace = std::fopen((std::string(dir) + "/own_" + play.scene + ".txt").c_str(), "w");
  for (const auto& l : runner.log().Lines()) if (trace) std::fprintf(trace, "L %s\n", l.text.c_str());
  TraceFrame(trace, 0);
  for (run.frames = 0; run.frames < play.maxFrames; ++run.frames) {
    runner.Step();
    during(runner);
    const auto& lines = runner.log().Lines();
    for (std::size_t i = seen; trace && i < lines.size(); ++i) std::fprintf(trace, "L %s\n", lines[i].text.c_str());
    TraceFrame(trace, run.frames + 1);
    for (; seen < lines.size(); ++seen) {
      const std::string& text = lines[seen].text;
      if (!run.completed && text.find(complete) != std::string::npos) {
        run.completed = true;
        run.completeFrame = run.frames + 1;
      } else if (run.completed && stopAt < 0 && !play.stopAfter.empty() &&
                 text.find(play.stopAfter) != std::string::npos)
        stopAt = run.frames + 5;  // only a line logged after the level's end counts
    }
    if (stopAt >= 0 && run.frames >= stopAt) break;
  }
  run.lines = runner.log().Lines();
  if (trace) std::fclose(trace);
  qor::LevelLogic::currentCheckpoint = "TR_START";
  return run;
}

inline LevelRun Play(const LevelPlay& play) {
  return Play(play, [](engine::testing::Runner&) {});
}

}  // namespace qortest

namespace qortest {

/// The text of an input script under tests/data/.
inline std::string DataScript(const std::string& name) {
  bool found = false;
  std::string text = TestDataText(name, &found);
  EXPECT_TRUE(found) << "no script tests/data/" << name;
  return text;
}

/// Records the level's length in frames as the test's property "frames" and prints it, with `what`
/// ("the film set") naming the level.
inline void ReportLength(const LevelRun& run, const std::string& what) {
  ::testing::Test::RecordProperty("frames", static_cast<int>(run.completeFrame));
  std::printf("%s played to level complete in %ld frames (%.1f s)\n", what.c_str(), run.completeFrame, run.seconds());
}

/// A play of `scene` by `humans` keyboard players from the input script tests/data/`script`, for at most
/// `frames` frames, stopping a few frames after the next scene is loaded.
inline LevelPlay ScriptedPlay(const std::string& scene, const std::string& script, int humans, long frames) {
  LevelPlay play;
  play.scene = scene;
  play.script = DataScript(script);
  play.humans = humans;
  play.maxFrames = frames;
  play.stopAfter = "Scene '";
  return play;
}

/// The "frame N ..." lines of an input script for the frames before `frame` (comments dropped).
inline std::string ScriptBefore(const std::string& script, long frame) {
  std::istringstream full(script);
  std::string out;
  for (std::string line; std::getline(full, line);)
    if (line.rfind("frame ", 0) == 0 && std::stol(line.substr(6)) < frame) out += line + "\n";
  return out;
}

/// One line of an input script: `change` ("press Space", "release D") in `frame`. The players of the
/// tests record their presses with it.
inline std::string ScriptLine(long frame, const std::string& change) {
  return "frame " + std::to_string(frame) + " " + change + "\n";
}

/// Where a test's player writes the presses it made as an input script, for a demo or a data script
/// to replay them: the value of QOR_RECORD_SCRIPT, nullptr when it is not set (no recording).
inline const char* RecordTarget() { return std::getenv("QOR_RECORD_SCRIPT"); }

/// Writes a recorded input script (its comment lines and its presses) to `path`.
inline void SaveScript(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  EXPECT_TRUE(out.good()) << "the recorded script could not be written to " << path;
}

}  // namespace qortest
