#pragma once
// What a game benchmark runs in: a persistent-data folder of its own under the temp folder (removed
// at the end), the settings read from it, only errors logged, and an engine with all its modules and
// the game's types.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Modules.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/Runner.h"
#include "game/GameTypes.h"

namespace qorbench {

class GameBench {
 public:
  /// `tag` names the folder: "qor-bench-<tag>-<process id>".
  explicit GameBench(const std::string& tag)
      : folder_(tag), runner_(engine::WithAllModules(engine::testing::Runner::DefaultConfig())) {
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
  }
  [[nodiscard]] engine::testing::Runner& runner() { return runner_; }

 private:
  struct Folder {
    std::filesystem::path dir;
    explicit Folder(const std::string& tag)
        : dir(std::filesystem::temp_directory_path() / ("qor-bench-" + tag + "-" + std::to_string(::getpid()))) {
      std::filesystem::create_directories(dir);
      engine::Application::SetPersistentDataPath(dir);
      engine::PlayerPrefs::Reload();
      engine::Log::SetLevel(engine::LogLevel::Error);
    }
    ~Folder() { std::filesystem::remove_all(dir); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
  };
  Folder folder_;  // made before the engine, removed after it
  engine::testing::Runner runner_;
};

}  // namespace qorbench
