#pragma once
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "game/core/LMinigame.h"

namespace engine {
class Object;
class ParticleSystem;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class HUDCharacter;
class LVL_LUNAPARK_MiniRocketRail;
class PickableItem;

/// The fun park's boss fight: the boss's own states carry the fight (talk, taunts, attacks,
/// charges, calls for henchmen, the escape) and end it; this node holds the arena the states read,
/// spawns the henchmen, switches computer heroes between the fight's charts and their own, keeps
/// the rocket inside the arena and points the hand at it while it lies on the ground.
class Minigame_LVL_LUNAPARKBOSS : public LMinigame {
 public:
  enum class STATE { INTRO = 0, PHASE_A = 1, PHASE_B = 2, PHASE_C = 3 };
  enum class VALIX_STATE { IDLE = 0, DOG = 1, DEFAULT = 2 };
  enum class GORM_STATE { IDLE = 0, RAIL = 1, DEFAULT = 2 };
  static constexpr const char* kValixChart = "Valix/MG_LunaParkBossAI";
  static constexpr const char* kGormChart = "Gorm/MG_LunaParkBossAI";
  static constexpr const char* kNormalChart = "Valix/Main";
  static constexpr const char* kHenchmanChart = "EnemyBase/SearchTarget";
  /// The rocket is never let past this depth (the back of the arena).
  static constexpr float kRocketMinZ = -7.6f;

  /// The fight of the scene; set at creation.
  static inline engine::Ref<Minigame_LVL_LUNAPARKBOSS> instance;

  std::vector<engine::Ref<Character>> SpawnedEnemies;
  STATE state = STATE::PHASE_B;
  engine::Ref<Character> boss;
  std::vector<engine::Ref<engine::Object>> rocketTargets;
  engine::Ref<PickableItem> pickableRocket;
  engine::Ref<LVL_LUNAPARK_MiniRocketRail> rocketRail;
  engine::Ref<engine::Object> bossStartPosition;
  engine::Ref<engine::Object> bossEndPositionMin;
  engine::Ref<engine::Object> bossEndPositionMax;
  std::vector<engine::Ref<engine::Object>> enemiesSpawnerPositions;
  engine::Ref<engine::Object> enemiesTemplate;
  engine::Ref<engine::SpriteAnimator> dwarf;
  engine::Ref<engine::ParticleSystem> footstepsParticle;
  engine::Ref<HUDCharacter> HUDboss;
  float chargeTime = 0.0f;
  float callTime = 0.0f;
  VALIX_STATE _valixState = VALIX_STATE::IDLE;
  GORM_STATE _gormState = GORM_STATE::IDLE;
  engine::Ref<engine::Object> handHint;

  void Awake() override;
  void Enter() override;
  void Exit() override;
  void Update() override;
  void OnDestroy() override;
  [[nodiscard]] bool CanSwitch() const override { return true; }
  void hPlayersChanged(std::string_view newMode) override;

  /// A batch of 4 to 7 henchmen at random spawn points; only the first of a batch drops items.
  void SpawnEnemies();
  /// Every henchman still standing is knocked out by one last blow of Gorm's (the escape, and the
  /// developers' kill-all chord).
  void KnockOutHenchmen();
  /// The HUD slides away (the boss's escape).
  void HideHUD();
  /// The node has been run by the level logic and not yet left.
  [[nodiscard]] bool running() const { return _enabled; }

  static void Register(engine::TypeRegistry& reg);

 private:
  void ValixChart(Character* valix);
  void GormChart(Character* gorm);
  void KeepRocketInArena();
  void RocketHand();
  [[nodiscard]] bool HenchmanNear(const Character& hero) const;
  bool _enabled = false;
  bool _exited = false;
};

}  // namespace qor
