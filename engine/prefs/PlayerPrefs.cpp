/*
 * Forwards the preference calls to one PrefsStore, created on demand. They reach it through Store,
 * which works out the path anew each time, so a changed persistent folder takes effect at the next
 * call.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

#include "engine/base/Application.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
std::unique_ptr<PrefsStore>& Current() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}
}  // namespace

// The returned reference is good only until Reload, or a call after a path change, destroys the
// store.
PrefsStore& PlayerPrefs::Store() {
  auto& store = Current();
  const std::filesystem::path file = Application::persistentDataPath() / kFileName;
  if (store && store->file() != file) {
    if (store->dirty()) Log::Warningf("Preferences: unsaved changes to {} dropped", store->file().string());
    store.reset();
  }
  if (!store) store = std::make_unique<PrefsStore>(file);
  return *store;
}

// Loads nothing itself; the next call through Store does.
void PlayerPrefs::Reload() { Current().reset(); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) { return Store().GetString(key, fallback); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool PlayerPrefs::DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace engine
