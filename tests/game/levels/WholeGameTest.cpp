// The whole game from the main menu, headless on the null renderer: New Game in the menu, then, each
// time a level's scene loads, the scripted keyboard switches to that level's own play-through script
// (tests/data/<level>_level.script, one human with the computer on the other hero) and the level's
// completion is logged. The run follows Settings/GAMECONFIG and stops at the first level that is not
// in this build yet, saying which; once every level ships it runs on through the ending and the
// credits to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/SceneManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/PlayerManager.h"
#include "game/services/GameConfig.h"
#include "game/services/Options.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/PlayTrace.h"
#include "tests/game/levels/TrainChasePilot.h"

using namespace qortest;

namespace {

// Each level's play-through script; the paddock and the ending need only presses, the race its
// recorded drive.
const std::map<std::string, std::string> kScripts = {
    {"LVL_TUTORIAL", "tutorial_level.script"},   {"LVL_HARBOR", "harbour_level.script"},
    {"LVL_ISLE", "isle_level.script"},           {"LVL_ISLEBOSS", "isleboss_level.script"},
    {"LVL_LAB", "lab_careful.script"},             {"LVL_LUNAPARK", "lunapark_level_valix.script"},
    {"LVL_MIAMI", "miami_level.script"},         {"LVL_HIGHWAY", "chase_truck.script"},
    {"LVL_PLANE", "plane_level.script"},         {"LVL_PLANECHASE", "planechase_level.script"},
    {"LVL_SET", "set_level.script"},             {"LVL_SUPERMARKET", "supermarket_level.script"},
    {"LVL_WESTERN", "western_level.script"},     {"LVL_TRAINCHASE", "trainchase_level.script"},
    {"LVL_TRAINBOSS", "trainboss_level.script"}, {"LVL_AIRPORT", "airport_level.script"},
    {"LVL_PADDOCK", "paddock_level.script"},     {"LVL_DUNEBUGGY", "race_play.script"},
    {"LVL_ENDING", "ending_level.script"}};

constexpr unsigned kSeed = 3;      // LevelPlay's
constexpr unsigned kRaceSeed = 7;  // the race's

struct Command {
  long frame;
  std::string text;
};

// A script's commands, their frames counted from the frame its scene loaded in (its frame 1 is the
// next one).
std::deque<Command> Commands(const std::string& file, long loadedAt) {
  std::deque<Command> out;
  std::ifstream in(qortest::TestDataPath(file));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kw;
    long frame = 0;
    if (!(words >> kw >> frame) || kw != "frame") continue;
    std::string rest;
    std::getline(words, rest);
    out.push_back({loadedAt + frame, rest.substr(rest.find_first_not_of(' '))});
  }
  return out;
}

bool SceneShipped(const std::string& scene) {
  return std::filesystem::exists(std::filesystem::path(QOR_SOURCE_DIR) / "content" / "scenes" / (scene + ".json"));
}

struct ChainRun {
  std::vector<std::string> chain;      ///< the levels the run can play, in order
  std::string stopsAt;                 ///< the first level not in this build ("" when all ship)
  std::vector<std::string> completed;  ///< the levels completed, in order
  std::string current;                 ///< the last level begun
  std::string upTo;                    ///< the last level of the stretch asked for ("" to the end)
  std::size_t currentFrom = 0;         ///< the first log line of its play
  double wallSeconds = 0;              ///< the run's time on the clock
  LevelRun run;
};

