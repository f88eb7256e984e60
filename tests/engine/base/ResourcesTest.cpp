/*
 * Covers loading from the content folder and the application services around it: locale, web
 * addresses, quit signals and the wall clock. The loading test writes real files to a temporary
 * folder and points a Runner at it, then follows a template from disk to a live copy in the scene.
 * Refusals are checked twice, by the returned value and by the logged error. Several tests change
 * process-wide state, so they clear or restore it around their checks.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/base/Application.h"
#include "engine/base/Resources.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"

namespace {
// Owns a small content tree for the lifetime of one test. The process id in its name keeps test
// processes running at the same time apart.
struct TempContent {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qor-res-" + std::to_string(::getpid()));
  TempContent() {
    // Opening an output file does not create its folders, so they must exist before the writes
    // below. Each stream is a temporary that closes at the end of its statement, leaving the file
    // complete on disk.
    std::filesystem::create_directories(dir / "resources" / "Settings");
    std::filesystem::create_directories(dir / "templates" / "HUD");
    std::ofstream(dir / "resources" / "Settings" / "OPTIONS.xml") << "<Options version=\"1\"/>";
    std::ofstream(dir / "templates" / "HUD" / "Bar.json")
        << R"({"objects": [{"name": "Bar", "children": [{"name": "Fill"}]}]})";
  }
  ~TempContent() { std::filesystem::remove_all(dir); }
};
}  // namespace

TEST(Resources, TextAndTemplatesLoadByPathAndAreCached) {
  // Declared before the runner and so destroyed after it, which keeps the files in place while the
  // runner exists.
  TempContent content;
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.contentDir = content.dir;
  engine::testing::Runner runner(cfg);
  // The path leaves out both the resources folder and the .xml extension.
  auto text = engine::Resources::Load<engine::TextAsset>("Settings/OPTIONS");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "<Options version=\"1\"/>");
  // Comparing the pointers, not the text, is what proves that the second load came from the cache.
  EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Settings/OPTIONS"), text);
  EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("Settings/NONE"), nullptr);

  engine::Object* tpl = engine::Resources::LoadTemplate("HUD/Bar");
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(tpl->isAsset());
  EXPECT_EQ(engine::Object::Find("Bar"), nullptr);  // templates are not in the scene
  engine::Object* copy = engine::Object::Instantiate(tpl);
  // The suffix distinguishes the copy from its template, and the scene search below finds it under
  // that name.
  EXPECT_EQ(copy->name, "Bar(Clone)");
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_NE(copy->transform().Find("Fill"), nullptr);
  EXPECT_EQ(engine::Object::Find("Bar(Clone)"), copy);
}

TEST(Resources, PathsOutsideTheContentFolderAreRefused) {
  engine::testing::Runner runner;
  for (const char* bad : {"/etc/passwd", "../secret", "Settings/../../x", ""}) {
    // Cleared for each path so that an earlier refusal can't satisfy the check for this one.
    runner.log().Clear();
    EXPECT_FALSE(engine::Resources::Resolve(bad).has_value()) << bad;
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>(bad), nullptr) << bad;
    EXPECT_TRUE(runner.log().Contains("refused", engine::LogLevel::Error)) << bad;
  }
}

TEST(Application, LanguageFromTheLocale) {
  using L = engine::SystemLanguage;
  // The encoding and the @ suffix are ignored, and so is the region in most rows; for Chinese it
  // selects simplified or traditional. Unknown, empty and C locales fall back to English.
  const std::pair<const char*, L> cases[] = {
      {"it_IT.UTF-8", L::Italian},     {"de_DE", L::German},           {"hu_HU.UTF-8", L::Hungarian},
      {"fr_CA", L::French},            {"es_ES@euro", L::Spanish},     {"cs_CZ", L::Czech},
      {"pt_BR.UTF-8", L::Portuguese},  {"da_DK", L::Danish},           {"ru_RU.KOI8-R", L::Russian},
      {"zh_CN.UTF-8", L::ChineseSimplified}, {"zh_TW", L::ChineseTraditional}, {"ja_JP", L::Japanese},
      {"C", L::English},               {"xx_YY", L::English},          {"", L::English}};
  for (auto& [locale, lang] : cases) EXPECT_EQ(engine::Application::LanguageFromLocale(locale), lang) << locale;
}

TEST(Application, OnlyWebAddressesAreOpened) {
  EXPECT_TRUE(engine::Application::IsOpenableURL("https://example.org/page?a=1"));
  EXPECT_TRUE(engine::Application::IsOpenableURL("HTTP://example.org"));
  // An address must start with http or https, in either letter case, and have something after the
  // slashes. Text before the scheme or a line break inside also rules it out.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "-e https://x", "ftp://x",
                          "https://x\n--flag"})
    EXPECT_FALSE(engine::Application::IsOpenableURL(bad)) << bad;
  engine::LogCapture log;
  engine::Log::SetConsole(false);
  EXPECT_FALSE(engine::Application::OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
}

// Headless runs have no window to turn these signals into a quit event: the frame loop must still
// see them and stop as it does on Quit.
TEST(Application, InterruptAndTerminateAskTheLoopToStop) {
  // Must come before the first raise, since the default action of both signals ends the process.
  engine::Application::InstallQuitSignals();
  for (int sig : {SIGINT, SIGTERM}) {
    // Without this, the flag left by SIGINT would make the SIGTERM pass succeed on its own.
    engine::Application::ClearQuit();
    ASSERT_FALSE(engine::Application::quitRequested());
    // raise returns after the handler has run, so the flag can be read at once without waiting.
    std::raise(sig);
    EXPECT_TRUE(engine::Application::quitRequested()) << sig;
    EXPECT_EQ(engine::Application::quitSignal(), sig);
  }
  engine::Application::ClearQuit();
  EXPECT_EQ(engine::Application::quitSignal(), 0);
  // Default handling is restored so that an interrupt ends the test program again.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

TEST(Application, WallClockCanBeFixedAndDatesCompare) {
  engine::Application::SetClock([] { return engine::DateTime{2026, 12, 24, 10, 0, 0}; });
  EXPECT_EQ(engine::Application::Now().day, 24);
  // The later date has the earlier time of day, so the comparison must look at the day before the
  // hour.
  EXPECT_LT(engine::Application::Now(), (engine::DateTime{2026, 12, 25, 0, 0, 0}));
  // One second past the end of 28 February in a common year must carry through minute, hour, day
  // and month.
  auto d = engine::DateTime::FromUnixSeconds(engine::DateTime{2026, 2, 28, 23, 59, 59}.ToUnixSeconds() + 1);
  EXPECT_EQ(d, (engine::DateTime{2026, 3, 1, 0, 0, 0}));
  engine::Application::SetClock(nullptr);
}
