#pragma once
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Layers.h"

namespace engine {

/// Scene queries and global settings of the physics world. Results come in a fixed order: distance,
/// then collider creation order. Casts skip colliders that already overlap their start. Nothing
/// found: false and an empty hit. Colliders moved by transform writes are seen after the next fixed
/// step or SyncTransforms(); added, removed, enabled and disabled ones at once.
class Physics {
 public:
  static void SetGravity(const Vector3& g);
  [[nodiscard]] static Vector3 gravity();
  /// What QueryTriggerInteraction::UseGlobal means (true: triggers are reported).
  static inline bool queriesHitTriggers = true;

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, std::uint32_t layerMask = Layers::kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal, QueryExclude exclude = {});
  [[nodiscard]] static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                    std::uint32_t layerMask = Layers::kDefaultRaycastLayers,
                                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
      std::uint32_t layerMask = Layers::kDefaultRaycastLayers,
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal, QueryExclude exclude = {});
  /// Ray from `from` to `to`.
  static bool Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit,
                       std::uint32_t layerMask = Layers::kDefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, std::uint32_t layerMask = Layers::kDefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal, QueryExclude exclude = {});
  [[nodiscard]] static std::vector<RaycastHit> SphereCastAll(
      const Vector3& origin, float radius, const Vector3& direction, float maxDistance = kInfinity,
      std::uint32_t layerMask = Layers::kDefaultRaycastLayers,
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal, QueryExclude exclude = {});
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation = Quaternion(1, 0, 0, 0), float maxDistance = kInfinity,
                      std::uint32_t layerMask = Layers::kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal, QueryExclude exclude = {});
  [[nodiscard]] static std::vector<RaycastHit> BoxCastAll(
      const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
      const Quaternion& orientation = Quaternion(1, 0, 0, 0), float maxDistance = kInfinity,
      std::uint32_t layerMask = Layers::kDefaultRaycastLayers,
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal, QueryExclude exclude = {});

  /// Colliders touching the sphere, nearest first (distance from `center` to each collider's surface).
  [[nodiscard]] static std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, std::uint32_t layerMask = Layers::kDefaultRaycastLayers,
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal, QueryExclude exclude = {});
  [[nodiscard]] static bool CheckSphere(const Vector3& center, float radius,
                                        std::uint32_t layerMask = Layers::kDefaultRaycastLayers,
                                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  /// Pushes every transform change to the physics world now (queries after teleports).
  static void SyncTransforms();
};

}  // namespace engine
