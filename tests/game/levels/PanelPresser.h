#pragma once
// A player who, once the level is complete, presses Space once a second through the level-complete
// panels to the next level; for play-throughs whose end comes at a frame no script can know.
#include <string>

#include "engine/input/ScriptedDevice.h"
#include "tests/game/levels/LevelPlay.h"

namespace qortest {

/// Presses Space once a second from level complete on, through the panels to the next level.
struct PanelPresser {
  bool complete = false;
  long since = 0, frame = 0;  ///< frame: the frames played, one a call
  std::size_t seen = 0;
  /// The frame of each second, counted from level complete, in which Space goes down (up 3 frames later).
  long at = 0;
  /// When set, every press and release is added to it as an input-script line, for a demo to replay.
  std::string* record = nullptr;
  void operator()(engine::testing::Runner& runner) {
    ++frame;
    const auto& lines = runner.log().Lines();
    for (; seen < lines.size(); ++seen)
      if (lines[seen].text.find("Level complete: ") != std::string::npos) complete = true;
    if (!complete) return;
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    const long beat = ++since % 60;
    const char* change = beat == at ? "press Space" : beat == (at + 3) % 60 ? "release Space" : nullptr;
    if (!change) return;
    keys->Next(change);
    if (record) *record += ScriptLine(frame + 1, change);
  }
};

}  // namespace qortest
