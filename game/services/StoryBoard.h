#pragma once
#include <string>

namespace qor {

/// Level progression over the persisted level list. So far: the way back to the main menu.
class StoryBoard {
 public:
  /// The main menu scene's name.
  static inline const std::string MENU_SCENE = "MENU";
  /// Leaves the level for the main menu.
  static void BackToMainMenu();
};

}  // namespace qor
