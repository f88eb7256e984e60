#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"

namespace engine {

class Object;
class Collider;
class Rigidbody;

/// How AddForce and AddTorque interpret their vector.
enum class ForceMode {
  Force,           ///< mass-scaled, acts over one fixed step
  Acceleration,    ///< ignores mass, acts over one fixed step
  Impulse,         ///< mass-scaled, applied at once
  VelocityChange,  ///< ignores mass, applied at once
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  ///< Physics::queriesHitTriggers (true by default)
  Ignore,
  Collide,
};

/// Bits of Rigidbody::constraints.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 1 << 1;
  static constexpr int FreezePositionY = 1 << 2;
  static constexpr int FreezePositionZ = 1 << 3;
  static constexpr int FreezeRotationX = 1 << 4;
  static constexpr int FreezeRotationY = 1 << 5;
  static constexpr int FreezeRotationZ = 1 << 6;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

/// One point of a contact between two colliders.
struct ContactPoint {
  Vector3 point{0.0f};
  /// Points away from the other collider, toward the receiver's collider.
  Vector3 normal{0.0f};
  float separation = 0.0f;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

/// What OnCollisionEnter/Stay/Exit receive: the other side of the contact.
struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  ///< none when the other collider has no body
  Ref<Object> gameObject;
  std::vector<ContactPoint> contacts;
  /// The other side's velocity relative to the receiver's (receiver minus other, as the platform does).
  Vector3 relativeVelocity{0.0f};
  /// Total impulse the solver applied this step.
  Vector3 impulse{0.0f};
  [[nodiscard]] int contactCount() const { return static_cast<int>(contacts.size()); }
};

/// One query hit. An empty hit (no collider) when nothing was found.
struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  ///< may be none
  Ref<Object> gameObject;
};

/// Leaves one collider and/or every collider of one body out of a query (e.g. a car's own probes).
struct QueryExclude {
  const Collider* collider = nullptr;
  const Rigidbody* rigidbody = nullptr;
};

/// Maximum distance of an unbounded query.
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace engine
