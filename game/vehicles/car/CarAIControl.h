#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace qor {

class CarController;

/// Drives a buggy at the route target its progress tracker moves ahead: slows for corners and spin,
/// wanders a little, sidesteps other computer buggies, and sets its top speed as a rubber band to
/// the first human buggy. Disabled on human buggies until the computer holds them.
class CarAIControl : public engine::Component {
 public:
  enum class BrakeCondition { NeverBrake = 0, TargetDirectionDifference = 1, TargetDistance = 2 };

  float m_CautiousSpeedFactor = 0.05f;
  float m_CautiousMaxAngle = 50;
  float m_CautiousMaxDistance = 100;
  float m_CautiousAngularVelocityFactor = 30;
  float m_SteerSensitivity = 0.05f;
  float m_AccelSensitivity = 0.04f;
  float m_BrakeSensitivity = 1;
  float m_LateralWanderDistance = 3;
  float m_LateralWanderSpeed = 0.1f;
  float m_AccelWanderAmount = 0.1f;
  float m_AccelWanderSpeed = 0.1f;
  BrakeCondition m_BrakeCondition = BrakeCondition::TargetDistance;
  bool m_Driving = true;
  engine::Ref<engine::Object> m_Target;
  bool m_StopWhenTargetReached = false;
  float m_ReachTargetThreshold = 2;
  float m_RandomPerlin = 0;
  float m_AvoidOtherCarTime = 0, m_AvoidOtherCarSlowdown = 1, m_AvoidPathOffset = 0;
  bool isAlsoPlayerCar = false;

  void SetTarget(engine::Object* target) { m_Target = target; }
  /// The rubber band: the top speed for a gap of `gap` route units to the first human buggy.
  [[nodiscard]] static float RubberBandSpeed(float mine, float lead, bool finished, int difficulty);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionStay(const engine::Collision& c) override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Ref<CarController> m_CarController;
  engine::Ref<engine::Rigidbody> m_Rigidbody;
};

}  // namespace qor
