#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/input/Controller.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"
#include "game/core/LMinigame.h"

namespace engine {
class BaseSprite;
class Letterbox;
class LowColorPalette;
class PhotoFilter;
class Vignette;
class Object;
class SpriteAnimator;
class SpriteCollection;
class TextMesh;
class TypeRegistry;
}  // namespace engine

namespace qor {

class DuelTargetParticle;
class MobileInputManager;

class Character;
class HUDHpBar;

/// The subtractive generator the duel shuffles with: seeded, it always gives the same draws, so
/// every play of a level replays the same sight paths.
class DuelRandom {
 public:
  explicit DuelRandom(int seed);
  /// A whole number in 0..n-1.
  int Next(int n);

 private:
  int Sample();
  std::array<int, 56> _t{};
  int _a = 0;
  int _b = 21;
};

/// A tuning row of a duel for one difficulty.
struct DuelDifficulty {
  bool enabled = false;
  int difficulty = 0;
  int numBulletForPlayer = 3;
  float timeout = 20.0f;
  float crossSpeed = 4.0f;
  float precisionDistance = 0.7f;
  float damagOnFail = 20.0f;
};

/// One place the sights visit: a gunman to shoot, or a decoy they only pass over.
struct DuelTarget {
  engine::Ref<engine::Object> target;
  bool hit = false;
  bool onlyCoop = false;
  engine::Ref<engine::BaseSprite> enemySprite;
  bool isFakeTarget = false;
  /// Its ring, made on first use from the target-particle template.
  engine::Ref<DuelTargetParticle> duelTargetParticle;
};

/// A hero's sight: the cross itself, the player labels shown over it in co-op, and the button to
/// press shown on it (the gamepad icon with touch controls, the cabinet's key with its label).
class DuelCrossSight : public engine::Component {
 public:
  engine::Ref<engine::BaseSprite> crossShight;
  engine::Ref<engine::SpriteAnimator> btn;
  engine::Ref<engine::SpriteAnimator> key;
  engine::Ref<engine::TextMesh> text;
  engine::Ref<engine::Object> player1label;
  engine::Ref<engine::Object> player2label;

  void Start() override;
  void SetColor(const engine::Color& c);
  /// The shot's squeeze of the sight, back to its own size at the end.
  void ShootAnimation();
  /// The gamepad icon on (playing "xbONE_X_up", the key hidden) or off.
  void ShowPadIcon(bool shown);
  /// The cabinet's key in the button's colour with its label (the gamepad icon hidden).
  void ShowCabKey(const engine::Color& color, const std::string& label);
  static void Register(engine::TypeRegistry& reg);
};

/// A scripted scene after a duel's outcome; the base only waits its delay.
class CustomScript : public engine::Component {
 public:
  float delay = 0.0f;
  void Execute(float d);
  /// Whether the scene is still playing.
  [[nodiscard]] bool running() const { return _running; }
  void SetRunning(bool r) { _running = r; }
  static void Register(engine::TypeRegistry& reg);

 protected:
  virtual engine::Routine Sequence();

 private:
  bool _running = false;
};

class Duel1_fail : public CustomScript {
 protected:
  engine::Routine Sequence() override;
};

/// The first duel won: the waitress runs off to the left and strikes her pose.
class Duel1_success : public CustomScript {
 public:
  engine::Ref<Character> waitress;

 protected:
  engine::Routine Sequence() override;
};

/// The second duel lost: the deputy gloats.
class Duel2_fail : public CustomScript {
 public:
  engine::Ref<Character> vicesceriffo;

 protected:
  engine::Routine Sequence() override;
};

/// The second duel won: the deputy loses his hat and his trousers, and runs.
class Duel2_success : public CustomScript {
 public:
  engine::Ref<engine::Object> preVicesceriffo;
  engine::Ref<Character> vicesceriffo;
  engine::Ref<engine::Object> hat;

 protected:
  engine::Routine Sequence() override;
};

/// The gun duel: after a lead-in the heroes draw, the world slows into bullet time and each human
/// hero's sight sweeps the gunmen in a shuffled order; attack0 fires. All real targets down wins,
/// the time (real time) or the bullets running out loses.
class Minigame_Duel : public LMinigame {
 public:
  enum class StatusMG { TUTORIAL = 0, TAKEGUNS = 1, AIM = 2, SWITCH = 3, SUCCESS = 4, FAIL = 5 };
  enum class BULLETTIME_STATE { OFF = 0, ON = 1, TURINING_ON_PT0 = 2, TURINING_ON_PT1 = 3 };
  enum class Action { Attack0 = 0, Attack1 = 1 };

