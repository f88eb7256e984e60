/*
 * Starts an engine, registers the game's types and loads a small scene, so that tests get a
 * working Game object without a level.
 */
#pragma once
// A gameplay scene in miniature: "_GAME" with its five state objects, play active, the others inactive.
#include <nlohmann/json.hpp>

#include "engine/Modules.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/Runner.h"
#include "game/GameTypes.h"
#include "game/core/Game.h"

namespace qortest {

inline engine::EngineConfig GameConfig() { return engine::WithAllModules(engine::testing::Runner::DefaultConfig()); }

// The references are paths from the root object. A state without an "active" entry starts active,
// so play must be the one child that lacks it.
inline const char* kGameScene = R"({"objects": [
  {"name": "_GAME", "components": [{"type": "Game",
      "beatEmUpState": {"ref": "_GAME/BEATEMUP"}, "minigameState": {"ref": "_GAME/MINIGAME"},
      "pauseState": {"ref": "_GAME/PAUSE"}, "gameOverState": {"ref": "_GAME/GAMEOVER"},
      "levelCompleteState": {"ref": "_GAME/LEVELCOMPLETE"}}],
   "children": [
     {"name": "BEATEMUP", "components": [{"type": "GameState_BEATEMUP"}]},
     {"name": "MINIGAME", "active": false, "components": [{"type": "GameState_MINIGAME"}]},
     {"name": "PAUSE", "active": false, "components": [{"type": "GameState_PAUSE"}]},
     {"name": "GAMEOVER", "active": false, "components": [{"type": "GameState_GAMEOVER"}]},
     {"name": "LEVELCOMPLETE", "active": false, "components": [{"type": "GameState_LEVELCOMPLETE"}]}
   ]}
]})";

struct GameScene {
  // Comes first because the constructor below needs a live engine to load the scene into.
  engine::testing::Runner runner{GameConfig()};
  qor::Game* game = nullptr;
  // The types have to be registered before the scene is built, since components are created from
  // their type names. The Game instance can be fetched once the scene is active.
  GameScene() {
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    nlohmann::json doc;
    engine::SceneLoader::Parse(kGameScene, "game.json", doc);
    engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "game.json", false));
    game = qor::Game::instance();
  }
};

}  // namespace qortest
