#pragma once
#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Engine;
class Object;
class WheelCollider;
}  // namespace engine

namespace engine::physics {

/// Shape of a query volume.
struct QueryShape {
  enum class Kind { Ray, Sphere, Box } kind = Kind::Ray;
  float radius = 0.0f;
  Vector3 halfExtents{0.0f};
  Quaternion orientation{1, 0, 0, 0};
};

/// The engine service behind the physics components: one Bullet world, stepped once per fixed
/// step, with contact dispatch after each step. Main thread only.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The running engine's world, or nullptr (logged once by callers that need it).
  [[nodiscard]] static PhysicsWorld* Current();

  void SetGravity(const Vector3& g);
  [[nodiscard]] Vector3 gravity() const;

  /// One fixed step: sync components in, simulate dt, write bodies back, dispatch contacts.
  void Step(float dt);
  /// Pushes every component's state to Bullet (done by Step and by queries when something changed).
  void Sync();
  void MarkDirty() { dirty_ = true; }
  /// Destroy-flush hook: exits for every pair of this object's colliders, before its OnDisable.
  void BeforeDestroy(Object& o);

  // Components.
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* b);
  void Unregister(Rigidbody* b);
  void Register(WheelCollider* w);
  void Unregister(WheelCollider* w);

  // Queries (hits sorted by distance, then creation order).
  std::vector<RaycastHit> Cast(const QueryShape& shape, const Vector3& origin, const Vector3& direction,
                               float maxDistance, std::uint32_t mask, bool triggers, QueryExclude ex,
                               bool firstOnly);
  std::vector<Collider*> Overlap(const QueryShape& shape, const Vector3& center, std::uint32_t mask, bool triggers,
                                 QueryExclude ex, bool firstOnly);
  bool RaycastOne(const Collider& c, const Vector3& origin, const Vector3& direction, float maxDistance,
                  RaycastHit& hit);
  /// World bounds of a collider that is in the world (false otherwise).
  bool Bounds(const Collider& c, Vector3& mn, Vector3& mx);

  /// Steps done so far.
  [[nodiscard]] long steps() const { return steps_; }
  /// Poses handed to Bullet so far: bodies and own collider objects placed anew. Objects whose
  /// transforms nobody changed are left where they are, so a still scene adds none.
  [[nodiscard]] long posesPushed() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  bool dirty_ = true;
  long steps_ = 0;
};

/// Adds the physics world service and its hooks to an engine.
void InstallWorld(Engine& engine);

}  // namespace engine::physics
