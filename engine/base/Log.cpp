/*
 * Filters log lines and hands the accepted ones to the console and to each registered capture.
 * Settings, logger and capture list sit in one process-wide state behind one mutex. Write and
 * Notice take the lock, apply their own test and call Emit, which takes none itself; the mutex is
 * not recursive, so nothing called under it may log.
 */
#include "engine/base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  bool enabled = true;
  bool console = true;
  LogLevel level = LogLevel::Info;
  // Notice tests this one; SetLevel leaves it alone, so changing `level` later does not hide
  // notices.
  LogLevel runLevel = LogLevel::Info;
  std::vector<LogCapture*> captures;
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;

  LogState() {
    logger = spdlog::stderr_color_mt("qor");
    logger->set_pattern("%^[%L] %v%$");
    // The logger lets everything through, because Write does the filtering; spdlog's default of
    // info would drop debug lines.
    logger->set_level(spdlog::level::trace);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

// Under the state's lock.
void Log::Emit(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.console) {
    switch (level) {
      // The text goes in as an argument, so braces in it are not read as format fields.
      case LogLevel::Debug: s.logger->debug("{}", text); break;
      case LogLevel::Info: s.logger->info("{}", text); break;
      case LogLevel::Warning: s.logger->warn("{}", text); break;
      default: s.logger->error("{}", text); break;
    }
  }
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // A line at Off is refused here, as it would otherwise pass every level and print as an error.
  if (!s.enabled || level < s.level || level == LogLevel::Off) return;
  Emit(level, text);
}

void Log::Notice(std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // After SetRunLevel(Info) and SetLevel(Error), Info lines are dropped but this one still goes
  // out.
  if (s.runLevel > LogLevel::Info) return;
  Emit(LogLevel::Info, text);
}

// The settings are read under the lock by every writer, the scene parse and other workers too: they
// change under it as well.
void Log::SetRunLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.runLevel = level;
  s.level = level;
}

void Log::SetEnabled(bool on) {
  std::lock_guard lock(State().mutex);
  State().enabled = on;
}
bool Log::Enabled() {
  std::lock_guard lock(State().mutex);
  return State().enabled;
}
void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}
LogLevel Log::Level() {
  std::lock_guard lock(State().mutex);
  return State().level;
}
void Log::SetConsole(bool on) {
  std::lock_guard lock(State().mutex);
  State().console = on;
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Leaving the list under the lock keeps Emit from writing into a destroyed capture.
  s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

bool LogCapture::Contains(std::string_view needle, LogLevel level) const { return Count(needle, level) > 0; }

int LogCapture::Count(std::string_view needle, LogLevel level) const {
  std::lock_guard lock(State().mutex);  // a worker's line may be arriving
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    // A line counts once, however often it holds `needle`.
    return l.level >= level && l.text.find(needle) != std::string::npos;
  }));
}

int LogCapture::CountAtLeast(LogLevel level) const {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level >= level; }));
}

}  // namespace engine
