#pragma once
#include <string>

namespace engine {
class Object;
}

namespace qor {

/// Until a level ships, every way into it (the level selection, the next-level panel, the development
/// menu, the demo title) says so on screen and stays where it is, never fading into a black screen.
/// The notice draws over whatever shows for a few seconds and outlives a scene load, so it still
/// explains why a finished level went back to the menu.
class NotShippedNotice {
 public:
  static constexpr float kSeconds = 3.5f;
  static constexpr const char* kObjectName = "NotShippedNotice";

  /// True when the scene `sceneName` is in this build. Otherwise logs a warning that names `from`
  /// (the way in), shows the notice and returns false: the caller stays where it is.
  [[nodiscard]] static bool Check(const std::string& sceneName, const std::string& from);
  /// Shows the notice for `sceneName` (a level's scene; its level id is named when it has one). A
  /// notice already up is replaced, so the newest way in is the one explained.
  static void Show(const std::string& sceneName);
  /// The notice on screen, or none.
  [[nodiscard]] static engine::Object* current();
};

}  // namespace qor
