#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/characters/Character.h"
#include "game/core/InputState.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class TypeRegistry;
class Object;
class BaseSprite;
}  // namespace engine

namespace qor {

/// A shot of the train boss fight: the gatling's (EVIL) or a hero's revolver (GOOD). It flies
/// straight until its time is up or it bursts on what it reached.
class Bullet : public engine::Component, public IDamagerItem {
 public:
  Character::Faction faction = Character::Faction::GOOD;
  float speed = 80.0f;
  engine::Vector3 direction{-1.0f, 0.0f, 0.0f};
  float damage = 2.0f;
  float maxTime = 2.0f;
  bool exploded = false;

  /// Bursts once: stops, shows its burst and is gone 0.25 s later.
  void Explode();
  void Update() override;
  [[nodiscard]] float GetDamageValue() const override { return damage; }
  [[nodiscard]] engine::Vector3 GetPosition() const override;
  /// A copy of `tmpl` placed under play, on its way from `at` along `dir`.
  static Bullet* Fire(const engine::Object* tmpl, Character::Faction faction, float maxTime, const engine::Vector3& at,
                      const engine::Vector3& dir, float speed);
  static void Register(engine::TypeRegistry& reg);

 private:
  float _life = 0.0f;
  float _burst = 0.0f;
};

namespace LVL_TRAINBOSS {

/// The boss's mounted gun: aimed by the fight, it fires one time in two on each tick while it runs,
/// shakes with recoil, and reports every hero's shot that reaches it.
class Gatling : public engine::Component {
 public:
  engine::Vector3 direction{0.0f};
  engine::Vector3 _lerpDirection{-1.0f, 0.0f, 0.0f};
  engine::Ref<engine::Object> mouth;         ///< where the bullets leave
  engine::Ref<engine::Object> hitBoxOrigin;  ///< centre of the sphere the heroes' shots must reach
  engine::Ref<engine::Object> bulletTemplate;
  engine::Ref<engine::Object> muzzle;  ///< the flash, shown while it runs
  bool paused = true;
  engine::Event<Bullet*> OnHit;
  int shotsFired = 0;

  void Toggle(bool on) { paused = !on; }
  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Fire();
  engine::Vector3 _originalPosition{0.0f};
};

/// A hero's aiming mark: one press of attack shows it wobbling round the gun, the next fires. Where a
/// node hands it the hero's movement (`Steer`), the direction moves the mark off the point it
/// wobbles round; each show starts on that point.
class CrossSight : public engine::Component {
 public:
  enum class STATE { OFF = 0, ON = 1 };
  engine::Ref<Character> character;
  engine::Ref<engine::Object> target;
  engine::Ref<engine::BaseSprite> crossSprite;
  engine::Ref<engine::Object> bulletTemplate;
  engine::Event<Bullet*> OnShoot;
  float _time = 0.0f;
  STATE _state = STATE::OFF;
  /// Steering: units a second a full push moves the mark, and how far either way (across and up)
  /// from its point it can be taken.
  float steerSpeed = 6.0f;
  float steerReach = 4.0f;
  /// Where steering has taken the mark's wobble from `target` (zero: never steered).
  engine::Vector3 _steer{0.0f};

  [[nodiscard]] bool isOn() const { return _state == STATE::ON; }
  /// The wobble's offset at time `t` (the mark sits at the target + 2 x offset).
  [[nodiscard]] static engine::Vector3 Offset(float t);
  void Show();
  void Hide();
  void ProcessInput(InputState& input);
  /// While on: the hero's movement (across: x, into the screen: up) moves the mark this frame.
  void Steer(const engine::Vector3& move);
  void Shoot();
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void Step();
  engine::Routine BackToIdle();
};

}  // namespace LVL_TRAINBOSS
}  // namespace qor
