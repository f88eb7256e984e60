#pragma once
#include <string>
#include <vector>

#include "game/cutscenes/CutsceneAction.h"

namespace qor {

/// A cutscene's timeline kept in its own file, content/timelines/<name>.json, so that a long story
/// scene does not crowd the level's plan: one track per actor (named after the actor's object), one
/// clip per action (its kind, start, duration and parameter lists). content/timelines/README.md.
class CutsceneTimelineFile {
 public:
  /// Appends the file's actions to `out`, in file order. A missing or malformed file, or a clip of
  /// no known kind, is logged at error level and adds nothing (the cutscene keeps its other actions).
  /// Returns the number of actions added.
  static int Read(const std::string& name, std::vector<CutsceneAction>& out);
  /// The same from the file's text (`file` names it in the log).
  static int Parse(const std::string& text, const std::string& file, std::vector<CutsceneAction>& out);
};

}  // namespace qor
