#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class BaseSprite;
class NavMeshObstacle;
class Object;
class SpriteAnimator;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class Minigame_BUMPERCARS;

namespace bumpercars {

/// How a driving direction is drawn: its class 0..4, the clip stem, the car's turn about the
/// vertical axis and the share of the full obstacle the car takes.
struct DirectionLook {
  int cls = 4;
  const char* clip = "dir90";
  const char* stem = "90";
  float angle = 90.0f;
  float obstacleScale = 1.0f;
};
[[nodiscard]] DirectionLook LookOf(const engine::Vector3& dir);

/// The pursuit's eight-way aim from `car` to `target`, starting from `oldDir` (kept when the
/// depth share of the way falls outside every band).
[[nodiscard]] engine::Vector3 AimTowards(const engine::Vector3& car, const engine::Vector3& target,
                                         const engine::Vector3& oldDir);

}  // namespace bumpercars

/// A hit box on a child of a car: the heroes' blows that reach it go to the car.
class Bumpercars_damage : public engine::Component, public IDamageableItem, public virtual IGameElement {
 public:
  void ApplyDamage(float damage, const engine::Vector3& push) override;
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  static void Register(engine::TypeRegistry& reg);
};

/// An arena edge: a z edge respawns the car, a y edge sends it along x, a plain one re-aims it.
class Bumbercars_border : public engine::Component {
 public:
  engine::Vector3 reflectVector{0.0f, 0.0f, -1.0f};
  engine::Color color{0.0f, 1.0f, 1.0f, 1.0f};
  static void Register(engine::TypeRegistry& reg);
};

/// An enemy-driven bumper car: chases the nearest hero in eight directions, rams fighters, bounces
/// off cars and edges; worn down by blows it crashes, throws its driver out and drops its stick.
class Bumpercar : public engine::Component, public IDamageableItem, public IDamagerItem {
 public:
  enum class Status {
    FREE = 0,
    PURSUIT = 1,
    PURSUIT_FAILED = 2,
    HIT_PLAYER = 3,
    HIT_ENEMY = 4,
    HIT = 5,
    ESCAPE = 6,
    WASTED = 7
  };
  static constexpr const char* kEngineEvent = "event:/Vehicle/Bumpercar/Bumpercar_Engine";

  float damageHit = 1.0f;
  float refreshDirectionTimer = 2.0f;
  float stamina = 100.0f;
  float speed = 0.2f;
  float acceleration = 0.1f;
  Status status = Status::FREE;
  /// Objects chased (their positions); every GOOD fighter when the scene gives none.
  std::vector<engine::Ref<engine::Object>> targets;
  engine::Vector3 currentDir{1.0f, 0.0f, 0.0f};
  engine::Ref<engine::Object> Drawer;
  engine::Ref<Character> EnemyDriver;
  engine::Ref<engine::Object> BumpercarStick;
  engine::Color bumpercarBodyColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color bumpercarFlagColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color enemyShirtColor{0.0f, 0.0f, 1.0f, 1.0f};
  engine::Color enemyHairColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Ref<engine::Object> Dr_body, Dr_elements, Dr_specular, Dr_lights, Dr_stick, Dr_enemy, Dr_enemy_SHIRT,
      Dr_enemy_HAIR;
  engine::Ref<engine::BaseSprite> EnemyShirt, EnemyHair, stickFlag;
  float radiusObstacle = 1.5f;
  engine::Vector3 sizeObstacle{1.0f};
  bool disableCollision = false;
  bool isPlayingWasted = false;
  bool AnimIsCompleted = true;
  bool AnimDamagedIsCompleted = true;

  void ApplyDamage(float damage, const engine::Vector3& push) override;
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  [[nodiscard]] float GetDamageValue() const override { return damageHit; }
  void Respawn();
  /// Counts for the arena's end: far from Gorm, or crashed with its driver gone.
  [[nodiscard]] bool IsWasted() const;
  /// One contact with another object (an edge, a car, a fighter; anything else is ignored).
  void OnContact(engine::Object& other);

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDestroy() override;

  [[nodiscard]] int lastRot() const { return _lastRot; }
  [[nodiscard]] float currentSpeed() const { return _currentspeed; }
  [[nodiscard]] const engine::EventInstance& engineSound() const { return _currentSoundInstance; }
  /// The clip each layer plays last (a..h), empty when none; for the look and the tests.
  [[nodiscard]] const std::string& lastClip(int layer) const { return _lastClips[static_cast<std::size_t>(layer)]; }

  static void Register(engine::TypeRegistry& reg);

 private:
  void PursuitTarget(float dt);
  void FollowCurrentDirection(float timeout, float dt);
  void ChangeDirRandomlyAndChangeStatus(Status st);
  void TurnToDirection();
  void PlayLayersAnim(const std::string& anim, const std::string& suffix);
  /// "hit", "damaged" or "wasted" of the current class; none before the car ever steered.
  void PlayOneShotClip(const char* kind);
  [[nodiscard]] bool MainSpriteFlipped() const;
  void PlayAttached(const char* sfx);
  void ShowDriverBalloon(const char* id, float seconds);
  void Wasted();
  void OnCompleteAnim();
  void OnCompleteAnimDamaged();
  static engine::Routine StunEnemy(engine::Ref<Character> driver);

  float _t = 0.0f;
  // A car of several colliders (its bumper and its hit box) touches a thing once per step.
  engine::Ref<engine::Object> _lastContact;
  std::uint64_t _lastContactStep = 0;
  std::uint64_t _step = 1;
  float _tbackFromHitEnemy = 0.0f;
  float _tbackFromHitPlayer = 0.0f;
  float _currentspeed = 0.0f;
  int _lastRot = -1;
  bool _flipped = false;
  engine::EventInstance _currentSoundInstance;
  engine::Ref<Minigame_BUMPERCARS> mg;
  engine::Ref<engine::NavMeshObstacle> obstacle;
  // Layers a..h: main, body, elements, specular, lights, driver, driver's hair, driver's shirt.
  std::array<engine::Ref<engine::SpriteAnimator>, 8> _animators{};
  std::array<engine::Ref<engine::BaseSprite>, 8> _sprites{};
  std::array<std::string, 8> _lastClips{};
};

}  // namespace qor
