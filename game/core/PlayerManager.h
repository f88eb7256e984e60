#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/services/Player.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The two player slots (process-wide) and, as a scene component, the watcher that reports when the
/// human/computer split changes.
class PlayerManager : public engine::Component {
 public:
  enum class MODE { NONE = 0, BOTH_PLAYER = 1, GORM_PLAYER_VALIX_CPU = 2, GORM_CPU_VALIX_PLAYER = 3, BOTH_CPU = 4 };
  using EVENT = engine::Event<MODE>;
  using CONTROLLER = Player::CONTROLLER;
  using CHARACTER = Player::CHARACTER;

  /// The slots: id 0 and 1, both computer-driven with no hero chosen until someone binds them.
  static inline Player players[2] = {Player(0), Player(1)};
  static inline bool isDirectPlay = false;

  /// The watcher of the current scene; made ("__PLAYERMANAGERGameInstance") when there is none.
  static PlayerManager& gameInstance();

  /// At level start: applies both slots' bindings, or, with no hero chosen in this run, puts a
  /// keyboard player on VALIX and the computer on GORM.
  static void Setup();
  /// A human takes a computer-driven slot (AUTO keeps the slot's hero); "ALREADY JOINED" otherwise.
  static void Join(int playerID, CONTROLLER controller, CHARACTER character);
  /// The slot goes back to the computer, keeping its hero.
  static void Leave(int playerID);
  /// Swaps the slots' heroes; callers check CanSwitch first.
  static void Switch();
  [[nodiscard]] static bool CanSwitch();
  [[nodiscard]] static Player& GetPlayerByCharacter(CHARACTER character);

  [[nodiscard]] static bool IsGormCPU();
  [[nodiscard]] static bool IsValixCPU();
  [[nodiscard]] static bool IsGormTheOnlyPlayer();
  [[nodiscard]] static bool IsValixTheOnlyPlayer();
  [[nodiscard]] static bool AreBothPlayers();
  [[nodiscard]] static bool AreBothCPU();
  [[nodiscard]] static bool IsSinglePlayer() { return !AreBothPlayers(); }
  [[nodiscard]] static MODE mode();
  static void DebugMe();
  /// Both slots back to their start (computer, no hero), handlers dropped (tests, new runs).
  static void ResetSlots() {
    players[0] = Player(0);
    players[1] = Player(1);
    isDirectPlay = false;
  }
  [[nodiscard]] static const char* ModeName(MODE m);

  /// Raised the frame after the mode changed.
  EVENT OnChanged;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  static inline engine::Ref<PlayerManager> _gameInstance;
  MODE _lastMode = MODE::NONE;
};

}  // namespace qor
