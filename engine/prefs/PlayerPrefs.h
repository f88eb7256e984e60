#pragma once
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

/// The game's persistent key-value preferences: one store in
/// Application::persistentDataPath() / "prefs.json", loaded on first use. When the persistent
/// path changes (tests set it), the store of the new path is loaded. Main thread only.
class PlayerPrefs {
 public:
  /// Whether the key is stored.
  [[nodiscard]] static bool HasKey(std::string_view key);
  /// The stored string, or `fallback` when the key is absent.
  [[nodiscard]] static std::string GetString(std::string_view key, std::string_view fallback = {});
  /// Sets the key in memory; Save writes it.
  static void SetString(std::string_view key, std::string_view value);
  /// Removes the key; false when it was absent.
  static bool DeleteKey(std::string_view key);
  /// Removes every key.
  static void DeleteAll();
  /// Writes the store to disk atomically; false (logged) when it could not.
  static bool Save();

  /// The file name inside the persistent-data folder.
  static constexpr const char* kFileName = "prefs.json";
  /// The store behind the calls (loads it when needed).
  [[nodiscard]] static PrefsStore& Store();
  /// Forgets the loaded store, so the next call reads the file again (unsaved changes are dropped).
  static void Reload();
};

}  // namespace engine
