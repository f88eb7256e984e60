#pragma once
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/time/Routine.h"

namespace engine {

/// Scene loading by name from content/scenes/<name>.json. Loads take effect at the end of the frame.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  static SceneManager& Current();

  /// Replaces every object not kept across loads at the end of this frame. An unknown name is logged
  /// at error level and nothing changes.
  static void LoadScene(const std::string& name);
  /// As LoadScene; the file is parsed off the main thread and the objects are made on it. The operation
  /// is done once the new scene's objects exist.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  [[nodiscard]] static std::string activeSceneName();
  [[nodiscard]] static bool SceneExists(const std::string& name);
  /// Raised with the scene's name when a LoadScene or LoadSceneAsync request fails (no such scene, unreadable or broken
  /// file); the current scene stays. Whoever leads the player decides where to go from there.
  static Event<const std::string&>& onLoadFailed();
  /// Raised with the scene's name once its file has been read, just before the old scene is torn
  /// down and the new one built (repeatable runs re-seed there, as a fresh start would).
  static Event<const std::string&>& onLoading();

  /// End-of-frame step of the frame loop. `joinAsync` waits for parsing in progress (repeatable runs).
  void ApplyPending(bool joinAsync);
  /// Loads a scene immediately (start-up, tests): the old scene is torn down first. Returns whether it
  /// loaded (a failure is not raised on onLoadFailed: the caller has the answer).
  bool LoadNow(const std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
