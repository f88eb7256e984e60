#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/core/LMinigame.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Bumpercar;
class Character;

/// A respawn point of the bumper-car arena; only its position matters.
class Bumpercars_respawner : public engine::Component {
 public:
  engine::Color color{0.0f, 1.0f, 0.0f, 1.0f};
  static void Register(engine::TypeRegistry& reg);
};

/// The bumper-car arena as a level-logic node: the heroes keep their own controls, the enemy cars
/// chase them, and when every car is wasted the success exit runs.
class Minigame_BUMPERCARS : public LMinigame {
 public:
  static constexpr const char* kArenaChart = "Valix/MG_BumperAI";
  static constexpr const char* kFightChart = "Valix/Main";

  std::vector<engine::Ref<Bumpercar>> bumpercars;
  std::vector<engine::Ref<Bumpercars_respawner>> respawners;
  engine::Ref<Character> playerAI;
  bool mainAi = false;
  engine::Ref<Character> valix, gorm;

  void Execute() override;
  void Exit() override;
  /// The next respawn point, round robin in list order (the arena's own place when there is none).
  engine::Vector3 GetNextRespawner();
  [[nodiscard]] bool ended() const { return _ended; }

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void ChoosePlayerAI();
  void Plug(const char* chart);
  void End();

  int _currentRespawner = 0;
  bool _ended = false;
};

}  // namespace qor
