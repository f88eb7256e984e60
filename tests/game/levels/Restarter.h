#pragma once
// A player who, after a loss, presses Restart on the game-over menu until the level is loaded again.
#include <string>

#include "engine/input/ScriptedDevice.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelManager.h"
#include "tests/game/levels/LevelStory.h"

namespace qortest {

/// Follows the log of a lost run: counts the loads of `scene`, and from game over presses Restart
/// (Space) each second until the menu takes it and the level is loaded again. With no scene it
/// presses on for the rest of the run. `line`, when given, sees every new log line.
struct Restarter {
  std::string scene;
  int loads = 0;
  long sinceGameOver = -1;
  std::size_t seen = 0;
  /// Returns whether Restart is being pressed this frame (game over, the level not loaded again yet).
  template <typename Line>
  bool operator()(engine::testing::Runner& runner, Line&& line) {
    const auto& lines = runner.log().Lines();
    for (; seen < lines.size(); ++seen) {
      const std::string& text = lines[seen].text;
      if (!scene.empty() && text.find(story::SceneLoaded(scene)) != std::string::npos) ++loads;
      if (text.find(story::GameOver()) != std::string::npos && sinceGameOver < 0) sinceGameOver = 0;
      line(text);
    }
    if (sinceGameOver < 0 || loads >= 2) return false;
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    if (++sinceGameOver % 60 == 0) keys->Next("press Space");
    if (sinceGameOver % 60 == 3) keys->Next("release Space");
    return true;
  }
  bool operator()(engine::testing::Runner& runner) { return (*this)(runner, [](const std::string&) {}); }
  /// The walk right of a hero placed short of the checkpoint's trigger on the restart: D held from
  /// the 6th frame after the restart (`sinceRestart`, counted from 0) to the `until`th.
  static void WalkRight(engine::testing::Runner& runner, long sinceRestart, long until = 66) {
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    if (sinceRestart == 6) keys->Next("press D");
    if (sinceRestart == until) keys->Next("release D");
  }
  /// Whether the level has been loaded again after the loss.
  [[nodiscard]] bool Restarted() const { return loads >= 2; }
};

/// The loss the levels' restart tests play, called each frame: the Restarter's presses; the
/// player's hero (Valix) downed, once, in the first frame `downNow()` holds; after the restart, his x
/// five frames in and, with `walkRight`, a walk right (Restarter::WalkRight) into the checkpoint's
/// trigger. `line`, when given, sees every new log line.
struct CheckpointLoss {
  Restarter restart;
  bool walkRight = true;
  bool downed = false;
  long sinceRestart = -1;
  float restartedAt = 0.0f;

  template <typename DownNow, typename Line>
  void operator()(engine::testing::Runner& runner, DownNow&& downNow, Line&& line) {
    restart(runner, line);
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (!hub || !hub->valix || !hub->valix->stats()) return;
    if (restart.Restarted()) {
      if (++sinceRestart == 5) restartedAt = hub->valix->GetPosition().x;
      if (walkRight) Restarter::WalkRight(runner, sinceRestart);
    }
    if (downed || !downNow()) return;
    hub->valix->stats()->health = 0.0f;  // the blows, all at once
    downed = true;
  }
  template <typename DownNow>
  void operator()(engine::testing::Runner& runner, DownNow&& downNow) {
    (*this)(runner, downNow, [](const std::string&) {});
  }
};

}  // namespace qortest
