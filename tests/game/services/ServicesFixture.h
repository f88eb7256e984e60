#pragma once
// A fresh engine with the game's types, a persistent-data folder of its own and no settings loaded.
#include <filesystem>

#include "engine/base/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/CharacterSkinSetsLibrary.h"
#include "game/services/GameConfig.h"
#include "game/services/Localization.h"
#include "game/services/Options.h"
#include "game/services/User.h"
#include "tests/game/core/GameFixture.h"

namespace qortest {

struct Services {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("qor-services-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  engine::testing::Runner runner;

  explicit Services(engine::EngineConfig config = GameConfig()) : runner(std::move(config)) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir);
    engine::PlayerPrefs::Reload();
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    Forget();
  }
  ~Services() {
    Forget();
    std::filesystem::remove_all(dir);
  }
  /// Drops every settings object and the on-demand store, as a new run would start.
  static void Forget() {
    qor::Options::Empty();
    qor::GameConfig::Empty();
    qor::CharacterSkinSetsLibrary::Empty();
    qor::Localization::Empty();
    (void)qor::User::TakeOnDemand();
  }
  /// Puts a saved document in the preferences, as an earlier run would have left it.
  static void Saved(const std::string& key, const std::string& text) {
    engine::PlayerPrefs::SetString(key, text);
    engine::PlayerPrefs::Save();
  }
};

}  // namespace qortest
