/*
 * Turns the static scene queries into calls on the current PhysicsWorld. A query fetches the world
 * through ActiveWorld, wraps a sphere or box in a QueryShape, resolves the trigger option to a
 * bool and ends in Cast or Overlap. Single-hit casts and their All variants share Cast and differ
 * in its last flag; for single hits, First reduces the list to a bool and one hit. Without a
 * world, queries return false or an empty list.
 */
#include "engine/physics/Physics.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
using physics::PhysicsWorld;
using physics::QueryShape;

// May return nullptr, so callers test the result before use. The static flag limits the error to
// one line per process, which keeps queries made every frame from flooding the log.
PhysicsWorld* ActiveWorld() {
  PhysicsWorld* w = PhysicsWorld::Current();
  static bool warned = false;
  if (!w && !warned) {
    warned = true;
    Log::Error("Physics query without a physics world (module not installed)");
  }
  return w;
}

bool Triggers(QueryTriggerInteraction q) {
  // UseGlobal reads queriesHitTriggers at each call, so a change to it applies from the next query
  // on.
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// Relies on the list being sorted nearest first. `hit` is overwritten even when the list is empty,
// so no earlier result survives a miss.
bool First(std::vector<RaycastHit> hits, RaycastHit& hit) {
  hit = hits.empty() ? RaycastHit{} : hits.front();
  return !hits.empty();
}

QueryShape Sphere(float r) {
  QueryShape s;
  s.kind = QueryShape::Kind::Sphere;
  s.radius = r;
  return s;
}

QueryShape Box(const Vector3& h, const Quaternion& q) {
  QueryShape s;
  s.kind = QueryShape::Kind::Box;
  s.halfExtents = h;
  s.orientation = q;
  return s;
}
}  // namespace

void Physics::SetGravity(const Vector3& g) {
  // Without a world the value is dropped, not kept for later.
  if (auto* w = ActiveWorld()) w->SetGravity(g);
}

Vector3 Physics::gravity() {
  auto* w = ActiveWorld();
  return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction q, QueryExclude exclude) {
  // Cleared here because without a world the && below stops before First, and the caller's old hit
  // would remain.
  hit = RaycastHit{};
  auto* w = ActiveWorld();
  // The empty braces are a default QueryShape: a ray takes the same path as a sphere or box.
  return w && First(w->Cast({}, origin, direction, maxDistance, layerMask, Triggers(q), exclude, true), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction q, QueryExclude exclude) {
  auto* w = ActiveWorld();
  if (!w) return {};
  return w->Cast({}, origin, direction, maxDistance, layerMask, Triggers(q), exclude, false);
}

bool Physics::Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, std::uint32_t layerMask,
                       QueryTriggerInteraction q) {
  // The direction is passed unnormalised and the segment's length becomes the limit: from (0,0,0)
  // to (3,0,4) gives direction (3,0,4) and maxDistance 5.
  return Raycast(from, to - from, hit, glm::length(to - from), layerMask, q);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction q, QueryExclude exclude) {
  hit = RaycastHit{};
  auto* w = ActiveWorld();
  return w && First(w->Cast(Sphere(radius), origin, direction, maxDistance, layerMask, Triggers(q), exclude, true), hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction q,
                                               QueryExclude exclude) {
  auto* w = ActiveWorld();
  if (!w) return {};
  return w->Cast(Sphere(radius), origin, direction, maxDistance, layerMask, Triggers(q), exclude, false);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction q, QueryExclude exclude) {
  hit = RaycastHit{};
  auto* w = ActiveWorld();
  return w && First(w->Cast(Box(halfExtents, orientation), center, direction, maxDistance, layerMask, Triggers(q),
                            exclude, true),
                    hit);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, const Quaternion& orientation, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction q, QueryExclude exclude) {
  auto* w = ActiveWorld();
  if (!w) return {};
  return w->Cast(Box(halfExtents, orientation), center, direction, maxDistance, layerMask, Triggers(q), exclude,
                 false);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction q, QueryExclude exclude) {
  auto* w = ActiveWorld();
  if (!w) return {};
  return w->Overlap(Sphere(radius), center, layerMask, Triggers(q), exclude, false);
}

bool Physics::CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask, QueryTriggerInteraction q) {
  auto* w = ActiveWorld();
  // Only whether the list is empty counts here, so the last flag is true, while OverlapSphere
  // passes false to get the full list.
  return w && !w->Overlap(Sphere(radius), center, layerMask, Triggers(q), {}, true).empty();
}

void Physics::SyncTransforms() {
  if (auto* w = ActiveWorld()) w->Sync();
}

}  // namespace engine
