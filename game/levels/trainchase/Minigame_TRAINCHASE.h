#pragma once
#include <string_view>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/core/LMinigame.h"

namespace engine {
class Object;
class Transform;
class TypeRegistry;
class SpriteAnimator;
}  // namespace engine

namespace qor {

class Character;
class Horse;
class RollingBarrel;
class LVL_WESTERN_TrainAnim;
class ScrollRecycler;

/// The ride after the train: both heroes on horseback close in on it while barrels and crates roll
/// at them; a jump (attack) clears one, a strike costs the horse health and pushes it back. Once the
/// chase meter is full the train is near: Valix leaps onto a wagon, Gorm rides to the ladder and
/// climbs, and with both on the roof the camera scrolls up and the node follows its success exit.
/// A horse out of health ends the game.
class Minigame_TRAINCHASE : public LMinigame {
 public:
  enum class MINIGAME_STATE { INTRO = 0, TRAIN_FAR = 1, TRAIN_NEAR = 2, ON_TRAIN = 3 };
  enum class VALIX_STATE { IDLE = 0, JUMPING = 1, ON_ROOF = 2 };
  enum class GORM_STATE { IDLE = 0, HORSE_MOVING_TOWARD_TARGET = 1, LADDER = 2, ON_ROOF = 3 };
  static constexpr const char* kRiderChart = "Valix/Idle";

  MINIGAME_STATE state = MINIGAME_STATE::INTRO;
  float _introTime = 0.0f;
  float _introMaxTime = 1.0f;
  engine::Ref<Horse> gormHorse, valixHorse;
  engine::Ref<engine::SpriteAnimator> gormOnHorseAnim, valixOnHorseAnim;
  engine::Ref<LVL_WESTERN_TrainAnim> train;
  engine::Ref<ScrollRecycler> bg;
  engine::Ref<engine::Object> trainFG;
  engine::Ref<engine::Object> barrelSpawner;
  bool _shakeCamera = true;
  engine::Vector3 _cameraFixedPosition{0.0f, 7.98f, -7.71f};
  std::vector<engine::Ref<engine::Object>> itemsToSpawn;
  float chaseValue = 0.0f;
  float chaseMax = 30.0f;
  engine::Ref<engine::Object> HUDroot;
  engine::Ref<engine::Object> gormTick, valixTick, trainTick;
  engine::Ref<engine::SpriteAnimator> fakeBoss;
  float difficultyMultiplier = 1.0f;
  engine::Vector3 _trainFarTarget{30.0f, 4.47f, -4.47f};
  engine::Vector3 _trainNearTarget{6.0f, 4.47f, -4.47f};
  engine::Vector3 _cameraScrollUpTarget{19.5f, 13.4f, -3.65f};
  float _hornTime = 0.0f;
  float _trainNearStateTime = 0.0f;
  engine::Vector3 _aiMoveVector{0.0f};
  bool _fakeBossAnimated = false;
  VALIX_STATE _valixState = VALIX_STATE::IDLE;
  GORM_STATE _gormState = GORM_STATE::IDLE;
  engine::Vector3 _gormHorseTarget{13.0f, 0.0f, -8.24f};
  float _spawnBarrelTime = 0.0f;
  float _nextSpawnTime = 3.0f;
  std::vector<engine::Ref<RollingBarrel>> _barrels;
  int _hittedBarrels = 0;
  /// The ridden track: a horse is kept between these corners (x and z), so that no rider leaves
  /// the picture by pushing on, or being pushed back, for ever.
  engine::Vector3 trackMin{-13.0f, 0.0f, -10.0f};
  engine::Vector3 trackMax{13.0f, 0.0f, -2.0f};
  /// The depth that splits the track: the computer rider dodges toward the other side of it.
  float aiDodgeDepth = -6.0f;

  void Enter() override;
  void Exit() override;
  void ProcessInput(engine::Component* sender, InputState& input) override;
  void hPlayersChanged(std::string_view newMode) override;
  void Update() override;
  void OnDestroy() override;

  [[nodiscard]] static float GetDifficulty();
  [[nodiscard]] static bool SuperDifficultBarrelJumpCheck();
  void UpdateBarrels();
  void UpdateTrainNearState();
  void CameraNoise();
  void UpdateCharacter(Character* character, Horse* horse, InputState& input);
  void StopHorse(Horse* horse, RollingBarrel* barrel);
  void hRemoveBarrel(RollingBarrel* rb);
  void ExitFromMinigame();
  [[nodiscard]] bool entered() const { return _entered; }
  [[nodiscard]] bool exited() const { return _exited; }

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine ShakeCamera();
  engine::Routine FakeBossRunAway();
  engine::Routine ValixClimb();
  engine::Routine GormLadder();
  engine::Routine ScrollUp();
  void Spawn(const engine::Object* tmpl, const engine::Vector3& at);
  void SetPhase(MINIGAME_STATE phase);
  void UpdateMeter();
  [[nodiscard]] float TrainX() const;
  engine::Ref<Character> _gorm, _valix;
  bool _entered = false, _exited = false;
};

}  // namespace qor
