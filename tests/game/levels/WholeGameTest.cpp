// The whole game from the main menu, headless on the null renderer: New Game in the menu, then, each
// time a level's scene loads, the scripted keyboard switches to that level's own play-through script
// (tests/data/<level>_level.script, one human with the computer on the other hero) and the level's
// completion is logged. The run follows Settings/GAMECONFIG and stops at the first level that is not
// in this build yet, saying which; once every level ships it runs on through the ending and the
// credits to the menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/SceneManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/PlayerManager.h"
#include "game/services/GameConfig.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

// Each level's play-through script; the paddock and the ending need only presses, the race its
// recorded drive.
const std::map<std::string, std::string> kScripts = {
    {"LVL_TUTORIAL", "tutorial_level.script"},   {"LVL_HARBOR", "harbour_level.script"},
    {"LVL_ISLE", "isle_level.script"},           {"LVL_ISLEBOSS", "isleboss_level.script"},
    {"LVL_LAB", "lab_level.script"},             {"LVL_LUNAPARK", "lunapark_level.script"},
    {"LVL_MIAMI", "miami_level.script"},         {"LVL_HIGHWAY", "highway_level.script"},
    {"LVL_PLANE", "plane_level.script"},         {"LVL_PLANECHASE", "planechase_level.script"},
    {"LVL_SET", "set_level.script"},             {"LVL_SUPERMARKET", "supermarket_level.script"},
    {"LVL_WESTERN", "western_level.script"},     {"LVL_TRAINCHASE", "trainchase_level.script"},
    {"LVL_TRAINBOSS", "trainboss_level.script"}, {"LVL_AIRPORT", "airport_level.script"},
    {"LVL_PADDOCK", "paddock_level.script"},     {"LVL_DUNEBUGGY", "race_play.script"},
    {"LVL_ENDING", "ending_level.script"}};

constexpr unsigned kSeed = 3;  // LevelPlay's

struct Command {
  long frame;
  std::string text;
};

// A script's commands, their frames counted from the frame its scene loaded in.
std::deque<Command> Commands(const std::string& file, long loadedAt) {
  std::deque<Command> out;
  std::ifstream in(std::filesystem::path(QOR_SOURCE_DIR) / "tests" / "data" / file);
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

TEST(WholeGame, FromNewGameThroughEveryShippedLevel) {
  engine::EngineConfig config = GameConfig();
  config.seed = kSeed;
  Services services(std::move(config));
  engine::testing::Runner& runner = services.runner;
  qor::PlayerManager::ResetSlots();
  qor::LevelLogic::currentCheckpoint = "TR_START";
  auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
  ASSERT_TRUE(keys->LoadScriptFile(std::filesystem::path(QOR_SOURCE_DIR) / "tests" / "data" / "menu_to_level.script"));
  ASSERT_TRUE(runner.engine().scenes().LoadNow("MAIN"));

  // The chain the run can play: the levels in order up to the first without a scene or a script.
  std::vector<std::string> chain;
  std::string stopsAt;
  for (const auto& level : qor::GameConfig::instance().levels) {
    const auto script = kScripts.find(level.ID);
    if (!SceneShipped(level.sceneName) || script == kScripts.end() ||
        !std::filesystem::exists(std::filesystem::path(QOR_SOURCE_DIR) / "tests" / "data" / script->second)) {
      stopsAt = level.ID;
      break;
    }
    chain.push_back(level.ID);
  }
  ASSERT_FALSE(chain.empty());

  std::deque<Command> pending;
  std::string current;
  std::vector<std::string> completed;
  long levelStart = 0;
  std::size_t seen = 0;
  bool stop = false, credits = false;
  const long maxFrames = 60000;
  long frame = 0;
  for (; frame < maxFrames && !stop; ++frame) {
    runner.Step();
    while (!pending.empty() && pending.front().frame <= frame + 1) {
      keys->Next(pending.front().text);
      pending.pop_front();
    }
    const auto& lines = runner.log().Lines();
    for (; seen < lines.size(); ++seen) {
      const std::string& text = lines[seen].text;
      if (text.rfind("Level complete: ", 0) == 0) {
        completed.push_back(current);
        std::printf("whole game: %s complete after %ld frames of play (frame %ld of the run)\n", current.c_str(),
                    frame - levelStart, frame);
        engine::Log::Info("Whole game: " + current + " complete");
        if (chain.size() == completed.size()) stop = !stopsAt.empty();  // the next one is not in this build
      }
      if (text.rfind("Scene '", 0) != 0) continue;
      const std::string scene = text.substr(7, text.find('\'', 7) - 7);
      if (scene == "CREDITS") credits = true;
      if (scene == "MENU" && credits) stop = true;
      const auto script = kScripts.find(scene);
      if (script == kScripts.end()) continue;
      current = scene;
      levelStart = frame;
      // Each level's script was recorded from a fresh start with the play-through tests' seed.
      engine::Random::InitState(kSeed);
      pending = Commands(script->second, frame);
      if (scene == "LVL_ENDING") credits = false;
    }
  }
  LevelRun run;
  run.lines = runner.log().Lines();
  run.frames = frame;
  qor::PlayerManager::ResetSlots();
  qor::LevelLogic::currentCheckpoint = "TR_START";

  ASSERT_EQ(completed.size(), chain.size()) << "levels completed: " << completed.size() << " of the " << chain.size()
                                            << " that ship; the last begun: " << current << "\n"
                                            << story::Errors(run);
  for (std::size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(completed[i], chain[i]) << "level " << i;
  if (!stopsAt.empty()) {
    std::printf("whole game: %zu levels played in %ld frames; the run stops before %s, which is not in this build yet\n",
                completed.size(), frame, stopsAt.c_str());
  } else {
    EXPECT_TRUE(story::Told(run, {story::SceneLoaded("LVL_ENDING"), story::SceneLoaded("CREDITS"), story::SceneLoaded("MENU")}));
    std::printf("whole game: every level played, the credits and the menu in %ld frames (%.1f s)\n", frame, frame / 60.0);
  }
}

}  // namespace
