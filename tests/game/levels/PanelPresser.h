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
  long since = 0;
  std::size_t seen = 0;
  void operator()(engine::testing::Runner& runner) {
    const auto& lines = runner.log().Lines();
    for (; seen < lines.size(); ++seen)
      if (lines[seen].text.find("Level complete: ") != std::string::npos) complete = true;
    if (!complete) return;
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    if (++since % 60 == 0) keys->Next("press Space");
    if (since % 60 == 3) keys->Next("release Space");
  }
};

}  // namespace qortest
