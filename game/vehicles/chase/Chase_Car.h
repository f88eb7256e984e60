#pragma once
#include <array>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class TypeRegistry;
class Rigidbody;
class BoxCollider;
class Sprite;
}  // namespace engine

namespace qor {

/// Lane state of a highway car.
enum class ChaseCarState { FORWARD = 0, UP = 1, DOWN = 2, BREAK = 3, HIT = 4 };
/// Sideways heading that picks a car's pictures: LEFT is toward -x (up the screen), 01 slight, 02 strong.
enum class CarDirection { FORWARD = 0, LEFT01 = 1, LEFT02 = 2, RIGHT01 = 3, RIGHT02 = 4 };

/// A car on the four-lane highway: keeps its lane and pace behind whatever drives ahead, changes
/// lanes in a small state machine, reacts to contacts and horns, picks its pictures by heading and
/// goes back to the traffic pool when it falls too far from the heroes' car.
class Chase_Car : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::BoxCollider> collider;
  float acceleration = 0.4f, old_acceleration = 0.4f;
  float maxSpeed = 25, tMaxSpeed = 25;
  engine::Ref<engine::Sprite> spriteToColor;
  int myLane = 0, nearestLane = 0;
  ChaseCarState state = ChaseCarState::FORWARD;
  engine::Ref<engine::Sprite> carSprite, coloredSprite, carWheelsSprite, carShadowSprite;
  std::string carSpriteName;
  std::array<std::string, 5> carRotationSuffix02{"_000", "_001-N", "_002-N", "_001-S", "_002-S"};
  std::array<std::string, 5> carRotationSuffixWheels02{"-000", "-001-N", "-002-N", "-001-S", "-002-S"};
  std::string car_precolor_suffix01 = "_precolor", car_wheel_suffix01 = "_wheels", car_shadow_suffix01 = "_shadow";
  std::string car_wheel_suffix03 = "_001", car_wheel_suffix03a = "_001", car_wheel_suffix03b = "_002";
  CarDirection direction = CarDirection::FORWARD;
  /// -1 so that the first frame sets every picture.
  int lastDirection = -1;
  float lastZ = 0;
  engine::RaycastHit hit;
  engine::Vector3 changeLaneVector{0.0f};
  float distanceFromMyLane = 0;
  float obstacleDistanceFront = 9999, obstacleDistanceTop = 0, obstacleDistanceBot = 0;
  int collisionCounter = 0;

  /// Lane whose band holds local x: each lane reaches 2 units past its centre toward +x.
  [[nodiscard]] static int LaneOfX(float localX);
  /// Heading of a lane car for a sideways velocity (thresholds 0.1 and 0.25); `keep` when exactly 0.1.
  [[nodiscard]] static CarDirection HeadingFor(float vx, CarDirection keep);

  /// Half size of the collider's world bounds, and its half depth along the road.
  [[nodiscard]] engine::Vector3 HalfExtents() const;
  [[nodiscard]] float HalfDepth() const { return HalfExtents().z; }

  virtual void UpdateNearestLane();
  virtual void CheckForFreeLanes();
  void BeepBeep();
  void CollisionCounterEnd();
  /// Shows the pictures of `direction` with the current wheel frame.
  void SetSprites();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  static void Register(engine::TypeRegistry& reg);

 protected:
  // The steps a derived car may replace.
  virtual void InitialStep();
  virtual void EnableStep();
  virtual void FrameStep();
  virtual void PhysicsStep();
  virtual void ContactStep(const engine::Collision& c);

  void ColorTint(engine::Sprite* sprite);
  /// Body speed, and its x velocity.
  [[nodiscard]] float Speed() const;
  [[nodiscard]] engine::Vector3 Velocity() const;
  /// The body behind a probe hit: vehicles whose colliders sit two levels down are "ColliderBody".
  [[nodiscard]] static engine::Rigidbody* HitBody(const engine::RaycastHit& h);
  [[nodiscard]] engine::QueryExclude Self() const;
  /// The lane state of a changing car; `steerBack`: a car off its lane in FORWARD steers back.
  void LaneState(bool steerBack, bool zeroOnArrivalByChance);
  void Push(float strength, const engine::Vector3& dir);
  void AdvanceWheels();
  void DespawnBeyond(float range);
  void ScheduleCollisionEnd();
  [[nodiscard]] float LocalX() const;
  bool initialised_ = false;
  engine::Tween shake_;
};

/// The chase's phase and lanes as the cars see them (the running manager's, or the opening's defaults).
[[nodiscard]] int ChasePhase();
[[nodiscard]] float LaneX(int lane);
[[nodiscard]] engine::Transform* ChaseCarRoot();

}  // namespace qor
