#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/core/LMinigame.h"
#include "game/states/CharacterState_ENEMY.h"

namespace engine {
class Object;
class TypeRegistry;
class Vignette;
class Letterbox;
class PhotoFilter;
class LowColorPalette;
class Renderer;
}  // namespace engine

namespace qor {

class Character;
class HUDHpBar;
class InputState;
class Bullet;

namespace LVL_TRAINBOSS {
class Gatling;
class CrossSight;
class Pile;
class TNT;
}  // namespace LVL_TRAINBOSS

/// The boss's hit reaction on the train: a plain hit whatever the blow (a blast does not stun
/// him), playing the clip the fight named last ("hit" from a blast, "gatling_hit" from a shot).
class CharacterState_HITTED_TRAINBOSS : public CharacterState_HITTED_ENEMY {
 public:
  using CharacterState_HITTED_ENEMY::Initialize;
  static inline std::string hitAnimationName = "hit";
  void Initialize(IDamagerItem* damager, const engine::Vector3& pushVector, DamagerHitType hitType) override;
  void SelectAnimation(CharacterAttack* attack, const CharacterAttack::AttackArea* attackArea) override;
  [[nodiscard]] std::string ToString() const override { return "CharacterState_HITTED_TRAINBOSS"; }
};

/// The fight on the train's last wagon. In the dynamite phase the boss throws sticks from his spot
/// and the heroes throw them back; a blast beside him sends him to his gatling. There he sprays the
/// heroes, who hide behind the crate piles and aim their revolvers (bullet time while a sight is
/// up); a shot at the gun hurts him and sends him back to the dynamite. At his health floor the
/// ending shows the film set and the level is complete.
class Minigame_LVL_TRAINBOSS : public LMinigame {
 public:
  enum class MINIGAME_STATE { GATLING = 0, TNT = 1, END = 2 };
  enum class BOSS_STATE {
    MOVE_TO_GATLING = 0,
    MOVE_TO_TNT = 1,
    START_USING_GATLING = 2,
    USING_GATLING = 3,
    START_USING_TNT = 4,
    USING_TNT = 5,
    END = 6
  };
  enum class BULLETTIME_STATE { OFF = 0, TURINING_ON_PT0 = 1, TURINING_ON_PT1 = 2, ON = 3 };
  static constexpr const char* kFightChart = "Valix/MG_WesternBossAI";
  static constexpr float kTimeScaleBase = 1.4f;

  static inline engine::Ref<Minigame_LVL_TRAINBOSS> instance;

  engine::Ref<Character> boss;
  engine::Ref<engine::Object> bossGatlingTarget, bossTNTTarget;
  engine::Ref<LVL_TRAINBOSS::Gatling> gatling;
  engine::Ref<engine::Object> gatlingCrossSightTarget;
  engine::Ref<HUDHpBar> bossHpBar;
  engine::Ref<LVL_TRAINBOSS::CrossSight> gormCrossSight, valixCrossSight;
  std::vector<engine::Ref<LVL_TRAINBOSS::Pile>> piles;
  engine::Ref<engine::Object> bossTNTTemplate;
  engine::Ref<engine::Object> tntSpawnPoint;
  engine::Ref<engine::Object> set, bg;
  engine::Ref<engine::Object> regista;  ///< the director of the film set, who speaks at the end
  /// The bullet-time look on the game camera.
  engine::Ref<engine::Vignette> bulletTimeVignette;
  engine::Ref<engine::Letterbox> bulletTimeLetterbox;
  engine::Ref<engine::PhotoFilter> bulletTimePhotoFilter;
  engine::Ref<engine::LowColorPalette> bulletLowFi;
  std::vector<engine::Ref<engine::Renderer>> gatlingMainRenderers;  ///< flashed during bullet time

  engine::Ref<Character> _gorm, _valix;
  engine::Ref<LVL_TRAINBOSS::TNT> _bossTNT;
  float hp_offset = 1000.0f;
  MINIGAME_STATE _minigameState = MINIGAME_STATE::TNT;
  BOSS_STATE _bossState = BOSS_STATE::MOVE_TO_GATLING;
  int nbHits = 0;
  int nbShots = 0;
  BULLETTIME_STATE _bulletTimeState = BULLETTIME_STATE::OFF;
  float bulletWarm = 0.0f;

  /// The health floor for a difficulty: 1000, 960, 920, else 0.
  [[nodiscard]] static float HealthFloor(int difficulty);
  /// The bar's value: 0 at the floor, 1 at full health.
  [[nodiscard]] float BarValue() const;
  [[nodiscard]] bool running() const { return _running; }

  void Enter() override;
  void Exit() override;
  void Update() override;
  void OnDestroy() override;
  void hPlayersChanged(std::string_view newMode) override;

  void SyncAIs();
  void ProcessAttackInput(Character* character, InputState& input);
  void ProcessThrowInput(Character* character, InputState& input);
  void ThrowTNT(Character* character);
  void RemovePile(LVL_TRAINBOSS::Pile* pile);
  void hGatlingHitted(Bullet* bullet);
  void hPlayerShoot(Bullet* bullet);
  void SwitchToTNTState();
  void SwitchToGatlingState();
  void SwitchToEndState();
  bool MoveBossTo(const engine::Object* target);
  /// The heroes' step: cover, gatling bullets, facing, bullet time.
  void UpdateGatlingCharacters();
  void ProcessBulletHit(Character* character);
  void UpdateBulletTime();
  /// The look follows the bullet time's state, settling in about 0.1 s of real time.
  void UpdateBulletTimeLook();
  [[nodiscard]] static bool InCover(const Character* hero, const std::vector<engine::Ref<LVL_TRAINBOSS::Pile>>& piles);

  static void Register(engine::TypeRegistry& reg);

 private:
  void UpdateMinigame();
  void UpdateBoss();
  void AimGatling();
  engine::Routine BossThrowTNT();
  engine::Routine EndSequence();
  void ShowHpBar(bool on);
  bool _running = false;
  bool _throwRoutine = false;
  engine::Connection _playersChanged;
};

/// Makes the boss's hit state known to the state table by name.
void RegisterTrainBossStates();

}  // namespace qor
