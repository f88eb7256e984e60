#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/services/UserSaveObject.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The persisted progress (key "GAMECONFIG"): the level list, the first-play mark and named flags.
class GameConfig : public UserSaveObject {
 public:
  static inline const std::string FILE_NAME = "GAMECONFIG";

  struct Level {
    std::string ID;
    std::string sceneName;
    bool unlocked = false;
    std::string nextLevelID;
    bool jumpDirectly = false;
    bool leaderboard = false;
    bool wonInHardMode = false;
  };
  struct Flag {
    std::string ID;
    std::string val;
  };

  std::vector<Level> levels;
  bool firstPlay = true;
  std::vector<Flag> flags;

  /// Loads on first use. The level list always comes from the shipped default: a saved document only
  /// brings its unlock and hard-mode marks, the first-play mark and the flags.
  static GameConfig& instance();
  static void Empty();

  [[nodiscard]] Level* GetLevelByID(const std::string& id);
  [[nodiscard]] Level* GetLevelBySceneName(const std::string& name);
  /// The level after `id`; none (logged) when either is missing.
  [[nodiscard]] Level* GetNextLevel(const std::string& id);
  /// Unlocks `level` and saves.
  void UnlockLevel(Level* level);
  void UnlockAllLevels();
  /// The flag of that id, made (and saved) when missing.
  Flag& GetFlagByID(const std::string& id);
  void SetFlag(const std::string& id, const std::string& value);
  void Save() { SaveMe<GameConfig>(FILE_NAME); }

  void Migrate(const UserSaveObject& old) override;

  static void Register(engine::TypeRegistry& reg);

 private:
  static inline std::unique_ptr<GameConfig> _instance;
  /// Carries a saved document's progress onto the shipped list.
  static std::unique_ptr<GameConfig> FromShippedList(std::unique_ptr<GameConfig> loaded);
  bool _migrating = false;
  bool _createdWhileMigrating = false;
};

}  // namespace qor
