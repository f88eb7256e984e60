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

/// The pause menu. The menu itself comes with the pause screen.
class GameState_PAUSE : public GameState {
 public:
  /// Id of the input player who opened the menu; -1 when every player drives it (game over).
  static inline int caller = -1;
};

/// A pause state open to every player.
class GameState_GAMEOVER : public GameState_PAUSE {
 public:
  void Begin() override;
};

/// Held by the game, never entered.
class GameState_MINIGAME : public GameState {};

void RegisterGameStates(engine::TypeRegistry& reg);

}  // namespace qor

// The level-complete state has a file of its own; users of the states see it through this header.
#include "game/core/GameState_LEVELCOMPLETE.h"