// Plays from `scene` (the bootstrap scene with the menu's script, or a level with its own) through
// the levels of Settings/GAMECONFIG from `firstLevel` on, up to the first that is not in this build
// (or up to `lastLevel`, when one is named).
ChainRun PlayChain(const std::string& scene, const std::string& firstLevel, long maxFrames,
                   const std::string& lastLevel = "") {
  ChainRun out;
  engine::EngineConfig config = GameConfig();
  config.seed = kSeed;
  Services services(std::move(config));
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  struct SlotsBack {  // the slots are process-wide: the next test starts from none, even after a failure
    ~SlotsBack() {
      qor::PlayerManager::ResetSlots();
      qor::LevelLogic::currentCheckpoint = "TR_START";
    }
  } slotsBack;
  qor::LevelLogic::currentCheckpoint = "TR_START";
  const auto started = std::chrono::steady_clock::now();
  auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
  if (scene == "MAIN") {
    EXPECT_TRUE(keys->LoadScriptFile(qortest::TestDataPath("menu_to_level.script")));
  } else {  // as the character selection leaves them: the keyboard on Valix, the computer on Gorm
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
  }
  if (!runner.engine().scenes().LoadNow(scene)) return out;

  bool from = false;
  for (const auto& level : qor::GameConfig::instance().levels) {
    from = from || level.ID == firstLevel;
    if (!from) continue;
    const auto script = kScripts.find(level.ID);
    if (!SceneShipped(level.sceneName) || script == kScripts.end() ||
        !std::filesystem::exists(qortest::TestDataPath(script->second))) {
      out.stopsAt = level.ID;
      break;
    }
    out.chain.push_back(level.ID);
    if (level.ID == lastLevel) break;
  }
  out.upTo = lastLevel;

  // Each level begins as its own play-through test begins it (LevelPlay): the random sequence from
  // the tests' seed and the level logic at its first node, both set just before the level's scene
  // is built, so whatever its objects draw while they are made is what they drew when the script
  // was tuned. A reload of the same scene (the restart after a game over) keeps its checkpoint.
  std::size_t loadingLine = 0;
  engine::Connection loading = engine::SceneManager::onLoading().Subscribe([&](const std::string& name) {
    loadingLine = runner.log().Lines().size();
    if (!kScripts.count(name)) return;
    // The race's own test (tests/game/vehicles/RaceSceneryTest.cpp) drives it on seed 7, with no
    // hero slots joined: the buggies are the race's own.
    const bool race = name == "LVL_DUNEBUGGY";
    engine::Random::InitState(race ? kRaceSeed : kSeed);
    if (name == engine::SceneManager::activeSceneName()) return;
    qor::LevelLogic::currentCheckpoint = "TR_START";
    // The heroes' slots as the play-through joins them: the keyboard on Valix, the computer on Gorm.
    qor::PlayerManager::ResetSlots();
    if (race) return;
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
  });
  struct Unsubscribe {
    engine::Connection& c;
    ~Unsubscribe() { c.Remove(); }
  } unsubscribe{loading};

  std::deque<Command> pending;
  std::set<std::string> held;  // the keys the scripts hold down now
  std::size_t seen = 0;
  if (scene != "MAIN") {  // its script from the first frame, as the level's own play-through runs it
    out.current = scene;
    pending = Commands(kScripts.at(scene), -1);
    seen = runner.log().Lines().size();
    out.currentFrom = seen;
  }
  long levelStart = 0;
  std::string active = engine::SceneManager::activeSceneName();
  bool stop = false, credits = false;
  long frame = 0;
  // The train chase is ridden by its play-through's riders (its script holds only the gallop and the
  // panels): they jump and swerve as each barrel comes, on the ride's EASY, which lasts the chase.
  std::optional<Riders> riders;
  int difficulty = 0;
  long sinceComplete = -1;  // frames since the level's end, while its panels are pressed through
  auto complete = [&] {
    if (riders) qor::Options::instance().difficultyLevel.valueInt = difficulty;
    riders.reset();
    sinceComplete = 0;
    out.completed.push_back(out.current);
    std::printf("whole game: %s complete after %ld frames of play (frame %ld of the run)\n", out.current.c_str(),
                frame - levelStart, frame);
    engine::Log::Info("Whole game: " + out.current + " complete");
    // The next is not in this build, or the stretch asked for is played.
    if (out.chain.size() == out.completed.size() && (!out.stopsAt.empty() || !out.upTo.empty())) stop = true;
  };
  std::FILE* trace = nullptr;
  long traceK = 0;
  for (; frame < maxFrames && !stop; ++frame) {
    runner.Step();
    if (trace) {
      const auto& lines = runner.log().Lines();
      for (std::size_t i = seen; i < lines.size(); ++i) std::fprintf(trace, "L %s\n", lines[i].text.c_str());
      TraceFrame(trace, ++traceK);
    }
    while (!pending.empty() && pending.front().frame <= frame + 1) {
      const std::string& text = pending.front().text;
      if (text.rfind("press ", 0) == 0) held.insert(text.substr(6));
      if (text.rfind("release ", 0) == 0) held.erase(text.substr(8));
      keys->Next(text);
      pending.pop_front();
    }
    if (riders) (*riders)(runner);
    // A script that ends before its level's panels do (recorded up to level complete): Space through
    // them, as the level's own play-through does.
    if (sinceComplete >= 0 && pending.empty()) {
      if (++sinceComplete % 60 == 0) {
        keys->Next("press Space");
        held.insert("Space");
      }
      if (sinceComplete % 60 == 3) {
        keys->Next("release Space");
        held.erase("Space");
      }
    }
    const auto& lines = runner.log().Lines();
    for (; seen < lines.size(); ++seen) {
      const std::string& text = lines[seen].text;
      if (text.rfind("Level complete: ", 0) == 0) complete();
      if (text == "Game state: GAMEOVER") stop = true;  // the script lost its level: no restart is scripted
      // The race and the ending end in their own ways: the race's finish, the ending's credits.
      if (out.current == "LVL_DUNEBUGGY" && text.find("Race: EndLevel") != std::string::npos) complete();
      // The highway's chase ends when the heroes' car leaves the road, straight into the next level.
      if (out.current == "LVL_HIGHWAY" && text.find("Chase: the heroes' car leaves the road") != std::string::npos) complete();
      if (out.current == "LVL_ENDING" && text.find("LVL_ENDING: the credits roll") != std::string::npos) complete();
    }
    // A scene change, whichever way the scene was loaded.
    const std::string loaded = engine::SceneManager::activeSceneName();
    if (loaded == active) continue;
    active = loaded;
    if (loaded == "CREDITS") credits = true;
    if (loaded == "MENU" && credits) stop = true;
    const auto script = kScripts.find(loaded);
    if (script == kScripts.end()) continue;
    out.current = loaded;
    out.currentFrom = seen;
    sinceComplete = -1;
    if (loaded == "LVL_TRAINCHASE") {
      riders.emplace(Riders{1});
      difficulty = qor::Options::instance().difficultyLevel.valueInt;
    }
    if (trace) std::fclose(trace);
    trace = nullptr;
    if (const char* dir = std::getenv("QOR_TRACE_DIR")) {
      trace = std::fopen((std::string(dir) + "/chain_" + loaded + ".txt").c_str(), "w");
      const auto& lines = runner.log().Lines();
      for (std::size_t i = loadingLine; i < lines.size(); ++i) std::fprintf(trace, "L %s\n", lines[i].text.c_str());
      TraceFrame(trace, 0);
      traceK = 0;
    }
    levelStart = frame;
    // Its own script from a keyboard at rest, as its play-through starts: the last level's keys up.
    for (const auto& key : held) keys->Next("release " + key);
    held.clear();
    pending = Commands(script->second, frame);
  }
  if (trace) std::fclose(trace);
  out.run.lines = runner.log().Lines();
  out.run.frames = frame;
  out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return out;
}

