#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/core/LMinigame.h"
#include "game/services/Options.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class HUDHpBar;
class InputState;
class ItemGenerator;
class ThrowBattle_EnemyAI;

/// One difficulty's tuning of the throw battle.
struct ThrowBattle_Difficulty {
  bool enabled = false;
  OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS difficulty = OptionsEnum_DIFFICULTYLEVEL::DIFFICULTY_LEVELS::EASY;
  float speedEnemies = 5.0f;
  float minPauseBetweenThrow = 3.0f;
  float maxPauseBetweenThrow = 5.0f;
  float delayShowTarget = 0.0f;
  float speedItem = 0.4f;
  float damageItem = 2.0f;
  int numExtraEnemies = 4;
};

/// The fruit-throwing battle: a row of enemies across the shop throws fruit at the heroes, who keep
/// their controls but whose grab button picks up and throws fruit. Downed enemies are replaced
/// while reinforcements last; the battle is won when none is left standing. It cannot be lost
/// here: downed heroes are revived by their partner's grab presses.
class Minigame_ThrowBattle : public LMinigame {
 public:
  std::string ID;
  std::vector<ThrowBattle_Difficulty> difficulties;
  std::vector<engine::Ref<Character>> enemies;
  engine::Ref<ItemGenerator> itemEnemies;
  engine::Ref<ItemGenerator> itemAI;
  std::vector<engine::Ref<engine::Object>> launchPositions;
  std::vector<engine::Ref<engine::Object>> launchPositionsAI;
  engine::Ref<engine::Object> targetModel;
  engine::Ref<engine::Object> spawnPoint;
  engine::Ref<engine::Object> extraEnemyTemplate;
  std::vector<engine::Ref<engine::Object>> activateOnEnd;
  std::vector<engine::Ref<engine::Object>> deactivateOnEnd;
  float totalHealth = 0.0f;
  float currentHealth = 0.0f;
  engine::Ref<engine::Object> healthBar;
  engine::Ref<HUDHpBar> _healthBar;
  float speedEnemies = 5.0f;
  float minPauseBetweenThrow = 3.0f;
  float maxPauseBetweenThrow = 5.0f;
  float delayShowTarget = 0.0f;
  float speedItem = 0.4f;
  float damageItem = 2.0f;
  int numExtraEnemies = 3;

  engine::Ref<Character> gorm, valix;
  bool isInitialized = false;
  bool gormIsPlayer = true;
  bool valixIsPlayer = true;
  std::vector<std::shared_ptr<ThrowBattle_EnemyAI>> AIs;
  std::vector<engine::Ref<engine::Object>> targets;
  std::shared_ptr<ThrowBattle_EnemyAI> aiGorm, aiValix;
  float numHitGorm = 0.0f;
  float numHitValix = 0.0f;
  float _gormOriginalHP = 0.0f;
  float _valixOriginalHP = 0.0f;
  bool spawning = false;
  int freeSlotInList = 0;

  static inline const std::string NO_HITS = "NO_HITS_";

  void Start() override;
  void Update() override;
  void Execute() override;
  void Enter() override;
  void Initialize();
  void SetDifficulty();
  /// The grab button of both heroes while the battle runs: picks up, throws, revives.
  void ProcessGrabInput(Character* character, InputState& input);
  void End();
  /// Downs every enemy and leaves no reinforcement: the next step wins the battle.
  void ForceSuccess();
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void StartOnGame(engine::Routine r);
  engine::Routine StartRoutineAIs();
  engine::Routine SpawnRoutine(engine::Ref<Character> fighter);
  void UpdateHealthBar();
  void CheckSuccess();
  /// Restores what entering took (switching, the current minigame) without following an exit.
  void LeaveBookkeeping();
  [[nodiscard]] static bool Stands(const Character* c);

  bool _started = false;
  bool _entered = false;
  bool _savedSwitch = true;
  bool _won = false;
};

}  // namespace qor
