#pragma once
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// A simulated body. Its colliders are those on its object and on descendants without a body of their
/// own. The component keeps the velocities between steps, so they survive deactivation.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  /// Linear and angular drag: each fixed step v *= max(0, 1 - drag * dt).
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  /// Moved by its transform (or MovePosition), not by forces; raises contacts.
  bool isKinematic = false;
  /// RigidbodyConstraints bits.
  int constraints = 0;
  /// Swept collision for small fast bodies (bullets) so they do not tunnel through thin walls.
  bool continuousCollision = false;
  /// Centre of mass, local to the object.
  Vector3 centerOfMass{0.0f};

  [[nodiscard]] Vector3 velocity() const { return velocity_; }
  void SetVelocity(const Vector3& v);
  /// Radians per second, world space.
  [[nodiscard]] Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& w);

  [[nodiscard]] Vector3 position() const;
  [[nodiscard]] Quaternion rotation() const;
  /// Teleports the body (and its transform) now.
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  /// Moves the body to `p` at the next fixed step (kinematic bodies sweep there, raising contacts).
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& f, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& t, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  /// Pushes away from `centre`: the force falls off linearly from full at the centre to zero at
  /// `radius` (measured to the body's centre of mass); bodies beyond `radius` are untouched.
  /// `upwardsModifier` moves the apparent centre down by that much, lifting the push.
  void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  /// At rest (below the sleep thresholds) for 0.3 s or more, or put to sleep.
  [[nodiscard]] bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  /// World position of the centre of mass.
  [[nodiscard]] Vector3 worldCenterOfMass() const;
  /// Velocity of the body's material at a world point.
  [[nodiscard]] Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  void Awake() override;
  void OnDestroy() override;
  ~Rigidbody() override;

  static void Register(TypeRegistry& reg);

 private:
  friend struct physics::PhysicsWorld::Impl;
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  Vector3 force_{0.0f};   // accumulated until the next step
  Vector3 torque_{0.0f};
  Vector3 torqueImpulse_{0.0f};
  bool wake_ = false;
  bool hasMove_ = false, hasMoveRotation_ = false;
  Vector3 movePosition_{0.0f};
  Quaternion moveRotation_{1, 0, 0, 0};
  float restTime_ = 0.0f;
  bool forcedSleep_ = false;
};

}  // namespace engine
