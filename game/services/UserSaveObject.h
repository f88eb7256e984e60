#pragma once
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/SaveManager.h"
#include "game/services/Serializer.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Base of the persisted settings objects: loaded from the user's saved document or the shipped
/// default ("Settings/" + key), migrated when the default is newer, saved as XML text.
class UserSaveObject {
 public:
  /// Saved documents above this size are refused like corrupt ones.
  static constexpr std::size_t kMaxDocumentSize = 256 * 1024;

  virtual ~UserSaveObject() = default;
  int version = 0;
  bool fromSave = true;

  /// Called on the newer default with the older saved object; copies what the subclass keeps.
  virtual void Migrate(const UserSaveObject& old) { (void)old; }

  /// The save store of the current user; made on demand when no user exists yet.
  [[nodiscard]] static SaveManager& Store();

  template <typename T>
  static std::unique_ptr<T> Get(const std::string& key);
  template <typename T>
  void SaveMe(const std::string& key) const {
    SaveManager& store = Store();
    const std::string text = Serializer::ToString(static_cast<const T&>(*this));
    if (text.empty()) return;
    store.SetString(key, text);
    store.SaveAll();
  }

  static void Register(engine::TypeRegistry& reg);

 private:
  /// Keeps a saved text that could not be used whole under "<key>_BACKUP", so no user data is lost.
  static void KeepBackup(const std::string& key, const std::string& text, const char* why);
};

template <typename T>
std::unique_ptr<T> UserSaveObject::Get(const std::string& key) {
  std::unique_ptr<T> def;
  std::string defaultText;
  if (auto res = engine::Resources::Load<engine::TextAsset>("Settings/" + key)) {
    if (auto parsed = Serializer::FromString<T>(res->text)) {
      def = std::make_unique<T>(std::move(*parsed));
      defaultText = res->text;
    }
  }
  if (!def) {
    engine::Log::Errorf("Default settings document 'Settings/{}' is missing or broken", key);
    def = std::make_unique<T>();
  }
  const std::string saved = Store().GetString(key);
  if (saved.empty()) {
    def->fromSave = false;
    return def;
  }
  std::optional<T> old;
  std::size_t badFields = 0;
  if (saved.size() > kMaxDocumentSize) engine::Log::Errorf("Saved '{}' is too large and was not read", key);
  // Read over the default, so one bad field costs only that field: the rest of the user's choices stay.
  else
    old = Serializer::FromStringOver<T>(defaultText, saved, "Saved '" + key + "'", &badFields);
  if (!old) {
    KeepBackup(key, saved, "could not be read; the default is used");
    def->fromSave = false;
    return def;
  }
  if (badFields > 0) KeepBackup(key, saved, "had fields that could not be read");
  if (def->version > old->version) {
    def->Migrate(*old);
    def->fromSave = true;
    return def;
  }
  old->fromSave = true;
  return std::make_unique<T>(std::move(*old));
}

}  // namespace qor
