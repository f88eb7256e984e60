#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/base/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

// The run's own lines show at the run's level, whatever a scene muted meanwhile.
TEST(Log, NoticeFollowsTheRunLevelNotTheGamesMuting) {
  Log::SetConsole(false);
  struct Case {
    LogLevel run;
    bool gameDisables;
    bool shown;
  };
  for (const Case& c : {Case{LogLevel::Info, false, true}, Case{LogLevel::Info, true, true},
                        Case{LogLevel::Warning, false, false}, Case{LogLevel::Off, false, false}}) {
    Log::SetRunLevel(c.run);
    Log::SetLevel(LogLevel::Warning);  // a scene that mutes information lines
    Log::SetEnabled(!c.gameDisables);
    LogCapture capture;
    Log::Info("game chatter");
    Log::Notice("qor: stopped after 3 frames");
    EXPECT_FALSE(capture.Contains("game chatter"));
    EXPECT_EQ(capture.Contains("stopped after 3 frames"), c.shown) << static_cast<int>(c.run) << c.gameDisables;
  }
  Log::SetEnabled(true);
  Log::SetRunLevel(LogLevel::Info);
  Log::SetConsole(true);
}

// Debug lines sit below info: dropped at the default level, captured (and told apart from the
// info lines) when the run asks for debug.
TEST(Log, DebugLinesShowOnlyAtTheDebugLevel) {
  const LogLevel before = Log::Level();
  Log::SetConsole(false);
  LogCapture log;

  Log::SetLevel(LogLevel::Info);
  Log::Debugf("hit {}", 1);
  Log::Info("routine");
  EXPECT_EQ(log.Count("hit"), 0);
  EXPECT_EQ(log.Count("hit", LogLevel::Debug), 0) << "hidden at the default level";

  Log::SetLevel(LogLevel::Debug);
  Log::Debugf("hit {}", 2);
  Log::Error("broken");
  EXPECT_TRUE(log.Contains("hit 2", LogLevel::Debug));
  EXPECT_FALSE(log.Contains("hit 2")) << "a debug line is not an info line";
  EXPECT_EQ(log.CountAtLeast(LogLevel::Debug), 3);
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);

  Log::SetLevel(before);
}

// A worker (a scene file's parse) logs while the game mutes and unmutes information lines (as a race
// does on its start and end) and a test counts what arrived. Nothing is lost or torn; under
// ThreadSanitizer (build-tsan) this also shows that the settings and the lines are shared under the
// log's lock.
TEST(Log, AWorkersLinesArriveWhileTheGameChangesTheLevel) {
  const LogLevel before = Log::Level();
  Log::SetConsole(false);
  LogCapture log;
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    for (int i = 0; i < 2000; ++i) Log::Errorf("scenes/BROKEN.json: syntax error {}", i);
    stop = true;
  });
  int seen = 0;
  while (!stop) {
    Log::SetLevel(LogLevel::Warning);
    Log::Info("muted");
    Log::SetLevel(before);
    seen = std::max(seen, log.Count("syntax error", LogLevel::Error));
    (void)Log::Enabled();
  }
  worker.join();
  EXPECT_EQ(log.Count("syntax error", LogLevel::Error), 2000);
  EXPECT_EQ(log.Count("muted"), 0);
  EXPECT_LE(seen, 2000);
  Log::SetLevel(before);
  Log::SetConsole(true);
}