  std::string ID;
  std::vector<std::string> hitAnims{"hit_step_on", "hit_hand", "pants_down"};
  std::vector<engine::Ref<engine::SpriteAnimator>> enemiesPre;
  std::vector<engine::Ref<Character>> enemiesPost;
  int numEnemiesInSinglePlayer = 3;
  int numBulletForPlayer = 3;
  engine::Ease targetEase = engine::Ease::Linear;
  float pointsHit = 50.0f;
  int numHitGorm = 0;
  int numHitValix = 0;
  bool disableTargetOnHit = true;
  std::vector<DuelTarget> targets;
  std::vector<DuelTarget> _targets;
  float timeout = 20.0f;
  float timeBetweenShots = 0.2f;
  float _time = 0.0f;
  float damagOnFail = 20.0f;
  float crossSpeed = 1.0f;
  float precisionDistance = 1.0f;
  engine::Color colorOnTarget{1.0f, 0.0f, 0.0f, 1.0f};
  bool hideCrossSightWith0Bullet = true;
  engine::Ref<engine::Vignette> bulletTimeVignette;
  engine::Ref<engine::Letterbox> bulletTimeLetterbox;
  engine::Ref<engine::PhotoFilter> bulletTimePhotoFilter;
  engine::Ref<engine::LowColorPalette> bulletLowFi;
  engine::Ref<DuelCrossSight> gormCross;
  engine::Ref<DuelCrossSight> valixCross;
  engine::Ref<engine::Object> TimeBar;
  engine::Ref<engine::TextMesh> TimeLabel;
  engine::Ref<engine::TextMesh> TimeLabelShadow;
  /// Heights the time bar slides to and away to (the HUD's own units).
  float timeBarInY = 1000.0f;
  float timeBarOutY = 850.0f;
  engine::Ref<engine::Object> HUDPortraitGorm;
  engine::Ref<engine::Object> HUDPortraitValix;
  /// Template of a bullet icon: its first child is the bullet that is spent.
  engine::Ref<engine::Object> HUDBulletSprite;
  std::vector<engine::Ref<engine::Object>> HUDBulletsGorm, HUDBulletsValix;
  /// Layout of the bullet bars on the HUD: slot s puts its portrait at x = s * spacing + x0; the
  /// bars drop from the hidden height to the shown one; icon i sits i * step + offset from it.
  float bulletSlotSpacing = 1100.0f, bulletSlotX = 445.0f, bulletHiddenY = 1460.0f, bulletShownY = 1305.0f;
  float bulletIconStep = 60.0f, bulletIconOffset = 70.0f;
  /// Show the button label on the sights (arcade cabinet only), the one bound to `actionShot`.
  bool ShowInputButtons = true;
  Action actionShot = Action::Attack0;
  /// The touch fire button: while the sights are up the action button A takes the look of the
  /// fire renderers at three times its size and, with `mobileBtnFireRef`, sits on that object.
  engine::Ref<MobileInputManager> _mobileInputManager;
  engine::Ref<engine::Object> mobileBtnFireRef;
  engine::Ref<engine::BaseSprite> btnAUpRenderer, btnADownRenderer, btnFireUpRenderer, btnFireDownRenderer;
  engine::Color btnFireUpColor{1.0f}, btnFireDownColor{1.0f};
  std::string btnFireUp, btnFireDown;
  engine::Vector3 btnAsize{1.0f};
  float delayScriptSuccess = 2.0f;
  engine::Ref<CustomScript> scriptSuccess;
  engine::Ref<CustomScript> scriptFail;
  std::vector<DuelDifficulty> difficulties;
  bool gormIsPlayer = false;
  bool valixIsPlayer = false;
  bool CoopMode = false;
  StatusMG status = StatusMG::TUTORIAL;
  float _t = 0.0f;
  int maxEnemies = 0;
  std::string soundHitTarget, soundMissTarget, soundShot, soundEnemyEscape;
  std::vector<engine::Ref<engine::Object>> enemyGuns;
  std::vector<engine::Ref<engine::Object>> gunsDestinations;
  engine::Ref<engine::Object> gormGun;
  engine::Ref<engine::Object> valixGun;
  /// Loaded at start from "Particles/TargetParticle" and "GunMuzzle" (assets, never in the scene).
  engine::Ref<engine::Object> targetParticleTemplate, muzzleTemplate;
  /// In co-op: the player-one and player-two labels over the heroes, copied from the sights'.
  engine::Ref<engine::Object> tPlayerOne, tPlayerTwo;
  float speedThrow = 0.8f;
  int _startGormTarget = -1, _startValixTarget = -1, _endGormTarget = -1, _endValixTarget = -1;
  float _tGorm = 0.0f, _tValix = 0.0f;
  bool gormCrossOnTarget = false, valixCrossOnTarget = false;
  int idEnemyAimedGorm = -1, idEnemyAimedValix = -1;
  int _gormBullets = 3, _valixBullets = 3;
  bool isInitialized = false;
  bool _missedAtLeastOne = false;
  int currentTargetGorm = 0, currentTargetValix = 0;
  std::vector<int> targetSequenceGorm, targetSequenceValix;
  int seed = 123;
  float _t_bullet_gorm = 10.0f, _t_bullet_valix = 10.0f;
  BULLETTIME_STATE _bulletTimeState = BULLETTIME_STATE::OFF;
  float bulletWarm = 0.0f;

