#pragma once
// The story a level's log tells, asserted in order: each cutscene started and ended, each lesson,
// minigame and wave won, level complete and the next level asked for. A story is a list of texts
// that must appear in the log in that order (each in a later line than the one before).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/levels/LevelPlay.h"

namespace qortest::story {

// The lines the game logs at each step of a level (the texts are the game's own).
inline std::string CutsceneStarted(const std::string& node) { return "Activate cutscene " + node; }
inline std::string CutsceneEnded() { return "<- CUTSCENE END"; }
/// A level-logic node leaving by one of its exits ("EG_FIRST: GoOnKillAll->TR_AFTER_FIGHT").
inline std::string NodeExit(const std::string& node, const std::string& exit) { return node + ": " + exit + "->"; }
inline std::string WaveBeaten(const std::string& group) { return NodeExit(group, "GoOnKillAll"); }
inline std::string Won(const std::string& minigame) { return NodeExit(minigame, "GoOnSuccess"); }
inline std::string LessonWon(const std::string& lesson) { return lesson + ": lesson won"; }
inline std::string LevelComplete(const std::string& scene) { return "Level complete: " + scene; }
inline std::string NextLevelAsked() { return "---->NEXT LEVEL"; }
inline std::string SceneLoaded(const std::string& scene) { return "Scene '" + scene + "' loaded"; }
inline std::string GameOver() { return "Game state: GAMEOVER"; }

/// Whether `story` is told in order by `run`'s log; on failure, what was missing after which step.
inline ::testing::AssertionResult Told(const LevelRun& run, const std::vector<std::string>& story) {
  std::size_t line = 0;
  for (std::size_t step = 0; step < story.size(); ++step) {
    while (line < run.lines.size() && run.lines[line].text.find(story[step]) == std::string::npos) ++line;
    if (line == run.lines.size())
      return ::testing::AssertionFailure() << "the log does not go on with \"" << story[step] << "\""
                                           << (step ? " after \"" + story[step - 1] + "\"" : std::string()) << " ("
                                           << run.frames << " frames, " << run.lines.size() << " lines)";
    ++line;
  }
  return ::testing::AssertionSuccess();
}

/// The texts of the run's error lines: a clean run has none.
inline std::vector<std::string> ErrorLines(const LevelRun& run) {
  std::vector<std::string> out;
  for (const auto& l : run.lines)
    if (l.level >= engine::LogLevel::Error) out.push_back(l.text);
  return out;
}

/// Error lines of the run, for a message.
inline std::string Errors(const LevelRun& run) {
  std::string out;
  for (const std::string& text : ErrorLines(run)) out += text + "\n";
  return out;
}

}  // namespace qortest::story
