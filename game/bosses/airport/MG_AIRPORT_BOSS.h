#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/core/LMinigame.h"
#include "game/minigames/Minigame.h"

namespace engine {
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class CharacterDrawer;
class LVL_AIRPORT_ENEMY_MOTORBIKE;
class LVL_AIRPORT_ENEMYFAT_MOTORBIKE;

/// The airport's boss fight: the boss rides his motorbike while enemy bikers and foot enemies keep
/// arriving until his bike is down. When the boss has no health left and every spawned enemy and
/// bike is gone, each hero walks to an enemy motorbike left on the field and lifts it; with both
/// lifted the fight is won.
class MG_AIRPORT_BOSS : public LMinigame {
 public:
  MinigameState state = MinigameState::WAIT_FOR_PLAYERS;
  std::vector<engine::Ref<engine::Object>> ToDisableList;
  std::vector<engine::Ref<engine::Object>> Motorbikes;
  engine::Ref<engine::Object> motorbikeTemplate;
  engine::Ref<engine::Object> normalEnemyTemplate;
  std::vector<engine::Ref<Character>> SpawnedEnemiesList;
  std::vector<engine::Ref<LVL_AIRPORT_ENEMY_MOTORBIKE>> SpawnedMotorbikes;
  engine::Ref<Character> boss;
  engine::Ref<LVL_AIRPORT_ENEMYFAT_MOTORBIKE> boss_motorbike;
  bool isSpawning = true;
  engine::Ref<CharacterDrawer> valix_enemy_bike, gorm_enemy_bike;
  engine::Ref<CharacterDrawer> valix_biker_drawer, gorm_biker_drawer;
  engine::Ref<engine::SpriteAnimator> valix_biker_animator, gorm_biker_animator;
  engine::Vector3 valixMotoOffset{0.0f}, gormMotoOffset{0.0f};
  bool isValixReady = false, isGormReady = false;

  void Execute() override;
  void Update() override;
  void EndMinigame();
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine SpawnEnemy();
  engine::Routine SpawnNormalEnemy();
  engine::Routine Valix_Lift_Moto();
  engine::Routine Gorm_Lift_Moto();
  /// The steps both heroes share up to the lift; false when the hero or his figure is missing.
  engine::Routine WalkToTheBike(engine::Ref<Character> hero, engine::Ref<CharacterDrawer> figure,
                                engine::Ref<CharacterDrawer> bike, engine::Vector3 offset);
  void UpdateSpawnedEnemiesList();
  /// The developers' kill-all chord: every bike over, every fighter knocked out.
  void KillAll();
  void Ready(bool valix);
  static void FallbackCharacterStateToIdle(Character* character);
};

}  // namespace qor
