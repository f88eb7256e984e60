#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "engine/base/CrashTrace.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QOR_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QOR_TEST_SANITIZED 1
#endif
#endif

// A crash names its signal and leaves the call stack on standard error, and the process still dies
// of that signal (so whatever runs it sees a crash, not an exit).
TEST(CrashTrace, AFatalSignalLeavesItsCallStackAndStillEndsTheProcess) {
#ifdef QOR_TEST_SANITIZED
  GTEST_SKIP() << "the sanitizers report crashes themselves";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        engine::InstallCrashTrace();
        std::raise(SIGSEGV);
      },
      testing::KilledBySignal(SIGSEGV), "Fatal signal 11 \\(SEGV\\); the call stack:\n.*libc\\.so");
  EXPECT_EXIT(
      {
        engine::InstallCrashTrace();
        std::abort();
      },
      testing::KilledBySignal(SIGABRT), "Fatal signal 6 \\(ABRT\\)");
#endif
}
