#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

using namespace engine;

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

}  // namespace
