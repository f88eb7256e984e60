#pragma once
#include "engine/base/Math.h"
#include "game/minigames/slapburst/SlapBurstBrawl.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace qor {

namespace LVL_LUNAPARK_HORRORHOUSE {
class HorrorHouse;
}

/// The horror-house brawl: the heroes go into the ride, the camera holds a fixed view of it, and
/// every thug thrown out comes back as one of the ride's riders on its cars. It takes more slaps per
/// thug. The heroes stay inside and the camera stays free at the end: the node that follows takes
/// them over.
class Minigame_SLAPSBURST_HORRORHOUSE : public SlapBurstBrawl {
 public:
  static constexpr const char* kFightSound = "event:/LEVELS/LUNAPARK/ENVIROMENT/Game_Fight_EXP";
  static constexpr const char* kSlapSound = "event:/LEVELS/LUNAPARK/ENVIROMENT/HorrorHouse_Fight";

  engine::Ref<LVL_LUNAPARK_HORRORHOUSE::HorrorHouse> HorrorHouse;
  /// Where the camera handler settles while the heroes are inside.
  engine::Vector3 cameraView{225.0f, 4.0f, 5.0f};

  Minigame_SLAPSBURST_HORRORHOUSE() { hitToKillAnEnemy = 8; }

  /// The heroes go in the moment the level logic reaches the node.
  void Execute() override;
  void OnStart(Character* hero) override;
  void HitEnemy() override;
  void ThrowEnemy() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  [[nodiscard]] std::string FightSound() const override { return kFightSound; }
  engine::Routine OnStartAnimation(engine::Ref<Character> hero) override;
  engine::Routine OnEndAnimation(engine::Ref<Character> hero) override;
};

}  // namespace qor
