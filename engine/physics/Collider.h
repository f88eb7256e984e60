#pragma once
#include <cstdint>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// The solid a collider stands for, in world scale, relative to its object's transform.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, None };
  Kind kind = Kind::None;
  Vector3 center{0.0f};       ///< local offset, scaled
  Vector3 halfExtents{0.5f};  ///< box
  float radius = 0.5f;        ///< sphere and capsule
  float height = 2.0f;        ///< capsule, end to end
  int axis = 1;               ///< capsule: 0 x, 1 y, 2 z
  [[nodiscard]] bool operator==(const ColliderShape&) const = default;
};

/// Base of the colliders. Solid or trigger, enabled or not, on its object's layer; it joins the
/// nearest Rigidbody among its object and ancestors, or stands still when there is none.
class Collider : public Component {
 public:
  /// Reports overlaps (OnTrigger...) instead of colliding.
  bool isTrigger = false;
  /// Local offset of the shape.
  Vector3 center{0.0f};
  /// Surface friction and bounce (combined by average with the other side).
  float friction = 0.6f;
  float bounciness = 0.0f;

  /// The body this collider moves with, or nullptr.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  /// Casts a ray against this collider alone (enabled and active, or not hit).
  [[nodiscard]] bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                             float maxDistance = kInfinity) const;
  /// The closest point of this collider's world bounds to `p` (approximate: axis-aligned bounds).
  [[nodiscard]] Vector3 ClosestPointOnBounds(const Vector3& p) const;
  /// World-space bounds centre and extents.
  void GetBounds(Vector3& centre, Vector3& extents) const;
  /// Creation order: ties between equal distances go to the older collider.
  [[nodiscard]] std::uint64_t creationOrder() const { return order_; }
  /// The shape in world scale (Kind::None for colliders that are not Bullet solids).
  [[nodiscard]] virtual ColliderShape Shape() const = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Collider() override;

  static void Register(TypeRegistry& reg);

 protected:
  Collider();

 private:
  std::uint64_t order_;
};

/// A box of `size` around `center`.
class BoxCollider : public Collider {
 public:
  Vector3 size{1.0f};
  [[nodiscard]] ColliderShape Shape() const override;
  static void Register(TypeRegistry& reg);
};

/// A sphere of `radius` around `center`.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  [[nodiscard]] ColliderShape Shape() const override;
  static void Register(TypeRegistry& reg);
};

/// A capsule of `radius` and end-to-end `height` along `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  [[nodiscard]] ColliderShape Shape() const override;
  static void Register(TypeRegistry& reg);
};

}  // namespace engine
