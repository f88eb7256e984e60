#pragma once
#include <optional>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The trailer's throwing toy projectile: rests on the launcher's arrow while it is aimed and
/// charged (a row of dots and a marker preview its flight), then flies a ballistic arc.
class KSBullet : public engine::Component {
 public:
  enum class BULLET_STATE { IDLE = 0, MOVING = 1, DESTROYED = 2 };
  static constexpr float G = 9.81f;

  float startVelocity = 5.0f;
  float maxStartVelocity = 50.0f;
  float alpha = 45.0f;
  float minAlpha = 5.0f, maxAlpha = 90.0f;
  float beta = 0.0f;
  float minBeta = -50.0f, maxBeta = 50.0f;
  float speedCharge = 3.0f;
  float speedMultiplier = 1.0f;
  BULLET_STATE state = BULLET_STATE::IDLE;
  engine::Ref<engine::Object> pointTrajectoryTemplate;
  engine::Ref<engine::Object> targetTrajectory;
  int numPoints = 20;
  float frequencyPoints = 0.1f;
  engine::Ref<engine::Object> _freccia;
  float t = 0.0f;
  float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  std::vector<engine::Ref<engine::Object>> points;

  [[nodiscard]] engine::Vector3 direction() const { return _direction; }

  /// The flight position at time `time` (stored in x, y, z).
  engine::Vector3 ApplyProjectileMotion(float time);
  /// Where the flight comes back to height 0; none when it never does (a launch below the ground
  /// that does not climb back).
  [[nodiscard]] std::optional<engine::Vector3> GetGroundTarget() const;
  void UpdateTrajectory();
  void Launch();
  void ChangeState(BULLET_STATE s);
  /// Goes on flying from here with the speed scaled by `bounciness` and the angles just set.
  void Bounce(float bounciness);
  /// Launch speed gained over `dt` of charging (capped), with the preview run again.
  void Charge(float dt);

  void Awake() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void IdleStep();
  void MovingStep();
  void SetLaunchPoint(const engine::Vector3& p);
  void ShowDots(bool on);
  engine::Vector3 _direction{0.0f};
};

/// The launcher a hero holds: arms a projectile when enabled (and on S, and after an explosion),
/// eases its aim and charges it while enabled, launches it when disabled.
class KSGame : public engine::Component {
 public:
  engine::Ref<engine::Object> bulletTemplate;
  engine::Ref<engine::SpriteAnimator> charanimator;
  float xOffset = 128.0f, yOffset = 100.0f;
  float destAlpha = 45.0f, destBeta = 0.0f;
  float startVelocity = 13.0f;
  float speedMultiplier = 1.0f;
  engine::Ref<KSBullet> b;

  void StartGame();
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void Register(engine::TypeRegistry& reg);
};

/// The ground volume: bounces a flying projectile back, or blows it up (and re-arms the launcher
/// once no projectile is left).
class KSGroundTrigger : public engine::Component {
 public:
  engine::Ref<engine::Object> explosionTemplate;
  engine::Ref<engine::Object> _explosion;
  bool Bounce = false;
  float Bounciness = 1.0f;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine RearmAfterFrame();
};

}  // namespace qor
