/*
 * Switches game states on and off through their objects' active flag and counts the time spent in
 * them. Begin and End are called by Game::ChangeState, and the per-frame counting happens in
 * Update while the object is active. Play also adds to the game's total play time and brings the
 * virtual pad back after a pause.
 */
#include "game/core/GameState.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/MobileInputManager.h"

namespace qor {

void GameState::Begin() {
  gameObject()->SetActive(true);
  // Game over derives from the pause state and so hides the pad as well.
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

// The base call keeps this state's own clock running; playTime is the Game's separate total and
// advances in play alone.
void GameState_BEATEMUP::Update() {
  GameState::Update();
  if (Game::exists())
    if (Game* game = Game::instance()) game->playTime += engine::Time::deltaTime();
}

void RegisterGameStates(engine::TypeRegistry& reg) {
  reg.Class<GameState>("GameState").Base<engine::Component>();
  reg.Class<GameState_BEATEMUP>("GameState_BEATEMUP").Base<GameState>();
  GameState_PAUSE::Register(reg);
  GameState_LEVELCOMPLETE::Register(reg);
  reg.Class<GameState_MINIGAME>("GameState_MINIGAME").Base<GameState>();
}

}  // namespace qor
