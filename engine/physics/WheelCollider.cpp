/*
 * Simulates a wheel as one downward ray with a spring, a damper and a slip-based tyre. Each
 * PhysicsStep finds the ground, derives the suspension load, updates the wheel's spin and pushes
 * the attached body at the contact point. The world calls it before simulating, so the forces act
 * in the same step. The results stay in members, from which GetGroundHit, rpm and GetWorldPose
 * answer until the next step.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {
constexpr float kSlipEpsilon = 1.0f;
}

WheelCollider::~WheelCollider() {
  if (auto* w = physics::PhysicsWorld::Current()) w->Unregister(this);
}

// A wheel registers twice, as a collider through the base class and in the world's wheel list,
// which is what gets it stepped. OnDestroy undoes this in reverse order.
void WheelCollider::Awake() {
  Collider::Awake();
  if (auto* w = physics::PhysicsWorld::Current()) w->Register(this);
}

void WheelCollider::OnDestroy() {
  if (auto* w = physics::PhysicsWorld::Current()) w->Unregister(this);
  Collider::OnDestroy();
}

// hit_ keeps its old contents while the wheel is airborne, so a cleared hit is returned instead.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  hit = grounded_ ? hit_ : WheelHit{};
  return grounded_;
}

// Converts radians per second to turns per minute: a spin of 6.28 is about 60 rpm.
float WheelCollider::rpm() const { return spin_ * 60.0f / (2.0f * 3.14159265f); }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  const Vector3 up = t.up();
  // The wheel centre sits one radius above the ground, or hangs at full suspension travel in the
  // air. With radius 0.4 and a hit at 0.6 it drops 0.2.
  const float drop = grounded_ ? std::max(0.0f, hitDistance_ - radius) : suspensionDistance;
  position = t.TransformPoint(center) - up * drop;
  rotation = t.rotation() * glm::angleAxis(glm::radians(steerAngle), Vector3(0, 1, 0)) *
             glm::angleAxis(spinAngle_, Vector3(1, 0, 0));
}

// Needs dt above zero, since the damper and the sideways limit divide by it.
void WheelCollider::PhysicsStep(float dt) {
  grounded_ = false;
  Rigidbody* body = attachedRigidbody();
  // Inertia of a solid disc: mass 20 and radius 0.5 give 2.5. The floor keeps the divisions finite
  // for a massless or zero-sized wheel.
  const float inertia = std::max(0.5f * wheelMass * radius * radius, 1e-3f);
  auto freeSpin = [&] {
    spin_ += motorTorque / inertia * dt;
    const float brake = brakeTorque / inertia * dt;
    // The brake moves the spin toward zero and stops there, so it can never turn the wheel
    // backwards.
    spin_ = spin_ > 0 ? std::max(0.0f, spin_ - brake) : std::min(0.0f, spin_ + brake);
    spinAngle_ = std::fmod(spinAngle_ + spin_ * dt, 6.2831853f);
  };
  // Without a body that forces can move, the wheel still turns under motor and brake.
  if (!body || !isActiveAndEnabled() || body->isKinematic) {
    freeSpin();
    return;
  }
  const Transform& t = transform();
  const Vector3 up = t.up();
  const Vector3 origin = t.TransformPoint(center);
  const float reach = suspensionDistance + radius;
  RaycastHit rh;
  QueryExclude ex;
  // The ray starts inside the vehicle, so the body's own colliders must not count as ground.
  ex.rigidbody = body;
  if (!Physics::Raycast(origin, -up, rh, reach, Layers::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, ex)) {
    // Landing is then measured from a fully extended spring, not from the compression before
    // take-off.
    lastCompression_ = 0;
    freeSpin();
    return;
  }
  grounded_ = true;
  hitDistance_ = rh.distance;
  // With suspensionDistance 0.3 and radius 0.4 the reach is 0.7, so a hit at 0.6 is a compression
  // of 0.1.
  const float compression = reach - rh.distance;  // 0 fully extended .. suspensionDistance
  const float compressionSpeed = (compression - lastCompression_) / dt;
  lastCompression_ = compression;
  // A fast rebound can make the damper term outweigh the spring; clamping at zero keeps the
  // suspension from pulling the body down.
  const float load = std::max(0.0f, suspensionSpring * compression + suspensionDamper * compressionSpeed);

  const Quaternion steer = glm::angleAxis(glm::radians(steerAngle), up);
  Vector3 forward = steer * t.forward();
  // Lays the steered heading flat in the ground plane, so traction does not push into or away from
  // the surface.
  forward = forward - rh.normal * glm::dot(forward, rh.normal);
  forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : t.forward();
  const Vector3 sideways = glm::normalize(glm::cross(rh.normal, forward));

  Vector3 ground = body->GetPointVelocity(rh.point);
  // On a moving body only the relative motion counts, so a car resting on a moving platform does
  // not slip.
  if (Rigidbody* other = rh.rigidbody.Get()) ground -= other->GetPointVelocity(rh.point);
  const float vf = glm::dot(ground, forward);
  const float vs = glm::dot(ground, sideways);

  // Wheel spin: motor and brake, then the road's reaction through the traction force.
  spin_ += motorTorque / inertia * dt;
  const float brake = brakeTorque / inertia * dt;
  const float rolling = vf / std::max(radius, 1e-3f);
  spin_ = spin_ > 0 ? std::max(0.0f, spin_ - brake) : std::min(0.0f, spin_ + brake);
  // Surface speed minus road speed, relative to road speed: spin 24, radius 0.5 and vf 10 give
  // 0.2. The lower bound on the divisor keeps slip finite near standstill.
  const float slip = (spin_ * radius - vf) / std::max(std::abs(vf), kSlipEpsilon);
  const float side = vs / std::max(std::abs(vf), kSlipEpsilon);
  const float fx = std::clamp(forwardStiffness * slip, -1.0f, 1.0f) * friction * load;
  // Sideways grip no stronger than what stops the sideways motion this step.
  const float stopSide = std::abs(vs) * body->mass * 0.25f / dt;
  // The leading minus makes the force oppose the sideways motion.
  const float fy = -std::clamp(sidewaysStiffness * side, -1.0f, 1.0f) * std::min(friction * load, stopSide);
  // Remembers which way the tyre was slipping. If the road's reaction reverses that sign, the
  // wheel is set to rolling speed: 2 before and -1 after, at vf 10 and radius 0.5, gives a spin of
  // 20.
  const float before = spin_ * radius - vf;
  spin_ -= fx * radius / inertia * dt;
  if ((spin_ * radius - vf) * before < 0) spin_ = rolling;  // the road cannot spin the wheel past rolling
  spinAngle_ = std::fmod(spinAngle_ + spin_ * dt, 6.2831853f);

  // Applied at the contact point rather than the centre of mass, so load and traction also make
  // the body pitch and roll.
  body->AddForceAtPosition(rh.normal * load + forward * fx + sideways * fy, rh.point);

  hit_.point = rh.point;
  hit_.normal = rh.normal;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = sideways;
  hit_.force = load;
  hit_.forwardSlip = slip;
  hit_.sidewaysSlip = side;
  hit_.collider = rh.collider;
}

// The wheel's own mass is exposed as "mass", though the member is wheelMass.
void WheelCollider::Register(TypeRegistry& reg) {
  reg.Class<WheelCollider>("WheelCollider")
      .Base<Collider>()
      .Field("radius", &WheelCollider::radius)
      .Field("mass", &WheelCollider::wheelMass)
      .Field("suspensionDistance", &WheelCollider::suspensionDistance)
      .Field("suspensionSpring", &WheelCollider::suspensionSpring)
      .Field("suspensionDamper", &WheelCollider::suspensionDamper)
      .Field("forwardStiffness", &WheelCollider::forwardStiffness)
      .Field("sidewaysStiffness", &WheelCollider::sidewaysStiffness)
      .Field("steerAngle", &WheelCollider::steerAngle)
      .Field("motorTorque", &WheelCollider::motorTorque)
      .Field("brakeTorque", &WheelCollider::brakeTorque);
}

}  // namespace engine
