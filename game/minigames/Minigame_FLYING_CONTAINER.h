#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/minigames/Minigame.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// Enemies jump out of a container one after another at random intervals, land beside it and
/// fight; the node is done once every enemy has appeared and none is left standing.
class Minigame_FLYING_CONTAINER : public Minigame {
 public:
  /// An inactive enemy of the scene, cloned for each spawn; its position is the container's exit.
  engine::Ref<Character> enemyTemplate;
  /// The point at the container's edge the enemies run to before jumping down.
  engine::Ref<engine::Object> jumpPos;
  std::vector<engine::Ref<Character>> SpawnedEnemiesList;
  int iSpawnedEnemy = 0;
  int totalEnemyCount = 25;

  void Execute() override;
  void Enter() override;
  void Exit() override {}
  void RunMinigame() override;
  void EndMinigame() override;
  void Update() override;

  void SpawnEnemy();
  void StopSpawn();

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Spawn();
  void ScheduleSpawn();
};

/// The skeleton of a trigger-started minigame: heroes in its triggers are left alone by enemies,
/// and at the start shrink and hand their input to the node.
class Minigame_TEMPLATE : public Minigame {
 public:
  void Init() override {}
  void OnEnter(Character* character, MinigameTrigger* trigger) override;
  void OnLeave(Character* character) override;
  void OnStart(Character* character) override;
  void OnEnd(Character*) override {}
  void MinigameUpdate() override {}
  static void Register(engine::TypeRegistry& reg);
};

/// The fun park's punching-ball node: the skeleton's behaviour; the gimmick ends it with EndMinigame.
class Minigame_PUNGIBALL : public Minigame_TEMPLATE {
 public:
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
