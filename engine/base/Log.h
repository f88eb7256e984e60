#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogLine {
  LogLevel level;
  std::string text;
};

/// The game's log over spdlog. Rich-text colour tags pass through verbatim.
class Log {
 public:
  static void Write(LogLevel level, std::string_view text);
  /// Routine traces: hidden unless the run's level asks for them.
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <typename... A>
  static void Debugf(fmt::format_string<A...> f, A&&... a) { Debug(fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
  template <typename... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  /// The global switch that game code turns off and on; captures still see nothing while off.
  static void SetEnabled(bool on);
  [[nodiscard]] static bool Enabled();
  /// Lines below this level are dropped (console and captures alike).
  static void SetLevel(LogLevel level);
  [[nodiscard]] static LogLevel Level();
  /// Keeps the console quiet (tests) while captures still receive lines.
  static void SetConsole(bool on);

  /// The level the run was started with (the command line's); sets the level as well.
  static void SetRunLevel(LogLevel level);
  /// A line of the run itself (a file written, how it stopped): an information line shown
  /// whenever the run's level shows information, whatever game code muted since.
  static void Notice(std::string_view text);
  template <typename... A>
  static void Noticef(fmt::format_string<A...> f, A&&... a) { Notice(fmt::format(f, std::forward<A>(a)...)); }

 private:
  static void Emit(LogLevel level, std::string_view text);
};

/// Collects every line written while it lives (tests read it). Nested captures all receive lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<LogLine>& Lines() const { return lines_; }
  /// True when some line at `level` or above contains `needle`.
  [[nodiscard]] bool Contains(std::string_view needle, LogLevel level = LogLevel::Info) const;
  [[nodiscard]] int Count(std::string_view needle, LogLevel level = LogLevel::Info) const;
  [[nodiscard]] int CountAtLeast(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
