#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/input/ControllerMap.h"
#include "game/services/UserSaveObject.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// One key a player chose for an action; -1 keeps the map's own binding.
class KeyboardRemapKey {
 public:
  int keyCodeInt = -1;

  // Filled by KeyboardRemap::Apply (not saved).
  std::string action;
  engine::ElementType type = engine::ElementType::Button;
  engine::Pole axis = engine::Pole::Positive;
  engine::ActionElementMap boundElementMap;

  [[nodiscard]] int keyCode() const { return keyCodeInt; }
  [[nodiscard]] bool isUserAssigned() const { return keyCodeInt != -1; }
};

/// The ten keys of one player.
class KeyboardRemapPlayer {
 public:
  KeyboardRemapKey moveRight, moveLeft, moveUp, moveDown, attack0, attack1, block, grab, run, switchPlayer;

  /// True when one of the ten keys is `code`.
  [[nodiscard]] bool ContainsKey(int code) const;
};

/// The keys the players chose themselves (key "KEYBOARDREMAP"), written into the keyboard maps of
/// category "BeatEmUp" ("Default" for player 0, "Alternative" for the others).
class KeyboardRemap : public UserSaveObject {
 public:
  static inline const std::string FILE_NAME = "KEYBOARDREMAP";

  KeyboardRemapPlayer player1;
  KeyboardRemapPlayer player2;

  /// Loaded on first use (the saved keys or the default document).
  static KeyboardRemap& instance();
  /// Forgets the instance; the next use reloads it.
  static void Empty();
  void Save() { SaveMe<KeyboardRemap>(FILE_NAME); }

  /// Writes one player's chosen keys into that player's keyboard map; with `reset`, the shipped keys
  /// remembered at the first Apply go back into the map and into the chosen keys.
  void Apply(int playerID, bool reset);
  /// Both players back to the shipped keys, saved.
  void ResetAll();
  /// True when the other player's keys contain `key`.
  [[nodiscard]] bool CheckConflicts(int key, int playerID) const;
  /// The display name of the element bound in the player's map to `key`'s action and direction.
  [[nodiscard]] std::string GetCurrentKeyName(int playerID, const KeyboardRemapKey& key) const;
  [[nodiscard]] KeyboardRemapPlayer& PlayerKeys(int playerID) { return playerID == 0 ? player1 : player2; }

  /// Saved codes the key table does not know become -1, so the map keeps its binding.
  void SanitizeKeys();

  static void Register(engine::TypeRegistry& reg);

 private:
  void BindKey(engine::ControllerMap& map, engine::ElementType type, const std::string& action, KeyboardRemapKey& key,
               engine::Pole direction);

  static inline std::unique_ptr<KeyboardRemap> _instance;
  std::map<std::string, engine::ActionElementMap> _originalMapping;
  int _currentBindBatch_PlayerID = 0;
  bool _currentBindBatch_Reset = false;
};

}  // namespace qor
