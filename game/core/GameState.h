#pragma once
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Base of the game states: a state is current while its own object is active.
class GameState : public engine::Component {
 public:
  /// Seconds this state has been current since the scene loaded (never reset).
  [[nodiscard]] float time() const { return _time; }
  virtual void Begin();
  virtual void End();
  void Update() override;

 protected:
  float _time = 0;
};

/// Play.
class GameState_BEATEMUP : public GameState {
 public:
  void Begin() override;
  void Update() override;
};

/// Held by the game, never entered.
class GameState_MINIGAME : public GameState {};

void RegisterGameStates(engine::TypeRegistry& reg);

}  // namespace qor

// The pause and level-complete states have files of their own; users of the states see them here.
#include "game/core/GameState_LEVELCOMPLETE.h"
#include "game/core/GameState_PAUSE.h"
