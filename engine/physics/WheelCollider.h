#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// Where a wheel touches the ground this step.
struct WheelHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  Vector3 forwardDir{0.0f};
  Vector3 sidewaysDir{0.0f};
  /// Suspension force along the normal.
  float force = 0.0f;
  /// (wheel spin speed - ground speed along forward) / max(|ground speed|, 1).
  float forwardSlip = 0.0f;
  /// Ground speed sideways / max(|ground speed along forward|, 1).
  float sidewaysSlip = 0.0f;
  Ref<Collider> collider;
};

/// Our own wheel over Bullet ray casts: a spring-damper suspension along the body's down axis from
/// the wheel centre, a spinning wheel driven by motor and brake torque, and slip-based traction.
/// Torques and the steer angle stay as set until set again. Needs a Rigidbody in its parents.
class WheelCollider : public Collider {
 public:
  float radius = 0.5f;
  float wheelMass = 20.0f;
  float suspensionDistance = 0.3f;
  float suspensionSpring = 35000.0f;
  float suspensionDamper = 4500.0f;
  /// Force per unit slip (saturating at 1) as a fraction of the load.
  float forwardStiffness = 1.0f;
  float sidewaysStiffness = 1.0f;
  /// Degrees about the body's up axis.
  float steerAngle = 0.0f;
  float motorTorque = 0.0f;
  float brakeTorque = 0.0f;

  [[nodiscard]] bool isGrounded() const { return grounded_; }
  /// The contact of the last step; false (and an empty hit) in the air.
  bool GetGroundHit(WheelHit& hit) const;
  /// Where the wheel's centre is and how it is turned (steer and spin).
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  /// Revolutions per minute of the wheel.
  [[nodiscard]] float rpm() const;
  [[nodiscard]] ColliderShape Shape() const override { return {}; }

  void Awake() override;
  void OnDestroy() override;
  ~WheelCollider() override;
  /// Called by the physics world before each step.
  void PhysicsStep(float dt);

  static void Register(TypeRegistry& reg);

 private:
  bool grounded_ = false;
  WheelHit hit_;
  float hitDistance_ = 0.0f;
  float spin_ = 0.0f;       // rad/s
  float spinAngle_ = 0.0f;  // rad
  float lastCompression_ = 0.0f;
};

}  // namespace engine
