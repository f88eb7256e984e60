#pragma once
#include <string>

namespace qor {

/// The level progression over the persisted level list.
class StoryBoard {
 public:
  static inline const std::string MENU_SCENE = "MENU";
  static inline std::string lastSceneName = "MENU";

  [[nodiscard]] static std::string GetCurrentSceneName();
  /// Id of the level whose scene is the active one; "" when none.
  [[nodiscard]] static std::string GetCurrentLevelID();
  /// The scene of the level after the active one (unlocking it when asked), or the menu when there is
  /// none or its scene is not shipped.
  [[nodiscard]] static std::string GetNextLevelName(bool unlock);
  static void JumpToNextLevel(bool withLoader);
  static void BackToMainMenu();
  [[nodiscard]] static std::string GetPreviousSceneName() { return lastSceneName; }
};

}  // namespace qor
