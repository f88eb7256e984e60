#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;

/// Marks where a horde's enemy appears.
class LEnemyGroupHordeRespawner : public engine::Component {
 public:
  /// Place the enemy exactly here (it fades in); otherwise the place is pushed out of the screen.
  bool fadeEnemy = false;
};

/// A further wave of an enemy group: its enemies stay hidden until it is released, then appear at
/// its respawn points or just outside the screen; it releases the next wave at its kill threshold.
class LEnemyGroupHorde : public engine::Component {
 public:
  /// Its enemies are down and so is every later horde.
  bool isDefeated = false;
  /// The wave's fighters; when empty, every fighter under the horde object at creation.
  std::vector<engine::Ref<Character>> enemies;
  /// When empty, every respawner under the horde object at creation.
  std::vector<engine::Ref<LEnemyGroupHordeRespawner>> respawnPoints;
  /// The next wave, or none.
  engine::Ref<LEnemyGroupHorde> nextHorde;
  /// Percent (0..100) of the wave's health to beat before the next wave comes.
  float percentageKill = 0.0f;
  /// Rotating index into respawnPoints.
  int currentRespawnPoint = 0;
  /// Sum of the enemies' health at creation.
  float groupHealth = 0.0f;
  /// percentageKill / 100.
  float floatPerc = 0.0f;
  /// Released (once only).
  bool executed = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Releases the wave: each enemy is put at a respawn place, switched on and faded in. Once only.
  void Execute();
  [[nodiscard]] bool IsExecuted() const { return executed; }
  /// The next place an enemy appears at (advances the rotation).
  engine::Vector3 SelectRespawnPoint();
  /// Pushes a point within 15 units of the heroes' middle 15 units further out to its side.
  [[nodiscard]] static engine::Vector3 BringOutOfScreen(const engine::Vector3& point);
  /// True when a complete navigation path leads from `spawnPosition` to the first hero.
  static bool CalculateNewPath(const engine::Vector3& spawnPosition);
  /// Strikes down every enemy of this wave and of every later one.
  void KillEveryone();

  static void Register(engine::TypeRegistry& reg);

 private:
  void HideEnemies();
  bool _hidden = false;
};

/// Standing: its Character is active and enabled.
[[nodiscard]] bool EnemyIsStanding(const Character* enemy);
/// Counts the standing enemies and sums their health; true when none stands.
bool EnemiesDown(const std::vector<engine::Ref<Character>>& enemies, float& remaining);
/// Lands a blow at strength 10000 from the first hero on every enemy (their Character switched off
/// first, `stunnedCount` set, objects switched off when `hide`); the hero's strength is kept.
void StrikeDown(const std::vector<engine::Ref<Character>>& enemies, int stunnedCount, bool hide);

}  // namespace qor
