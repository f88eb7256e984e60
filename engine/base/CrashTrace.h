#pragma once

namespace engine {

/// On a fatal signal (a bad access, an abort from the allocator's own checks, a bad instruction)
/// writes the signal and the call stack to standard error, then lets the signal end the process as
/// it would have. A crash that does not repeat still leaves where it happened in the run's log.
/// Does nothing in sanitizer builds, whose own reports are better.
void InstallCrashTrace();

}  // namespace engine
