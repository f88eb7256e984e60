#pragma once
#include "engine/base/Event.h"

namespace qor {

/// Developer key chords. So far the one the level-logic dump listens to; the chords themselves come
/// with the developer tools.
class Cheats {
 public:
  /// Raised in the frame in which the log chord fires.
  static engine::Event<>& OnLog() {
    static engine::Event<> e;
    return e;
  }
};

}  // namespace qor