// The last `n` log lines of the level where the run stopped, to read where its script went astray.
std::string LastLinesOfTheLevel(const ChainRun& r, std::size_t n = 40) {
  const std::size_t from = std::max(r.currentFrom, r.run.lines.size() > n ? r.run.lines.size() - n : 0);
  std::string out = "the last log lines of " + r.current + ":\n";
  for (std::size_t i = from; i < r.run.lines.size(); ++i) out += "  " + r.run.lines[i].text + "\n";
  return out;
}

void ExpectTheChain(const ChainRun& r) {
  std::printf("whole game: %ld frames (%.1f s of play) in %.1f s on the clock\n", r.run.frames, r.run.frames / 60.0,
              r.wallSeconds);
  ASSERT_FALSE(r.chain.empty());
  ASSERT_EQ(r.completed.size(), r.chain.size()) << "levels completed: " << r.completed.size() << " of the " << r.chain.size()
                                                << " that ship; the last begun: " << r.current << "\n"
                                                << story::Errors(r.run) << LastLinesOfTheLevel(r);
  for (std::size_t i = 0; i < r.chain.size(); ++i) EXPECT_EQ(r.completed[i], r.chain[i]) << "level " << i;
  if (!r.upTo.empty()) {
    std::printf("whole game: %zu levels played in %ld frames, up to %s\n", r.completed.size(), r.run.frames, r.upTo.c_str());
  } else if (!r.stopsAt.empty()) {
    std::printf("whole game: %zu levels played in %ld frames; the run stops before %s, which is not in this build yet\n",
                r.completed.size(), r.run.frames, r.stopsAt.c_str());
  } else {
    EXPECT_TRUE(story::Told(r.run, {story::SceneLoaded("LVL_ENDING"), "LVL_ENDING: the credits roll", story::SceneLoaded("MENU")}));
    std::printf("whole game: the levels, the credits and the menu in %ld frames (%.1f s)\n", r.run.frames, r.run.frames / 60.0);
  }
}

// The whole game, one long run: New Game in the main menu, every level of the list completed in turn
// and leading into the next, the ending, the credits and the menu again. Each level begins as its own
// play-through begins it and plays exactly as it does there, whatever the levels before left behind.
// A long run: the sanitizer builds (ASan some twenty times slower; TSan ran 300 s of it) leave it
// to the normal build (each level's own play-through runs in all).
TEST(WholeGame, FromNewGameThroughEveryLevelToTheCreditsAndTheMenu) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "played in the normal build";
#endif
  const ChainRun r = PlayChain("MAIN", "LVL_TUTORIAL", 90000);
  EXPECT_EQ(r.stopsAt, "") << "every level of the list ships";
  ExpectTheChain(r);
  RecordProperty("frames", static_cast<int>(r.run.frames));
}

}  // namespace

