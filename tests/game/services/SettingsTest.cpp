/*
 * Runs the settings, level progress, localisation and level order through first runs, reloads and
 * damaged saves. A test may place a document in the preferences with Saved, and must do so before
 * the first instance() call, because that call loads it. Forget then drops the loaded objects, so
 * the next instance() reads the preferences as a new run would. Saved values are laid over the
 * shipped defaults, and many tests read the log as well, since a rejected value has to be reported
 * there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Resources.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/core/Main.h"
#include "game/services/StoryBoard.h"
#include "tests/game/services/ServicesFixture.h"

using qor::GameConfig;
using qor::Options;

// The user is made by a key press, not by start-up: after one step without input there is none,
// and after Space there is one that is ready.
TEST(SaveStore, FirstRunWithEmptyPreferencesMakesOneReadyUser) {
  qortest::Services s;
  engine::Object* root = engine::Object::Create("Main");
  auto* main = root->AddComponent<qor::Main>();
  auto* scripted = s.runner.engine().GetService<engine::ScriptedDevice>();
  ASSERT_NE(scripted, nullptr);
  s.runner.Step();
  EXPECT_EQ(main->currentUser(), nullptr);
  scripted->PressKey(engine::KeyCode::Space);
  s.runner.Step();
  ASSERT_NE(main->currentUser(), nullptr);
  EXPECT_TRUE(main->currentUser()->isReady());
  // Missing saves are logged as information, and the exact counts catch a second load or a second
  // user made in the same step.
  EXPECT_EQ(s.runner.log().Count("NOT FOUND IN Android", engine::LogLevel::Info), 4);
  EXPECT_EQ(s.runner.log().Count("NEW USER", engine::LogLevel::Info), 1);
  // A first run is not an error.
  for (const char* line : {"NOT FOUND IN Android", "NEW USER", "REQUEST LOAD", "LOAD ALL"})
    EXPECT_FALSE(s.runner.log().Contains(line, engine::LogLevel::Error)) << line;
  qor::User* first = main->currentUser();
  // The key is released for a step so that the next PressKey counts as a new press and not as one
  // still held.
  scripted->ReleaseKey(engine::KeyCode::Space);
  s.runner.Step();
  scripted->PressKey(engine::KeyCode::Space);
  s.runner.Step();
  EXPECT_EQ(main->currentUser(), first);  // no second user
}

namespace {
// The device's language for one test, as the locale variables give it.
struct DeviceLocale {
  // An empty optional means the variable was not set, which the destructor must tell apart from a
  // variable set to an empty string.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  // LC_ALL and LC_MESSAGES take precedence over LANG, so they are cleared too; otherwise the
  // machine's own locale could win over the test's. The old value is copied into a string before
  // unsetenv, as the pointer from getenv may not outlive that call.
  explicit DeviceLocale(const char* lang) {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(var);
      saved.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(var);
    }
    setenv("LANG", lang, 1);
  }
  // Puts the environment back even when an ASSERT leaves the test early, so later tests see the
  // machine's own locale.
  ~DeviceLocale() {
    for (const auto& [var, value] : saved)
      if (value)
        setenv(var, value->c_str(), 1);
      else
        unsetenv(var);
  }
};

std::string TextOf(const char* object) {
  engine::Object* o = engine::Object::Find(object);
  auto* mesh = o ? o->GetComponent<engine::TextMeshBase>() : nullptr;
  return mesh ? mesh->text() : std::string("<none>");
}
}  // namespace

// The bootstrap scene is a start screen: a camera, the title and a line that asks for a key, in the
// device's language, and no saved setting is read before that key.
TEST(SaveStore, TheStartScreenAsksForAKeyInTheDevicesLanguageBeforeReadingSettings) {
  // Declared before Services so that the locale is in force when the engine starts, and restored
  // only after the engine is gone.
  DeviceLocale italian("it_IT.UTF-8");
  qortest::Services s;
  ASSERT_TRUE(s.runner.engine().scenes().LoadNow("MAIN"));
  s.runner.Step(2);
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(TextOf("Title"), "QOR");
  EXPECT_EQ(TextOf("PressAnyKey"), "PREMI UN TASTO");
  // exists() asks without creating; calling instance() here would load the options and spoil the
  // check that nothing was read before the key.
  EXPECT_FALSE(Options::exists());
  EXPECT_FALSE(s.runner.log().Contains("NOT FOUND IN Android"));
  EXPECT_FALSE(s.runner.log().Contains("ADD LocalizationFontsManager in scene!"));
  ASSERT_NE(qor::Main::instance(), nullptr);
  EXPECT_EQ(qor::Main::instance()->currentUser(), nullptr);
  // The button icons show the touch controls' look.
  auto icons = engine::Resources::Load<engine::Material>("materials/InputIcons");
  ASSERT_NE(icons, nullptr);
  auto mobile = engine::Resources::Load<engine::Texture>("sprites/inputicons_mobile");
  ASSERT_NE(mobile, nullptr);
  // The pointers are compared, so this passes only if the material uses the very texture object
  // that Resources hands out for that path.
  EXPECT_EQ(icons->mainTexture(), mobile);

  auto* scripted = s.runner.engine().GetService<engine::ScriptedDevice>();
  scripted->PressKey(engine::KeyCode::Space);
  s.runner.Step();
  scripted->ReleaseKey(engine::KeyCode::Space);
  s.runner.Step();
  EXPECT_NE(qor::Main::instance()->currentUser(), nullptr);
  // The start screen found Italian without any options; the options made after the key press must
  // reach the same language from it_IT, or the text would change language between the two.
  EXPECT_EQ(qor::Localization::instance().currentLangID(), "ita") << "the first run picks the same language";
}

// Covers the whole cycle: defaults are written on the first run, two values are changed and saved,
// and a reload must return them with fromSave set.
TEST(Options, FirstRunIsTheDefaultAndASaveRoundTrips) {
  qortest::Services s;
  Options& o = Options::instance();
  EXPECT_TRUE(s.runner.log().Contains("FIRST RUN!", engine::LogLevel::Info));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("OPTIONS"));  // the first run stores the defaults
  EXPECT_EQ(o.difficultyLevel.valueInt, 1);
  o.difficultyLevel.valueInt = 2;
  // The shipped volume is 80, so taking off 30 leaves the 50 expected after the reload.
  o.musicVolume.Add(-30);
  o.Save();
  qortest::Services::Forget();
  Options& again = Options::instance();
  EXPECT_TRUE(again.fromSave);
  EXPECT_EQ(again.difficultyLevel.enumValue(), qor::OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::HARD);
  EXPECT_FLOAT_EQ(again.musicVolume.valueFloat, 50);
  EXPECT_EQ(again.difficultyLevel.valueString(), "OPTIONS_HARD");
}

// Choices and volumes treat their limits differently: a choice steps from the last index back to
// the first, while a volume stops at its minimum or maximum.
TEST(Options, StepsWrapAndVolumesClamp) {
  qortest::Services s;
  Options& o = Options::instance();
  int changes = 0;
  o.difficultyLevel.OnValueChange.Subscribe([&](qor::OptionsEnum&) { ++changes; });
  // Writing valueInt directly raises no event; only Next does, which is why the count below is 1
  // and not 2.
  o.difficultyLevel.valueInt = 2;
  o.difficultyLevel.Next();
  EXPECT_EQ(o.difficultyLevel.valueInt, 0);
  EXPECT_EQ(changes, 1);
  o.sfxVolume.valueFloat = 95;
  // 95 + 15 would be 110 and is held at 100; taking 200 from that would give -100 and is held at
  // 0.
  o.sfxVolume.Add(15);
  EXPECT_FLOAT_EQ(o.sfxVolume.valueFloat, 100);
  o.sfxVolume.Add(-200);
  EXPECT_FLOAT_EQ(o.sfxVolume.valueFloat, 0);
}

// Index 13 does not fit the language list, and 9 does not fit the three difficulty levels. Each
// falls back to its own shipped index, 0 and 1, rather than to the nearest valid one.
TEST(Options, OutOfRangeSavedIndexTakesTheDefault) {
  qortest::Services s;
  qortest::Services::Saved("OPTIONS", R"(<?xml version="1.0"?><Options version="1">
    <Language values="A,B">13</Language><DifficultyLevel values="E,M,H">9</DifficultyLevel></Options>)");
  Options& o = Options::instance();
  EXPECT_EQ(o.language.valueInt, 0);
  EXPECT_EQ(o.difficultyLevel.valueInt, 1);  // the shipped default's index
  EXPECT_EQ(qor::Localization::instance().currentLangID(), "eng");
}

TEST(Options, ABadFieldCostsOnlyThatField) {
  qortest::Services s;
  // Three values cannot be read: "on" where an index belongs, "wide" as a number and "loud" as a
  // volume. The fields around them are valid, which shows that reading goes on past a bad one.
  const std::string saved = R"(<?xml version="1.0"?><Options version="1">
    <DifficultyLevel values="OPTIONS_EASY,OPTIONS_MEDIUM,OPTIONS_HARD">2</DifficultyLevel>
    <WhiteFlash values="OPTIONS_OFF,OPTIONS_ON">on</WhiteFlash>
    <HitStop values="OPTIONS_OFF,OPTIONS_ON">0</HitStop>
    <Resolution width="wide" height="720" />
    <MusicVolume min="0" max="100">loud</MusicVolume>
    <SfxVolume min="0" max="100">40</SfxVolume></Options>)";
  qortest::Services::Saved("OPTIONS", saved);
  Options& o = Options::instance();
  EXPECT_TRUE(o.fromSave);
  EXPECT_FALSE(s.runner.log().Contains("FIRST RUN!")) << "the player's language choice stands";
  // The good fields are the player's...
  EXPECT_EQ(o.difficultyLevel.valueInt, 2);
  EXPECT_EQ(o.hitStop.valueInt, 0);
  EXPECT_FLOAT_EQ(o.sfxVolume.valueFloat, 40);
  // ...each bad one is the shipped default's, and says so.
  EXPECT_EQ(o.whiteFlash.valueInt, 1);
  EXPECT_FLOAT_EQ(o.musicVolume.valueFloat, 80);
  // Width and height are read separately, so the bad width is reported under its own path and the
  // height still counts.
  EXPECT_EQ(o.resolution.height, 720);
  EXPECT_EQ(s.runner.log().Count("the default value is kept", engine::LogLevel::Error), 3);
  for (const char* path : {"Options/WhiteFlash", "Options/Resolution/width", "Options/MusicVolume"})
    EXPECT_TRUE(s.runner.log().Contains(path, engine::LogLevel::Error)) << path;
  // The backup holds the document exactly as it was saved, bad values included, so a later save
  // with defaults in their place does not lose the player's text.
  EXPECT_EQ(engine::PlayerPrefs::GetString("OPTIONS_BACKUP"), saved) << "the text as saved stays aside";
}

// The shipped lists and ranges decide what is valid, and the saved ones grant nothing. Difficulty
// index 3 exists only in the saved list of four, so the shipped 1 is used. Vibration index 0 would
// be ON in the saved list but means OFF in the shipped one. Volume 900 fits the saved maximum of
// 1000 but not the shipped 100, so it becomes the default 80, not 100.
TEST(Options, SavedChoicesNeverWidenTheShippedOnes) {
  qortest::Services s;
  qortest::Services::Saved("OPTIONS", R"(<?xml version="1.0"?><Options version="1">
    <DifficultyLevel values="OPTIONS_EASY,OPTIONS_MEDIUM,OPTIONS_HARD,OPTIONS_GOD">3</DifficultyLevel>
    <Vibration values="OPTIONS_ON">0</Vibration>
    <MusicVolume min="-50" max="1000">900</MusicVolume>
    <SfxVolume min="0" max="1000">70</SfxVolume></Options>)");
  Options& o = Options::instance();
  EXPECT_EQ(o.difficultyLevel.values().size(), 3u);
  EXPECT_EQ(o.difficultyLevel.valueInt, 1) << "a choice only the saved list had is not taken";
  EXPECT_EQ(o.vibration.valueString(), "OPTIONS_OFF") << "a narrower saved list does not rename choices";
  EXPECT_FLOAT_EQ(o.musicVolume.max, 100);
  EXPECT_FLOAT_EQ(o.musicVolume.min, 0);
  EXPECT_FLOAT_EQ(o.musicVolume.valueFloat, 80);
  EXPECT_FLOAT_EQ(o.sfxVolume.valueFloat, 70) << "a value inside the shipped range stays";
  // 70 + 500 stops at the shipped maximum of 100; had the saved range been taken over, it would
  // have reached 570.
  o.sfxVolume.Add(500);
  EXPECT_FLOAT_EQ(o.sfxVolume.valueFloat, 100);
  EXPECT_TRUE(s.runner.log().Contains("Saved option 'DifficultyLevel' lists the choices", engine::LogLevel::Error));
  EXPECT_TRUE(s.runner.log().Contains("Saved option 'MusicVolume' is 900", engine::LogLevel::Error));
}

TEST(Settings, CorruptSavedDocumentFallsBackAndIsKeptAside) {
  qortest::Services s;
  // The text breaks off inside a tag, so no field can be rescued: the defaults serve as a whole,
  // and the broken text is kept under the backup key.
  qortest::Services::Saved("OPTIONS", "<Options version=\"1\"><Language values=");
  Options& o = Options::instance();
  EXPECT_EQ(o.difficultyLevel.valueInt, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("OPTIONS_BACKUP"), "<Options version=\"1\"><Language values=");
  EXPECT_TRUE(s.runner.log().Contains("OPTIONS_BACKUP", engine::LogLevel::Error));
}

TEST(GameConfig, UnlockPersists) {
  qortest::Services s;
  GameConfig& c = GameConfig::instance();
  GameConfig::Level* next = c.GetNextLevel("LVL_TUTORIAL");
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->unlocked);
  // UnlockLevel writes the progress by itself: no Save call stands between it and Forget, yet the
  // reloaded object has the level unlocked.
  c.UnlockLevel(next);
  qortest::Services::Forget();
  // The level is looked up again by its ID because the earlier pointer belongs to the object that
  // Forget dropped.
  GameConfig& again = GameConfig::instance();
  EXPECT_TRUE(again.GetLevelByID("LVL_HARBOR")->unlocked);
  EXPECT_FALSE(again.GetLevelByID("LVL_HARBOR")->wonInHardMode);
  // A null level is reported and ignored, so a caller may pass on the result of a failed lookup.
  again.UnlockLevel(nullptr);
  EXPECT_TRUE(s.runner.log().Contains("can't unlock null level", engine::LogLevel::Error));
}

TEST(GameConfig, ABadLevelMarkKeepsTheRestOfTheProgress) {
  qortest::Services s;
  // Only the third level has an unreadable mark, "maybe". It stays locked as shipped, while the
  // marks before it and FirstPlay after it are still taken over.
  qortest::Services::Saved("GAMECONFIG", R"(<?xml version="1.0"?><GameConfig version="1">
    <Level ID="LVL_TUTORIAL" sceneName="LVL_TUTORIAL" unlocked="true" nextLevelID="LVL_HARBOR"/>
    <Level ID="LVL_HARBOR" sceneName="LVL_HARBOR" unlocked="true" nextLevelID="LVL_ISLE" wonInHardMode="true"/>
    <Level ID="LVL_ISLE" sceneName="LVL_ISLE" unlocked="maybe" nextLevelID="LVL_ISLEBOSS"/>
    <FirstPlay>false</FirstPlay></GameConfig>)");
  GameConfig& c = GameConfig::instance();
  ASSERT_NE(c.GetLevelByID("LVL_HARBOR"), nullptr);
  EXPECT_TRUE(c.GetLevelByID("LVL_HARBOR")->unlocked);
  EXPECT_TRUE(c.GetLevelByID("LVL_HARBOR")->wonInHardMode);
  EXPECT_FALSE(c.GetLevelByID("LVL_ISLE")->unlocked);
  EXPECT_FALSE(c.firstPlay);
  // The path counts levels from zero, so Level[2] is LVL_ISLE; a count of 1 means the bad mark is
  // reported once and the good ones are not.
  EXPECT_EQ(s.runner.log().Count("GameConfig/Level[2]/unlocked", engine::LogLevel::Error), 1);
}

TEST(GameConfig, FlagsAreMadeOnceAndSaved) {
  qortest::Services s;
  GameConfig& c = GameConfig::instance();
  // Asking for an unknown flag creates it with an empty value and stores it at once, so even this
  // lookup changes the saved document.
  GameConfig::Flag& f = c.GetFlagByID("NO_HITS_LVL_LAB");
  EXPECT_TRUE(f.val.empty());
  EXPECT_NE(engine::PlayerPrefs::GetString("GAMECONFIG").find("NO_HITS_LVL_LAB"), std::string::npos);
  c.SetFlag("NO_HITS_LVL_LAB", "true");
  // Equal addresses show that a repeated lookup returns the existing flag and adds no second one
  // under the same ID.
  EXPECT_EQ(&c.GetFlagByID("NO_HITS_LVL_LAB"), &c.GetFlagByID("NO_HITS_LVL_LAB"));
  EXPECT_EQ(c.GetFlagByID("NO_HITS_LVL_LAB").val, "true");
}

TEST(GameConfig, MigrationCarriesProgressAndAShippedListIsNeverReplaced) {
  qortest::Services s;
  // An older document that also names another scene for a level: only its marks count.
  qortest::Services::Saved("GAMECONFIG", R"(<?xml version="1.0"?><GameConfig version="0">
    <Level ID="LVL_HARBOR" sceneName="../../evil" unlocked="true" nextLevelID="LVL_ENDING" wonInHardMode="true"/>
    <Level ID="LVL_GONE" sceneName="LVL_GONE" unlocked="true"/>
    <FirstPlay>false</FirstPlay>
    <Flag ID="DUEL_WITH_NO_MISS_LVL_WESTERN">true</Flag></GameConfig>)");
  GameConfig& c = GameConfig::instance();
  // Loading raises the version from 0 to 1. The unlocked and hard-mode marks, FirstPlay and the
  // flag are carried over, while scene names and level order come from the shipped list, and a
  // level missing from that list is dropped.
  EXPECT_EQ(c.version, 1);
  GameConfig::Level* h = c.GetLevelByID("LVL_HARBOR");
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->unlocked);
  EXPECT_TRUE(h->wonInHardMode);
  EXPECT_EQ(h->sceneName, "LVL_HARBOR");
  EXPECT_EQ(h->nextLevelID, "LVL_ISLE");
  EXPECT_EQ(c.GetLevelByID("LVL_GONE"), nullptr);
  EXPECT_FALSE(c.firstPlay);
  EXPECT_EQ(c.GetFlagByID("DUEL_WITH_NO_MISS_LVL_WESTERN").val, "true");
}

TEST(StoryBoard, ALevelWhoseSceneIsNotShippedGoesBackToTheMenu) {
  qortest::Services s;
  // No level scene exists yet: progression ends in the menu, nothing is unlocked for it.
  EXPECT_EQ(qor::StoryBoard::GetNextLevelName(true), "MENU");
}

TEST(Localization, SentencesLineBreaksAndLanguageSwitching) {
  qortest::Services s;
  qor::Localization& l = qor::Localization::instance();
  EXPECT_EQ(l.currentLangID(), "eng");
  // An unknown ID comes back as its own text, so a missing sentence shows up on screen as its ID
  // and not as a blank.
  EXPECT_EQ(qor::Localization::GetSentence("NO_SUCH_ID"), "NO_SUCH_ID");
  // When an ID appears twice the later sentence wins, and "#n" stands for a line break, so "A#nB"
  // reads as two lines.
  auto dict = qor::Localization::LoadFromString(
      R"(<LocalizationDictionary><Sentence ID="A">one</Sentence><Sentence ID="A">A#nB</Sentence></LocalizationDictionary>)");
  ASSERT_TRUE(dict);
  dict->Initialize();
  EXPECT_EQ(dict->GetSentence("A"), "A\nB");
  int changed = 0;
  l.OnLanguageChanged.Subscribe([&] { ++changed; });
  qor::Localization::SetLanguage("eng", false);
  // Choosing the language already in use still raises the event, so subscribers must cope with a
  // change that changes nothing.
  EXPECT_EQ(changed, 1);
  EXPECT_THROW(qor::Localization::SetLanguage("xxx", false), std::runtime_error);
  EXPECT_TRUE(s.runner.log().Contains("Localization file for 'xxx', not found in Resources!", engine::LogLevel::Error));
  // The failed switch leaves the old language in place, so a caller that catches the exception can
  // carry on with it.
  EXPECT_EQ(l.currentLangID(), "eng");
}

TEST(StoryBoard, WinningOnHardMarksTheWonLevelAndUnlocksTheNext) {
  // A content folder with the shipped settings and two level scenes.
  const auto dir = std::filesystem::temp_directory_path() / ("qor-story-" + std::to_string(::getpid()));
  // Clears what an aborted run with the same process number may have left, so that only the two
  // scenes written below exist.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::copy(std::filesystem::path(QOR_SOURCE_DIR) / "content" / "resources", dir / "resources",
                        std::filesystem::copy_options::recursive);
  for (const char* name : {"LVL_TUTORIAL", "LVL_HARBOR"})
    std::ofstream(dir / "scenes" / (std::string(name) + ".json")) << R"({"objects": []})";
  {
    // The inner scope ends the engine before the content folder it reads from is removed.
    auto cfg = qortest::GameConfig();
    cfg.contentDir = dir;
    qortest::Services s(cfg);
    // No level name is passed to GetNextLevelName, so the loaded scene tells which level has been
    // won.
    ASSERT_TRUE(s.runner.engine().scenes().LoadNow("LVL_TUTORIAL"));
    // Index 2 is the hard level, which the won level needs to get its hard-mode mark.
    Options::instance().difficultyLevel.valueInt = 2;
    // With false the call only answers the question, and the next level stays locked. With true it
    // also marks the won level and unlocks the next, without giving that one a hard-mode mark.
    EXPECT_EQ(qor::StoryBoard::GetNextLevelName(false), "LVL_HARBOR");
    EXPECT_FALSE(GameConfig::instance().GetLevelByID("LVL_HARBOR")->unlocked);
    EXPECT_EQ(qor::StoryBoard::GetNextLevelName(true), "LVL_HARBOR");
    EXPECT_TRUE(GameConfig::instance().GetLevelByID("LVL_TUTORIAL")->wonInHardMode);
    EXPECT_TRUE(GameConfig::instance().GetLevelByID("LVL_HARBOR")->unlocked);
    EXPECT_FALSE(GameConfig::instance().GetLevelByID("LVL_HARBOR")->wonInHardMode);
  }
  std::filesystem::remove_all(dir);
}
