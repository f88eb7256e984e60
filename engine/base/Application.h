#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"

namespace engine {

/// The platform's language names.
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
  Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
  Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
  ChineseTraditional, Unknown
};

enum class RuntimePlatform { Desktop, Mobile, Console };

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

/// A broken-down local date and time.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  [[nodiscard]] auto operator<=>(const DateTime&) const = default;
  /// Seconds since the epoch (UTC interpretation of the fields).
  [[nodiscard]] long long ToUnixSeconds() const;
  static DateTime FromUnixSeconds(long long s);
};

/// Application and device services.
class Application {
 public:
  /// The program's data folder (the content folder).
  [[nodiscard]] static std::filesystem::path dataPath();
  /// Per-user writable folder: $XDG_DATA_HOME/qor or ~/.local/share/qor (overridable for tests).
  [[nodiscard]] static std::filesystem::path persistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& p);

  /// From the POSIX locale (LC_ALL, LC_MESSAGES, LANG); English when unknown.
  [[nodiscard]] static SystemLanguage systemLanguage();
  /// Parses a locale name such as "it_IT.UTF-8" or "zh_TW".
  [[nodiscard]] static SystemLanguage LanguageFromLocale(std::string_view locale);
  [[nodiscard]] static std::string LanguageName(SystemLanguage l);

  [[nodiscard]] static RuntimePlatform platform() { return RuntimePlatform::Desktop; }
  [[nodiscard]] static bool isMobilePlatform() { return false; }
  [[nodiscard]] static bool isConsolePlatform() { return false; }
  [[nodiscard]] static bool isPlaying() { return true; }

  static void Quit();
  /// Quits because the game cannot go on: the process ends with `exitCode` (not 0).
  static void QuitWithError(int exitCode);
  /// 0 unless QuitWithError asked for another.
  [[nodiscard]] static int exitCode();
  /// Also true once SIGINT or SIGTERM arrived (after InstallQuitSignals).
  [[nodiscard]] static bool quitRequested();
  static void ClearQuit();
  /// SIGINT and SIGTERM ask the frame loop to stop (as Quit does) in every back end, windowed or not;
  /// a second one while stopping ends the process at once. Install before SDL starts so SDL leaves
  /// these signals to us.
  static void InstallQuitSignals();
  /// The signal that asked to quit, 0 when none did.
  [[nodiscard]] static int quitSignal();

  /// Opens an http or https address in the browser (spawned with an argument vector, no shell).
  /// Any other scheme is refused and logged. Returns whether a browser was started.
  static bool OpenURL(std::string_view url);
  /// Checks an address for OpenURL (exposed for tests).
  [[nodiscard]] static bool IsOpenableURL(std::string_view url);

  /// Keeps the screen awake while on.
  static void SetNeverSleep(bool on);
  [[nodiscard]] static bool neverSleep();

  /// Suspend (true) and resume (false), raised on the main thread.
  static Event<bool>& onPause();

  /// The wall clock; tests can fix it.
  [[nodiscard]] static DateTime Now();
  static void SetClock(std::function<DateTime()> clock);
};

/// Screen size, resolutions and cursor. The renderer keeps these current.
class Screen {
 public:
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  [[nodiscard]] static bool fullScreen();
  static void SetResolution(int w, int h, bool fullscreen);
  [[nodiscard]] static std::vector<Resolution> resolutions();
  [[nodiscard]] static Resolution currentResolution();
  static void SetAvailableResolutions(std::vector<Resolution> list);
  /// Set by the renderer when the window changes; no request is made.
  static void ReportSize(int w, int h, bool fullscreen);
  /// The renderer applies requested modes (set when it exists).
  static void SetModeHandler(std::function<void(int, int, bool)> handler);

  [[nodiscard]] static bool cursorVisible();
  static void SetCursorVisible(bool on);
};

}  // namespace engine
