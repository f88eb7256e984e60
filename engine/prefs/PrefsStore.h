#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Key-value strings kept in one JSON file. Saving is atomic (a temporary file of the save's own,
/// flush, fsync, rename), so a crash during a save leaves the previous file whole, and two runs
/// saving at once leave one of their files whole. A file that cannot be read
/// as a store is logged, kept aside as "<file>.corrupt-<time>" and replaced by an empty store;
/// a file that exists but cannot be read at all is never overwritten. Main thread only.
class PrefsStore {
 public:
  /// Loads `file` (missing: an empty store).
  explicit PrefsStore(std::filesystem::path file);

  /// Whether the key is stored (an empty string counts).
  [[nodiscard]] bool HasKey(std::string_view key) const;
  /// The stored string, or `fallback` when the key is absent.
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  /// Sets the key in memory; Save writes it.
  void SetString(std::string_view key, std::string_view value);
  /// Removes the key; false when it was absent.
  bool DeleteKey(std::string_view key);
  /// Removes every key.
  void DeleteAll();
  /// Writes the store to its file; false (and an error in the log) when it could not.
  bool Save();

  /// The store's file.
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  /// Number of keys.
  [[nodiscard]] std::size_t size() const { return values_.size(); }
  /// Changes not yet saved.
  [[nodiscard]] bool dirty() const { return dirty_; }
  /// Where a corrupt file was kept aside at load ("" when none was).
  [[nodiscard]] const std::filesystem::path& backup() const { return backup_; }

  /// Tests: called after the temporary file is written and synced, before it replaces the store;
  /// returning false stops the save there, as a crash at that point would. Empty: no hook.
  static void SetBeforeRenameHookForTests(std::function<bool()> hook);

 private:
  void Load();
  void SetAside(const std::string& why);

  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
  std::filesystem::path backup_;
  bool dirty_ = false;
  bool writable_ = true;  // false when the existing file could not be read or kept aside
};

}  // namespace engine
