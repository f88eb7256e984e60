#include "game/core/GameState.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/MobileInputManager.h"

namespace qor {

void GameState::Begin() {
  gameObject()->SetActive(true);
  if (dynamic_cast<GameState_PAUSE*>(this)) {
    if (MobileInputManager* mobile = MobileInputManager::Find())
      if (engine::Object* pad = mobile->virtualPad.Get()) pad->SetActive(false);
  }
}

void GameState::End() { gameObject()->SetActive(false); }

void GameState::Update() { _time += engine::Time::deltaTime(); }

void GameState_BEATEMUP::Begin() {
  GameState::Begin();
  if (MobileInputManager* mobile = MobileInputManager::Find()) mobile->ShowVirtualPad();
}

void GameState_BEATEMUP::Update() {
  GameState::Update();
  if (Game::exists())
    if (Game* game = Game::instance()) game->playTime += engine::Time::deltaTime();
}

void GameState_GAMEOVER::Begin() {
  caller = -1;
  GameState_PAUSE::Begin();
}

void RegisterGameStates(engine::TypeRegistry& reg) {
  reg.Class<GameState>("GameState").Base<engine::Component>();
  reg.Class<GameState_BEATEMUP>("GameState_BEATEMUP").Base<GameState>();
  reg.Class<GameState_PAUSE>("GameState_PAUSE").Base<GameState>();
  reg.Class<GameState_GAMEOVER>("GameState_GAMEOVER").Base<GameState_PAUSE>();
  GameState_LEVELCOMPLETE::Register(reg);
  reg.Class<GameState_MINIGAME>("GameState_MINIGAME").Base<GameState>();
}

}  // namespace qor
