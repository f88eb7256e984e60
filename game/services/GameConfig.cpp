/*
 * Keeps the player's progress in one object that is loaded on first use and written back by the
 * methods that change it. The first instance() call reads the saved document and merges its marks
 * into the shipped level list; later calls return the same object until Empty drops it. The
 * lookups hand out pointers and references into the levels and flags vectors, and callers pass
 * such a pointer back to UnlockLevel. Migrate copies progress over from an older object and holds
 * back the saves that new flags would otherwise cause until all are copied.
 */
#include "game/services/GameConfig.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/Game.h"
#include "game/services/Options.h"

namespace qor {

GameConfig& GameConfig::instance() {
  if (!_instance) _instance = FromShippedList(UserSaveObject::Get<GameConfig>(FILE_NAME));
  return *_instance;
}

void GameConfig::Empty() { _instance.reset(); }

// Levels are paired by ID: a saved level whose ID is not shipped is dropped, and a shipped level
// without a saved partner keeps its shipped marks. `loaded` itself is returned with just its level
// list replaced, so its flags and first-play mark pass through.
std::unique_ptr<GameConfig> GameConfig::FromShippedList(std::unique_ptr<GameConfig> loaded) {
  // A saved document never chooses what is loaded: ids, scenes and links come from the shipped default.
  auto shipped = engine::Resources::Load<engine::TextAsset>("Settings/" + FILE_NAME);
  auto def = shipped ? Serializer::FromString<GameConfig>(shipped->text) : std::nullopt;
  if (!def) return loaded;
  bool tampered = false;
  std::vector<Level> merged = def->levels;
  for (Level& l : merged) {
    for (const Level& saved : loaded->levels) {
      if (saved.ID != l.ID) continue;
      // The OR keeps a level open that ships unlocked: shipped true with saved false stays true,
      // and shipped false with saved true becomes true.
      l.unlocked = l.unlocked || saved.unlocked;
      l.wonInHardMode = saved.wonInHardMode;
      tampered |= saved.sceneName != l.sceneName || saved.nextLevelID != l.nextLevelID;
      break;
    }
  }
  if (tampered) engine::Log::Warning("Saved GAMECONFIG names other scenes than the game ships; the shipped list is used");
  loaded->levels = std::move(merged);
  return loaded;
}

GameConfig::Level* GameConfig::GetLevelByID(const std::string& id) {
  for (Level& l : levels)
    if (l.ID == id) return &l;
  return nullptr;
}

GameConfig::Level* GameConfig::GetLevelBySceneName(const std::string& name) {
  for (Level& l : levels)
    if (l.sceneName == name) return &l;
  return nullptr;
}

GameConfig::Level* GameConfig::GetNextLevel(const std::string& id) {
  Level* l = GetLevelByID(id);
  if (!l) {
    engine::Log::Error(id + " NOT FOUND IN GAMECONFIG");
    return nullptr;
  }
  // A link that names no level, an empty one included, ends in the logged error and null, so
  // callers must check the result.
  Level* next = GetLevelByID(l->nextLevelID);
  if (!next) engine::Log::Error(l->nextLevelID + " NOT FOUND IN GAMECONFIG");
  return next;
}

// `level` must point into this object's levels; changing a copy would leave the saved document as
// it was.
void GameConfig::UnlockLevel(Level* level) {
  if (!level) {
    engine::Log::Error("can't unlock null level");
    return;
  }
  // The hard-mode mark goes on the level that was won, where the progression unlocks the next one.
  level->unlocked = true;
  Save();
}

void GameConfig::UnlockAllLevels() {
  for (Level& l : levels) l.unlocked = true;
  Save();
}

// The reference points into the flags vector, so it holds only until another flag is added. A new
// flag starts with an empty value.
GameConfig::Flag& GameConfig::GetFlagByID(const std::string& id) {
  for (Flag& f : flags)
    if (f.ID == id) return f;
  flags.push_back({id, {}});
  if (_migrating) _createdWhileMigrating = true;
  else Save();
  return flags.back();
}

// A new flag is first saved with its empty value inside GetFlagByID; the save here is the one that
// stores `value`.
void GameConfig::SetFlag(const std::string& id, const std::string& value) {
  GetFlagByID(id).val = value;
  Save();
}

void GameConfig::Migrate(const UserSaveObject& oldObject) {
  const auto* old = dynamic_cast<const GameConfig*>(&oldObject);
  if (!old) return;
  if (!Game::IS_CAB)
    for (Level& l : levels)
      for (const Level& o : old->levels)
        if (o.ID == l.ID) {
          l.unlocked = o.unlocked;
          l.wonInHardMode = o.wonInHardMode;
          break;
        }
  firstPlay = old->firstPlay;
  // Flags made during the migration are saved once, after it.
  _migrating = true;
  for (const Flag& f : old->flags) GetFlagByID(f.ID).val = f.val;
  _migrating = false;
  if (_createdWhileMigrating) {
    _createdWhileMigrating = false;
    Save();
  }
}

void GameConfig::Register(engine::TypeRegistry& reg) {
  reg.Class<Level>("GameConfig.Level")
      .Field("ID", &Level::ID, {.xmlName = "ID", .xmlAttribute = true})
      .Field("sceneName", &Level::sceneName, {.xmlName = "sceneName", .xmlAttribute = true})
      .Field("unlocked", &Level::unlocked, {.xmlName = "unlocked", .xmlAttribute = true})
      .Field("nextLevelID", &Level::nextLevelID, {.xmlName = "nextLevelID", .xmlAttribute = true})
      .Field("jumpDirectly", &Level::jumpDirectly, {.xmlName = "jumpDirectly", .xmlAttribute = true})
      .Field("leaderboard", &Level::leaderboard, {.xmlName = "leaderboard", .xmlAttribute = true})
      .Field("wonInHardMode", &Level::wonInHardMode, {.xmlName = "wonInHardMode", .xmlAttribute = true});
  reg.Class<Flag>("GameConfig.Flag")
      .Field("ID", &Flag::ID, {.xmlName = "ID", .xmlAttribute = true})
      .Field("val", &Flag::val, {.xmlText = true});
  reg.Class<GameConfig>("GameConfig")
      .Base<UserSaveObject>()
      .Field("levels", &GameConfig::levels, {.xmlName = "Level", .xmlFlat = true})
      .Field("firstPlay", &GameConfig::firstPlay, {.xmlName = "FirstPlay"})
      .Field("flags", &GameConfig::flags, {.xmlName = "Flag", .xmlFlat = true});
}

}  // namespace qor
