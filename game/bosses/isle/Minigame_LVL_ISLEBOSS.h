#pragma once
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/core/LMinigame.h"
#include "game/items/PickableItem.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class HUDHpBar;
class LVL_ISLE_Bridge;

namespace LVL_ISLEBOSS {
/// The boss's coconut: thrown, it drops straight down; on the ground below y 2 it breaks.
class Coconut : public PickableItem {
 public:
  void Throw(const engine::Vector3& force) override;
  void OnGround(engine::Collider* ground) override;
  void UpdateDefault() override {}
  static void Register(engine::TypeRegistry& reg);
};
}  // namespace LVL_ISLEBOSS

/// The island boss fight: Zoltan on the rope bridge above the field walks to and fro, throws
/// coconuts and, once the bridge sags, lashes down with his whip; pairs of enemies keep coming; the
/// computer-driven heroes go between the fight's chart and their own. When the heroes have brought
/// the bridge down he fights on the ground as an enemy, and his death ends the fight.
class Minigame_LVL_ISLEBOSS : public LMinigame {
 public:
  enum class BOSS_STATE { WALK_LEFT = 0, STOP = 1, WALK_RIGHT = 2 };
  static constexpr const char* kFightChart = "Valix/MG_IsleBossAI";
  static constexpr const char* kNormalChart = "Valix/Main";
  static constexpr const char* kBossGroundChart = "EnemyBase/SearchTarget";
  static constexpr const char* kWhip = "WhipDown";

  /// The running fight; set at Enter.
  static inline engine::Ref<Minigame_LVL_ISLEBOSS> instance;

  engine::Ref<LVL_ISLE_Bridge> bridge;
  engine::Ref<Character> boss;
  engine::Ref<Character> _gorm, _valix;
  engine::Ref<PickableItem> coconutTemplate;
  std::vector<engine::Ref<Character>> enemiesInstances;
  std::vector<engine::Ref<engine::Object>> enemiesSpawnPoints;
  std::vector<engine::Ref<engine::Object>> enemiesTemplates;
  engine::Ref<HUDHpBar> bossHpBar;
  bool _spawnEnemies = true;
  BOSS_STATE _bossState = BOSS_STATE::STOP;
  float _bossStateTime = 0.0f;
  bool _zoltanOnGround = false;

  void Enter() override;
  void Exit() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateBoss();
  void SyncAIs();
  void PlugMinigameAI(Character* hero);
  void PlugStarndardAI(Character* hero);
  void hOnBridgeChangedToSecondState();
  void hOnBridgeChangedToBreakState();
  [[nodiscard]] int GetEnemiesCount() const;
  /// Fetches a coconut when his hands are empty, throws the one he holds otherwise.
  void GrabCoconutAndThrow();
  /// One frame of the walk along the bridge (the input of the boss's current state).
  void WalkingStep();
  /// The fight is entered and not yet over.
  [[nodiscard]] bool running() const { return _running; }

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine SpawnEnemies();
  void SpawnPass();
  void UpperLevelStep();
  void LowerLevelStep();
  void KnockDownBoss();
  void ShowHpBar(bool on);
  bool _running = false;
  engine::Connection _playersChanged;
};

}  // namespace qor
