#pragma once
#include <string>

namespace qor {

/// The screen between the main menu and a level. So far only what the main menu hands it: the
/// scene to load once both player slots are bound.
class CharacterSelector {
 public:
  /// The scene to load after the selection; written by the main menu's fade.
  static inline std::string nextLevelName;
};

}  // namespace qor
