#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "game/core/LogicItem.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class Character;
class LEnemyGroupHorde;

/// A fight of the level script: the enemies placed under the node wait (idle or hidden) until it
/// runs, then hunt the heroes with the fight layer of the music up. It follows GoOnKillAtLeast once
/// enough of their health is beaten, GoOnKillAll once they and every chained horde are down.
class LEnemyGroup : public LogicItem {
 public:
  /// The group now fighting; none between fights.
  static inline engine::Ref<LEnemyGroup> current;

  std::string GoOnKillAll;
  std::string GoOnKillAtLeast;
  /// The group's fighters; when empty, every fighter under the node object at creation.
  std::vector<engine::Ref<Character>> enemies;
  /// Percent (0..100) of the group's health to beat for GoOnKillAtLeast and the first horde.
  int percentKill = 0;
  /// The enemies stay hidden until the group runs.
  bool ActivateOnExecute = false;
  /// Running the group also releases its first horde.
  bool ActivateNextHordeOnExecute = false;
  /// The first horde of the chain (dropped at start when GoOnKillAtLeast is set).
  engine::Ref<LEnemyGroupHorde> nextHorde;
  /// Sum of the enemies' health at creation.
  float groupHealth = 0.0f;
  /// percentKill / 100.
  float floatPerc = 0.0f;
  /// Horde count, filled by the debug dump.
  int nOrde = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Execute() override;

  /// Strikes down every enemy of the group and of its hordes (the developers' kill-all chord).
  void KillAll();
  /// True when a complete navigation path leads from `spawnPosition` to the first hero.
  static bool CalculateNewPath(const engine::Vector3& spawnPosition);

  /// Adds 1 to nOrde per horde of the chain from `horde`.
  void getnumOrde(const LEnemyGroupHorde* horde);
  /// Logs `horde`'s enemies, then those of every later horde.
  void PrintNextHorde(const LEnemyGroupHorde* horde);
  /// Logs the group's exits, horde count and enemies for the logic dump.
  void DebugInfo();

  static void Register(engine::TypeRegistry& reg);

 private:
  void FirstFrame();
  void Leave(const std::string& exit, const char* what);
  bool _firstFrameDone = false;
};

}  // namespace qor
