/*
 * Checks what the preferences store leaves on disk after normal, interrupted, overlapping and
 * corrupt-file cases. The fixture points the persistent data path at a fresh temporary folder and
 * reloads, so the shared PlayerPrefs starts without a file. Tests set values, Save, Reload and
 * read back, since Reload replaces the values in memory with those in the file. A hook called
 * between writing the temporary file and renaming it lets a test act in the middle of a save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TestData.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// Binary mode writes the bytes unchanged, and the stream closes on return, so the text is on file
// before the caller reloads. Existing contents are replaced, but a missing folder is not created.
void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

class Prefs : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/qor-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    previous = engine::Application::persistentDataPath();
    // The "nested" folder is deliberately not created here, which leaves that to the first Save.
    // Reload must follow the path change so that values from the former location are dropped.
    engine::Application::SetPersistentDataPath(dir / "nested");
    PlayerPrefs::Reload();
  }
  void TearDown() override {
    // The hook goes first, because its lambda refers to locals of a test body that has already
    // ended.
    engine::PrefsStore::SetBeforeRenameHookForTests(nullptr);
    PlayerPrefs::Reload();
    engine::Application::SetPersistentDataPath(previous);
    fs::remove_all(dir);
  }
  [[nodiscard]] fs::path File() const { return dir / "nested" / PlayerPrefs::kFileName; }
  // The directory iterator throws if the folder is missing, so call this only after a Save or
  // after creating the folder. The same holds for Temporaries.
  [[nodiscard]] std::vector<fs::path> Backups() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir / "nested"))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    return out;
  }

  [[nodiscard]] int Temporaries() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir / "nested"))
      if (e.path().filename().string().find(".tmp") != std::string::npos) ++n;
    return n;
  }

  fs::path dir;
  fs::path previous;
  engine::LogCapture log;
};

TEST_F(Prefs, StringsSurviveASaveAndReload) {
  // Mixes quotes, line breaks, an ampersand, a tab and a non-ASCII letter, which must all come
  // back byte for byte.
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Options version=\"2\">\n  <name>\"Gorm\" & 'Valix'\tè</name>\n</Options>";
  EXPECT_FALSE(PlayerPrefs::HasKey("OPTIONS"));
  EXPECT_EQ(PlayerPrefs::GetString("OPTIONS", "fallback"), "fallback");
  PlayerPrefs::SetString("OPTIONS", xml);
  PlayerPrefs::SetString("EMPTY", "");
  PlayerPrefs::SetString("GONE", "x");
  EXPECT_TRUE(PlayerPrefs::DeleteKey("GONE"));
  // The first call removed the key, so the second finds nothing and reports false.
  EXPECT_FALSE(PlayerPrefs::DeleteKey("GONE"));
  ASSERT_TRUE(PlayerPrefs::Save());  // creates the missing folder

  PlayerPrefs::Reload();
  EXPECT_TRUE(PlayerPrefs::HasKey("OPTIONS"));
  EXPECT_EQ(PlayerPrefs::GetString("OPTIONS"), xml);
  EXPECT_TRUE(PlayerPrefs::HasKey("EMPTY"));
  // A stored empty string counts as a value, so the fallback must not replace it.
  EXPECT_EQ(PlayerPrefs::GetString("EMPTY", "fallback"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("GONE"));
  EXPECT_EQ(Temporaries(), 0);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 0);
}

// Two games of one user saving at the same moment: the save that renames second still succeeds
// (a shared temporary name made it fail with "cannot replace"), and the file is one whole store.
TEST_F(Prefs, TwoSavesOfTheSameFileAtOnceBothSucceed) {
  PlayerPrefs::SetString("OPTIONS", "first");
  bool otherSaved = false;
  bool inOther = false;
  engine::PrefsStore::SetBeforeRenameHookForTests([&] {
    if (inOther) return true;  // the other run's own save goes straight through
    // Must be set before other.Save(), which enters this same hook; otherwise the saves would nest
    // without end.
    inOther = true;
    // A second store on the same path plays the other game. It writes and renames completely while
    // the outer save is waiting to rename.
    engine::PrefsStore other(File());
    other.SetString("OPTIONS", "second");
    otherSaved = other.Save();
    return true;
  });
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(otherSaved);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("OPTIONS"), "first");  // the later rename wins
  EXPECT_EQ(Temporaries(), 0);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 0);
}

TEST_F(Prefs, AnInterruptedSaveLeavesThePreviousFileWhole) {
  PlayerPrefs::SetString("OPTIONS", "<Options version=\"1\"/>");
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string before = qortest::FileText(File());

  PlayerPrefs::SetString("OPTIONS", "<Options version=\"2\"/>");
  PlayerPrefs::SetString("GAMECONFIG", "<GameConfig/>");
  bool reached = false;
  // Returning false makes Save stop before the rename and report failure, leaving its temporary
  // file out of play.
  engine::PrefsStore::SetBeforeRenameHookForTests([&] {
    reached = true;
    return false;  // the process "dies" between the write and the rename
  });
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(reached);
  EXPECT_TRUE(log.Contains("interrupted", engine::LogLevel::Error));
  // Comparing the raw text shows any write into the real file, not just a changed key.
  EXPECT_EQ(qortest::FileText(File()), before);

  PlayerPrefs::Reload();  // next start
  EXPECT_EQ(PlayerPrefs::GetString("OPTIONS"), "<Options version=\"1\"/>");
  // This key existed only in memory and in the unfinished save, so the reload must not find it.
  EXPECT_FALSE(PlayerPrefs::HasKey("GAMECONFIG"));
  EXPECT_TRUE(Backups().empty());  // a stale temporary file is not corruption

  // Left in place, the hook would interrupt the next save too.
  engine::PrefsStore::SetBeforeRenameHookForTests(nullptr);
  PlayerPrefs::SetString("OPTIONS", "<Options version=\"3\"/>");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("OPTIONS"), "<Options version=\"3\"/>");
}

TEST_F(Prefs, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  // A cut-off object, an array at the top level, a number in place of a string, an empty file and
  // raw bytes. The last needs an explicit length because it starts with a zero byte, where a C
  // string would end.
  const std::string corrupt[] = {"{\"OPTIONS\": \"<Opt", "[\"a\", \"b\"]", "{\"OPTIONS\": 5}", "", std::string("\x00\x01\xff", 3)};
  int expectedBackups = 0;
  for (const std::string& text : corrupt) {
    // No save has made the folder before the first round, and WriteFile could not open the file
    // without it.
    fs::create_directories(File().parent_path());
    WriteFile(File(), text);
    log.Clear();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("OPTIONS")) << text;
    EXPECT_TRUE(log.Contains("corrupt", engine::LogLevel::Error)) << text;
    ++expectedBackups;
    const auto backups = Backups();
    // The rounds follow each other quickly, yet the count must go 1, 2, 3, 4, 5, so a backup may
    // never take the name of an earlier one.
    ASSERT_EQ(static_cast<int>(backups.size()), expectedBackups) << text;  // earlier backups survive
    bool found = false;
    // Directory order is unspecified, so the newest backup cannot be picked by position and each
    // one is compared.
    for (const auto& b : backups) found = found || qortest::FileText(b) == text;
    EXPECT_TRUE(found) << "the corrupt bytes are kept: " << text;

    // Setting the corrupt file aside must leave a store that can save again. The next round then
    // overwrites this good file.
    PlayerPrefs::SetString("OPTIONS", "fresh");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("OPTIONS"), "fresh");
  }
}

}  // namespace
