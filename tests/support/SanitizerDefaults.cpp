// Sanitizer settings built into every test program, so a test run directly (not only through CTest)
// gets them: system libraries' own leaks are suppressed, and undefined behaviour stops the test.
extern "C" {
const char* __lsan_default_options() { return "suppressions=" QOR_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
const char* __asan_default_options() { return "detect_leaks=1:detect_stack_use_after_return=0"; }
const char* __tsan_default_options() {
  return "suppressions=" QOR_SOURCE_DIR "/tests/tsan.supp:halt_on_error=0:second_deadlock_stack=1";
}
}
