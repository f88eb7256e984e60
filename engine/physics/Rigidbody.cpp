/*
 * Holds a body's motion state and turns calls from game code into velocity changes or pending
 * loads. Continuous forces gather in force_ and torque_ until the next step, while linear impulses
 * and velocity changes alter velocity_ at once. PhysicsWorld::Impl is a friend and reaches this
 * private state directly, so most setters only record values and set wake_. Positions are read
 * from and written to the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Yields 0 for each frozen world axis and 1 for each free one, so multiplying by it strips the
// forbidden components. FreezePositionY gives (1, 0, 1).
Vector3 LinearMask(int c) {
  return {(c & RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          (c & RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          (c & RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
Vector3 AngularMask(int c) {
  return {(c & RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          (c & RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          (c & RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}
}  // namespace

// Covers a component destroyed without OnDestroy; after a normal OnDestroy the second Unregister
// finds no entry and returns.
Rigidbody::~Rigidbody() {
  if (auto* w = physics::PhysicsWorld::Current()) w->Unregister(this);
}

void Rigidbody::Awake() {
  if (auto* w = physics::PhysicsWorld::Current()) w->Register(this);
}

void Rigidbody::OnDestroy() {
  if (auto* w = physics::PhysicsWorld::Current()) w->Unregister(this);
}

// Frozen axes are removed here, so velocity() may return less than was passed in. Any earlier
// Sleep() is cancelled.
void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v * LinearMask(constraints);
  wake_ = true;
  forcedSleep_ = false;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w * AngularMask(constraints);
  wake_ = true;
  forcedSleep_ = false;
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetPosition(const Vector3& p) { transform().SetPosition(p); }
void Rigidbody::SetRotation(const Quaternion& q) { transform().SetRotation(q); }

// Only stores the target; a second call before the step replaces the first.
void Rigidbody::MovePosition(const Vector3& p) {
  movePosition_ = p;
  hasMove_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  moveRotation_ = q;
  hasMoveRotation_ = true;
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  if (isKinematic) return;
  // The floor keeps the division below finite for a zero or negative mass.
  const float m = mass > 1e-6f ? mass : 1e-6f;
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    // Multiplying by the mass turns the acceleration into a force, so both continuous modes share
    // one accumulator.
    case ForceMode::Acceleration: force_ += f * m; break;
    // Takes effect immediately: an impulse of 10 on a mass of 2 adds 5 to the velocity, and
    // velocity() shows it before the step.
    case ForceMode::Impulse: velocity_ += (f / m) * LinearMask(constraints); break;
    case ForceMode::VelocityChange: velocity_ += f * LinearMask(constraints); break;
  }
  wake_ = true;
  forcedSleep_ = false;
  restTime_ = 0;
}

// Rotates the vector from the body's local axes to world axes.
void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    // Mass-free modes change the spin directly (acceleration over one fixed step).
    case ForceMode::Acceleration: angularVelocity_ += t * static_cast<float>(Time::fixedDeltaTime()) * AngularMask(constraints); break;
    // Kept apart from angularVelocity_, so unlike a linear impulse it does not show in
    // angularVelocity() straight away.
    case ForceMode::Impulse: torqueImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocity_ += t * AngularMask(constraints); break;
  }
  wake_ = true;
  forcedSleep_ = false;
  restTime_ = 0;
}

// Splits the push into a linear part, handled by AddForce, and a torque about the centre of mass.
// A push through the centre gives no torque.
void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode) {
  if (isKinematic) return;
  AddForce(f, mode);
  const Vector3 arm = worldPoint - worldCenterOfMass();
  // Taken from the unscaled vector, so the mass-free modes multiply by mass below. An arm of (1,
  // 0, 0) and f of (0, 0, 2) give (0, -2, 0); as an acceleration on mass 3 that becomes (0, -6,
  // 0).
  const Vector3 t = glm::cross(arm, f);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    torque_ += mode == ForceMode::Acceleration ? t * mass : t;
  else
    torqueImpulse_ += mode == ForceMode::VelocityChange ? t * mass : t;
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vector3 com = worldCenterOfMass();
  const float dist = glm::length(com - centre);
  if (radius > 0 && dist > radius) return;
  // With force 100, radius 10 and distance 4 the falloff is 0.6 and the push 60. A radius of zero
  // or less means full force at any distance.
  const float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
  // Only the direction uses the lowered centre; range and falloff were measured from the real one.
  Vector3 dir = com - (centre - Vector3(0, upwardsModifier, 0));
  const float len = glm::length(dir);
  // A body sitting on the apparent centre has no direction away from it, so it is pushed straight
  // up.
  dir = len > 1e-5f ? dir / len : Vector3(0, 1, 0);
  AddForce(dir * (force * falloff), mode);
}

// The small tolerance lets a rest time that rounding left just under 0.3 still count.
bool Rigidbody::IsSleeping() const { return forcedSleep_ || restTime_ >= 0.3f - 1e-4f; }

void Rigidbody::Sleep() {
  forcedSleep_ = true;
  velocity_ = angularVelocity_ = Vector3(0.0f);
}

void Rigidbody::WakeUp() {
  forcedSleep_ = false;
  wake_ = true;
  restTime_ = 0;
}

Vector3 Rigidbody::worldCenterOfMass() const { return transform().position() + transform().rotation() * centerOfMass; }

// Adds the spin's share to the linear velocity: spinning at (0, 2, 0), a point one unit along x
// from the centre of mass moves at (0, 0, -2) on top of it.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

// Registers the public settings only; velocities, pending forces and sleep state are left out.
void Rigidbody::Register(TypeRegistry& reg) {
  reg.Class<Rigidbody>("Rigidbody")
      .Base<Component>()
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints)
      .Field("centerOfMass", &Rigidbody::centerOfMass)
      .Field("continuousCollision", &Rigidbody::continuousCollision);
}

}  // namespace engine
