/*
 * Keeps the application and screen state of the process in one AppState behind static methods, and
 * asks the system for locale, signals, browser and time. A quit request can come from the flag in
 * AppState or from the atomic that the signal handler writes; quitRequested merges the two.
 * Screen::SetResolution hands a request to the registered mode handler, or records the size itself
 * through ReportSize when there is none. AppState has no lock, so callers must not change it from
 * several threads at once.
 */
#include "engine/base/Application.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"

extern char** environ;

namespace engine {

namespace {
struct AppState {
  std::filesystem::path persistent;
  bool quit = false;
  int exitCode = 0;
  bool neverSleep = false;
  // Empty means that Now reads the system clock.
  std::function<DateTime()> clock;
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool cursor = true;
  std::vector<Resolution> resolutions{{1280, 720, 60}, {1920, 1080, 60}};
  // While this is empty, a requested resolution is simply taken as the current one.
  std::function<void(int, int, bool)> modeHandler;
};
// The state is built on first use, so a call from another file's static initialiser finds it
// ready.
AppState& S() {
  static AppState s;
  return s;
}

// Written by the signal handler: lock-free atomics are the only state it may touch.
std::atomic<int> g_quitSignal{0};
// An atomic that took a lock could deadlock if the signal arrived while the interrupted thread
// held it.
static_assert(std::atomic<int>::is_always_lock_free);

// The first signal swaps 0 for its own number. A second one, of either kind, finds a value other
// than 0 and takes the branch below.
extern "C" void OnQuitSignal(int sig) {
  int expected = 0;
  if (!g_quitSignal.compare_exchange_strong(expected, sig)) {
    // Asked twice: the orderly stop is stuck or too slow for the user, so end now.
    std::signal(sig, SIG_DFL);
    // A signal is blocked while its own handler runs, so this one is delivered when the handler
    // returns, by then with the default action.
    std::raise(sig);
  }
}
}  // namespace

// Undoes the offsets of std::tm, which counts years from 1900 and months from 0. A DateTime from
// Now holds local fields, so its result differs from std::time by the zone's offset.
long long DateTime::ToUnixSeconds() const {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return static_cast<long long>(timegm(&tm));
}

DateTime DateTime::FromUnixSeconds(long long s) {
  std::time_t t = static_cast<std::time_t>(s);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::filesystem::path Application::dataPath() { return Resources::ContentRoot(); }

// An explicit path wins, then XDG_DATA_HOME, HOME and the temporary folder. A variable that is set
// but empty counts as unset. The folder is not created here.
std::filesystem::path Application::persistentDataPath() {
  if (!S().persistent.empty()) return S().persistent;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "qor";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "qor";
  return std::filesystem::temp_directory_path() / "qor";
}

// An empty path brings back the lookup through the environment.
void Application::SetPersistentDataPath(const std::filesystem::path& p) { S().persistent = p; }

// For "zh_TW.UTF-8" the lowered text gives lang "zh" and region "tw", so the result is
// ChineseTraditional. "pt_BR" gives "pt" and is found in the table.
SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
  std::string l(locale);
  std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
  if (l.empty() || l == "c" || l == "posix") return SystemLanguage::English;
  std::string lang = l.substr(0, l.find_first_of("_.@-"));
  std::string region;
  // Takes two characters after the first separator. "zh-hant-tw" therefore gives "ha", which is
  // why the script name is searched for separately below.
  if (auto u = l.find_first_of("_-"); u != std::string::npos) region = l.substr(u + 1, 2);
  struct Entry {
    const char* code;
    SystemLanguage lang;
  };
  static const Entry table[] = {
      {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
      {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
      {"cs", SystemLanguage::Czech},     {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
      {"en", SystemLanguage::English},   {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
      {"fi", SystemLanguage::Finnish},   {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
      {"el", SystemLanguage::Greek},     {"he", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},
      {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
      {"ja", SystemLanguage::Japanese},  {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
      {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
      {"no", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
      {"ro", SystemLanguage::Romanian},  {"ru", SystemLanguage::Russian},    {"sr", SystemLanguage::SerboCroatian},
      {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
      {"es", SystemLanguage::Spanish},   {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
      {"tr", SystemLanguage::Turkish},   {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
  };
  // Chinese is decided before the table because its language code alone does not tell the two
  // scripts apart.
  if (lang == "zh") {
    if (region == "tw" || region == "hk" || region == "mo" || l.find("hant") != std::string::npos)
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  for (const Entry& e : table)
    if (lang == e.code) return e.lang;
  return SystemLanguage::English;
}

// The first variable that is not empty decides, even if its language is unknown: with LC_ALL=C the
// result is English whatever LANG says.
SystemLanguage Application::systemLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
  return SystemLanguage::English;
}

std::string Application::LanguageName(SystemLanguage l) {
  // Indexed by the enum's value, so the order must match SystemLanguage exactly. A language
  // inserted there needs its name at the same position here.
  static const char* names[] = {
      "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
      "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
      "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
      "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
      "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown"};
  return names[static_cast<int>(l)];
}

// Leaves the exit code alone, so a Quit that follows QuitWithError does not hide the error.
void Application::Quit() { S().quit = true; }
void Application::QuitWithError(int exitCode) {
  S().quit = true;
  S().exitCode = exitCode;
}
int Application::exitCode() { return S().exitCode; }
bool Application::quitRequested() { return S().quit || g_quitSignal.load() != 0; }
void Application::ClearQuit() {
  S().quit = false;
  S().exitCode = 0;
  // With the signal number back at 0, the next signal counts as a first request again.
  g_quitSignal.store(0);
}

void Application::InstallQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  // SA_RESTART lets interrupted system calls that support it resume instead of failing with EINTR.
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // SDL would otherwise turn them into its quit event, which only the windowed back end reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

int Application::quitSignal() { return g_quitSignal.load(); }

bool Application::IsOpenableURL(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableURL(url)) {
    Log::Errorf("OpenURL refused '{}': only http and https addresses are opened", url);
    return false;
  }
  // The argument vector needs writable text that ends in a null, which a string_view does not
  // promise.
  std::string arg(url);
  char prog[] = "xdg-open";
  char* argv[] = {prog, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warningf("OpenURL: no browser could be started for '{}'", url);
    return false;
  }
  // Reap it off the main thread so no zombie is left behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  // True says that xdg-open was started; its exit status is collected by the thread and dropped.
  return true;
}

void Application::SetNeverSleep(bool on) {
  // The wish is stored even before SDL's video part is running, when the calls below are skipped.
  S().neverSleep = on;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  }
}
bool Application::neverSleep() { return S().neverSleep; }

Event<bool>& Application::onPause() {
  static Event<bool> e;
  return e;
}

DateTime Application::Now() {
  // A clock set through SetClock replaces the system time completely; setting an empty function
  // brings it back.
  if (S().clock) return S().clock();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Application::SetClock(std::function<DateTime()> clock) { S().clock = std::move(clock); }

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
bool Screen::fullScreen() { return S().fullscreen; }
void Screen::SetResolution(int w, int h, bool fullscreen) {
  // With a handler the stored size does not change here; it follows when ReportSize is called.
  if (S().modeHandler) S().modeHandler(w, h, fullscreen);
  else ReportSize(w, h, fullscreen);
}
std::vector<Resolution> Screen::resolutions() { return S().resolutions; }
// The refresh rate is a fixed 60, not a value read from the display.
Resolution Screen::currentResolution() { return {S().width, S().height, 60}; }
void Screen::SetAvailableResolutions(std::vector<Resolution> list) { S().resolutions = std::move(list); }
void Screen::ReportSize(int w, int h, bool fullscreen) {
  S().width = w;
  S().height = h;
  S().fullscreen = fullscreen;
}
void Screen::SetModeHandler(std::function<void(int, int, bool)> handler) { S().modeHandler = std::move(handler); }
bool Screen::cursorVisible() { return S().cursor; }
void Screen::SetCursorVisible(bool on) {
  S().cursor = on;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
