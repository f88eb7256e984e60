#include "game/services/UserSaveObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/Main.h"
#include "game/services/User.h"

namespace qor {

SaveManager& UserSaveObject::Store() {
  Main* main = Main::instance();
  if (main && main->currentUser() && main->currentUser()->saveManager()) return *main->currentUser()->saveManager();
  // A scene started on its own (tests, --scene) has no MAIN: its saves go to the on-demand user.
  if (!main) engine::Log::Info("!****** ERROR ******! Can't find MAIN. be sure to load MAIN scene first!");
  return *User::OnDemand().saveManager();
}

void UserSaveObject::KeepBackup(const std::string& key, const std::string& text, const char* why) {
  engine::Log::Errorf("Saved '{}' {}; the saved text is kept as '{}_BACKUP'", key, why, key);
  engine::PlayerPrefs::SetString(key + "_BACKUP", text);
  engine::PlayerPrefs::Save();
}

void UserSaveObject::Register(engine::TypeRegistry& reg) {
  reg.Class<UserSaveObject>("UserSaveObject")
      .Field("version", &UserSaveObject::version, {.xmlName = "version", .xmlAttribute = true});
}

}  // namespace qor
