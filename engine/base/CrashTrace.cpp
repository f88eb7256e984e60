#include "engine/base/CrashTrace.h"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QOR_CRASH_TRACE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QOR_CRASH_TRACE 0
#endif
#endif
#ifndef QOR_CRASH_TRACE
#define QOR_CRASH_TRACE 1
#endif

namespace engine {

#if QOR_CRASH_TRACE
namespace {

// Only async-signal-safe calls from here on, apart from backtrace itself, which was warmed up at
// install time so that it does not load its unwinder inside the handler.
void WriteToStderr(const char* s) {
  ssize_t ignored = ::write(STDERR_FILENO, s, std::strlen(s));
  (void)ignored;
}

void OnFatalSignalTrace(int sig) {
  char number[12];
  int n = sig, i = sizeof number - 1;
  number[i] = '\0';
  do {
    number[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && i > 0);
  WriteToStderr("\nFatal signal ");
  WriteToStderr(number + i);
  WriteToStderr(" (");
  WriteToStderr(sigabbrev_np(sig) ? sigabbrev_np(sig) : "?");
  WriteToStderr("); the call stack:\n");
  void* frames[64];
  const int count = backtrace(frames, 64);
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
  // The handler was installed to run once: raising again ends the process with the same signal.
  raise(sig);
}

}  // namespace
#endif

void InstallCrashTrace() {
#if QOR_CRASH_TRACE
  static bool installed = false;
  if (installed) return;
  installed = true;
  void* warm[1];
  backtrace(warm, 1);
  // A stack of its own, so that a stack overflow can still be reported.
  static char altStack[64 * 1024];
  stack_t ss{};
  ss.ss_sp = altStack;
  ss.ss_size = sizeof altStack;
  sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_handler = OnFatalSignalTrace;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &sa, nullptr);
#endif
}

}  // namespace engine