  void Start() override;
  void Update() override;
  void Execute() override;
  /// Prepares a play once per activation (the lead-in cutscene may call it before the node runs).
  void Initialize();
  void SetDifficulty();
  void ProcessInput(engine::Component* sender, InputState& inputState) override;
  void HitEnemy(int index);
  void CheckBullets(bool missed);
  /// A new visiting order for one sight: every target still to shoot (decoys too), but not the
  /// ones the sights are moving to now.
  std::vector<int> shuffleSequence();
  /// Every target of this play is down (decoys need not be).
  [[nodiscard]] bool EnemiesDefetaed() const;
  void ProcessAchievements();
  /// Gives the play back: heroes idle, HUD and director on, switching as it was.
  void end();
  /// A player joined or left while the duel runs: the computer-driven heroes stand idle again.
  void hOnPlayersChanged();
  void OnDestroy() override;
  /// The hero's button label on his sight, from the cabinet's colour and label for `actionName`;
  /// only on the arcade cabinet with `ShowInputButtons`.
  void SetCrossAnimationAccordingToActionButton(const Character* player, engine::ControllerType controllerType,
                                                const std::string& buttonName, const std::string& actionName);
  /// Takes the touch fire button over for the aim, and gives it back as it was.
  void TakeOverFireButton();
  void GiveBackFireButton();

  static void Register(engine::TypeRegistry& reg);

 private:
  /// Remembers the touch fire button's look (once, at start).
  void RememberFireButton();
  /// The gamepad icons on the sights that are on a target (touch controls only).
  void ShowTouchIcons();
  /// The label of the button bound to "Attack0" on the hero's sight, while hints are on.
  void LabelSight(const Character* hero);
  void MoveSight(bool gorm);
  void BeginMove(bool gorm, int target);
  void HiglightTargets();
  void UpdateBulletTime();
  void UpdateTimeDisplay();
  void TakeGuns();
  void InitHUDBullets();
  void SetBulletBar(engine::Object* portrait, std::vector<engine::Ref<engine::Object>>& icons, int slot);
  void UseBullet(engine::Object* icon, bool missed);
  void ClearHUDBullets();
  engine::Routine ShowBullets();
  engine::Routine HideBullets();
  void ShowCrossSights();
  void HideCrossSight(const Character* hero);
  /// The hero's first hand point in the frame shown (his position without a drawer).
  static engine::Vector3 HandPoint(Character& hero);
  /// A muzzle flash at `at`, scaled by `scale` (it clears itself away).
  void MuzzleFlash(const engine::Vector3& at, float scale = 1.0f);
  /// A hidden copy of a sight's player label, 3 units over `hero`.
  static engine::Object* LabelOver(engine::Object* label, const Character* hero);
  void StartOnGame(engine::Routine r);
  void PlayOn(const std::string& path, engine::Object* at);
  [[nodiscard]] engine::Vector3 AimPoint(int index) const;
  [[nodiscard]] Character* Gorm() const { return _gorm.Get(); }
  [[nodiscard]] Character* Valix() const { return _valix.Get(); }
  engine::Routine SwitchToAim();
  engine::Routine SwitchToResult();
  engine::Routine WinSequence();
  engine::Routine LoseSequence();
  engine::Routine SimulateThrow(engine::Ref<engine::Object> gun);

  engine::Ref<Character> _gorm, _valix;
  engine::Ref<HUDHpBar> _timeBar;
  engine::Vector3 _gormFrom{0.0f}, _valixFrom{0.0f};
  engine::Vector3 gormGunPosition{0.0f}, valixGunPosition{0.0f};
  bool _started = false;
  bool _resultStarted = false;
  std::shared_ptr<const engine::SpriteCollection> _btnFireUpCollection, _btnFireDownCollection;
  engine::Connection _playersChanged;
};

}  // namespace qor
