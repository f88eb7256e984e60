#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/core/LMinigame.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class Object;
class TypeRegistry;
class TextMesh;
class Grayscale;
class Collider;
}  // namespace engine

namespace qor {

class Character;
class HUDButtonHint;
class Minigame_TRAINROOF;

/// The low obstacle that sweeps across the train's roof: whatever fighter it touches is reported to
/// the roof fight, which decides the blow.
class LVL_TRAIN_RoofDamager : public engine::Component, public IDamagerItem {
 public:
  engine::Ref<Minigame_TRAINROOF> minigame;
  [[nodiscard]] float GetDamageValue() const override { return 50.0f; }
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Register(engine::TypeRegistry& reg);
};

/// The fight on the roofs of the moving train: waves of enemies on each carriage; every 15 s of
/// fighting an obstacle comes along the roof, the picture greys and slows, and a player who presses
/// block in time ducks under it (a computer hero always does); after two the heroes run on to the
/// next carriage. After the fourth carriage the node follows its success exit.
class Minigame_TRAINROOF : public LMinigame {
 public:
  enum class TrainRoofPhase { WAIT = 0, SPAWN = 1, FIGHT = 2, WARNING = 3, QUICKTIME = 4, DAMAGER = 5, JUMP = 6, END = 7 };
  engine::Ref<LVL_TRAIN_RoofDamager> roofDamager;
  int carrozza = 0;
  TrainRoofPhase state = TrainRoofPhase::WAIT;
  int quicktimePerRoof = 2;
  int iQuickTime = 0;
  engine::Ref<engine::Object> cameraFollow;
  std::vector<engine::Ref<engine::Object>> cameraPos;
  std::vector<engine::Ref<engine::Object>> enemyTemplates;
  std::vector<engine::Ref<Character>> SpawnedEnemiesList;
  engine::Ref<HUDButtonHint> gorm_hint, valix_hint;
  engine::Ref<engine::Object> danger_text;
  engine::Ref<engine::Grayscale> grayscale;
  float _deltaTime = 0.0f;
  bool gormDodge = false, valixDodge = false;
  float _deltaTimeFight = 0.0f;
  float _deltaTimeFightSpawn = 0.0f;

  /// The window to press block, in real seconds: 3, 2, 1 by difficulty.
  [[nodiscard]] static float QuickTimeDuration();
  /// Enemies per reinforcement: 1, 2, 3 by difficulty.
  [[nodiscard]] static int SpawnEnemiesBasedOnDifficulty();

  void Execute() override;
  void Update() override;
  void ProcessInput(engine::Component* sender, InputState& input) override;
  void OnCharacterHitted(Character* character, IDamagerItem* damager);
  void EndMinigame();
  static void Register(engine::TypeRegistry& reg);

 private:
  void SpawnEnemies();
  void SpawnEnemy();
  void UpdateFight();
  void StartQuicktime();
  void EndQuicktime();
  void Jump();
  void StopCharacters();
  void ResumeCharacters();
  void SetEnemiesInput(bool on);
  engine::Routine Sweep();
  engine::Routine MoveOn(float toX);
  engine::Routine EndLater();
  engine::Routine TimeScaleTo(float to, float seconds, float grayTo);
  engine::Ref<Character> _gorm, _valix;
  bool _running = false;
  int _fx = 0;  // the running time-scale routine's number; an older one stops
};

}  // namespace qor
