// Every test program reports a crash with its call stack (a crash seen once under load would
// otherwise leave nothing to go on).
#include "engine/base/CrashTrace.h"

namespace {
const bool crashTraceInstalled = [] {
  engine::InstallCrashTrace();
  return true;
}();
}  // namespace
