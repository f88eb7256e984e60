#pragma once
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/core/LMinigame.h"

namespace engine {
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;

/// One door of the encounter: its animator and the point behind it where an enemy waits.
struct Minigame_DoorItem {
  engine::Ref<engine::SpriteAnimator> door;
  engine::Ref<engine::Object> doorSpawn;
};

/// The supermarket's door wave: its enemies come out one at a time, each through a door other than
/// the last one used, after a random pause; each walks out, gets his fighting chart and the door
/// closes behind him. The node succeeds once every enemy of the group is down.
class Minigame_Doors : public LMinigame {
 public:
  std::string animOpenName = "door_N_open";
  std::string animCloseName = "door_N_close";
  std::string openDoorSfx, closeDoorSfx;
  float TimeBetweenDoorsMin = 1.3f;
  float TimeBetweenDoorsMax = 6.0f;
  std::vector<Minigame_DoorItem> doorItems;
  std::vector<engine::Ref<Character>> enemies;
  float _t = 0.0f;
  float timeout = 3.0f;
  int _currentDoor = 0;
  int _currentEnemy = 0;
  std::vector<int> enemySpawnIds;

  void Awake() override;
  void Start() override;
  void Execute() override;
  void Update() override;
  void hPlayersChanged(std::string_view newMode) override;
  void OnDestroy() override;

  void SpawnEnemy();
  /// The entrance of enemy `idEnemy` through door `idDoor` (run on `Game`).
  engine::Routine EnterEnemy(int idDoor, int idEnemy);
  [[nodiscard]] bool EnemySpawned(int idEnemy) const;
  /// No enemy of the group is active and enabled any more.
  [[nodiscard]] bool AllDefeated() const;
  /// The chart an enemy of that name fights with.
  static std::string ChartFor(const std::string& name);

  static void Register(engine::TypeRegistry& reg);

 private:
  void Release(int door, int enemy);
  engine::Connection _playersChanged;
};

}  // namespace qor
