#pragma once
#include <string>
#include <type_traits>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/core/GameState.h"

namespace engine {
class TypeRegistry;
class Transform;
}  // namespace engine

namespace qor {

/// Root of every gameplay scene (object "_GAME"): the game states, play time and the entry points to
/// pause, resume, restart, go back to the menu, end in game over or complete the level.
class Game : public engine::Component {
 public:
  // Arcade-cabinet settings (read from the cabinet file when that is enabled).
  static inline bool IS_CAB = false;
  static inline bool CAB_EXIT_ON_BACKSLASH = false;

  bool controllerConnected = false;
  int ACTION_OPEN_MENU = -1;
  engine::Ref<GameState_BEATEMUP> beatEmUpState;
  engine::Ref<GameState_MINIGAME> minigameState;
  engine::Ref<GameState_PAUSE> pauseState;
  engine::Ref<GameState_GAMEOVER> gameOverState;
  engine::Ref<GameState_LEVELCOMPLETE> levelCompleteState;
  float playTime = 0;
  bool canPause = true;

  /// The registered instance, else the "_GAME" object's Game; none (and an error logged) otherwise.
  [[nodiscard]] static Game* instance();
  [[nodiscard]] static bool exists() { return _exists; }

  [[nodiscard]] bool isPaused() const;
  template <typename T>
  [[nodiscard]] bool IsState() const {
    return dynamic_cast<T*>(_currentState.Get()) != nullptr;
  }
  [[nodiscard]] GameState* currentState() const { return _currentState.Get(); }
  [[nodiscard]] float gameStateTime() const;
  void set_gameOverAllowed(bool allowed) { _gameOverAllowed = allowed; }

  void ChangeState(GameState* state);
  void Pause();
  void Resume();
  void Restart();
  void BackToMainMenu();
  void GameOverState();
  void LevelCompleteState();
  /// Makes `t` a child of the play state's object (keeping its world pose) so it freezes with play.
  void AddToBeatEmUp(engine::Transform& t);
  void StopAllVibrations();
  static void DisableJoy();

  /// The wait of every routine that must freeze with play: holds while the game is paused or the
  /// running cutscene's time factor is 0.
  class StopOnPause : public engine::CustomYieldInstruction {
   public:
    [[nodiscard]] bool keepWaiting() const override;
  };
  /// A shared instance (the wait object has no state).
  static const StopOnPause& stopOnPause();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  static inline engine::Ref<Game> _instance;
  static inline bool _exists = false;
  engine::Ref<GameState> _currentState;
  bool _gameOverAllowed = true;
};

}  // namespace qor
