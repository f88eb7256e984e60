// Scene queries over Bullet: rays, sweeps and overlaps, filtered by layer, trigger flag and
// exclusion, sorted by distance then creation order.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace engine::physics {

namespace {

// Turns rays, shape sweeps and overlap tests into lists of colliders or hits. Cast and Overlap
// first call Sync when dirty_ is set, then hand Bullet a callback that resolves each reported
// object and child index to a ColliderProxy, passes it through Accept and stores a Candidate. The
// candidates are then sorted and reduced to one entry per collider. A sweep also runs Overlap at
// its start pose, to learn which colliders to leave out. RaycastOne and Bounds skip that path and
// work directly on the shape of one known collider.
struct Candidate {
  ColliderProxy* cp;
  float distance;
  Vector3 point;
  Vector3 normal;
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns true to refuse. Only the missing user pointer is judged here, because one body object
// can carry several colliders with different layers; Accept decides per collider once the child
// index is known.
bool QuickReject(const btBroadphaseProxy* p) {
  auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
  return !o || !o->getUserPointer();
}

void SortAndFill(std::vector<Candidate>& c, std::vector<RaycastHit>& out, bool firstOnly) {
  std::sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
    // Distances are compared exactly, since a tolerance would not give std::sort a consistent
    // order. With A (order 5) at 2.0 and 3.5 and B (order 3) at 2.0, the result is B, then A at
    // 2.0; A at 3.5 is dropped as a repeat.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.cp->order < b.cp->order;
  });
  // One hit per collider, the nearest.
  std::vector<const ColliderProxy*> seen;
  for (const Candidate& h : c) {
    if (std::find(seen.begin(), seen.end(), h.cp) != seen.end()) continue;
    seen.push_back(h.cp);
    RaycastHit r;
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.distance;
    r.collider = h.cp->ref;
    r.rigidbody = Ref<Rigidbody>(h.cp->collider->attachedRigidbody());
    r.gameObject = Ref<Object>(h.cp->collider->gameObject());
    out.push_back(r);
    if (firstOnly) break;
  }
}

struct RayCb : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl* impl;
  std::uint32_t mask;
  bool triggers;
  QueryExclude ex;
  bool firstOnly;
  btVector3 from, to;
  float length;
  std::vector<Candidate> hits;
  // Replaces Bullet's default group and mask test, so the collision filters given when objects
  // were added play no part in queries.
  bool needsCollision(btBroadphaseProxy* p) const override { return !QuickReject(p); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet puts the child index in m_triangleIndex; -1 stands for a hit
    // without child information.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* cp = PhysicsWorld::Impl::Resolve(r.m_collisionObject, child);
    // A ray that starts inside a collider does not report it.
    if (!impl->Accept(cp, mask, triggers, ex) || r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
    btVector3 n = r.m_hitNormalLocal;
    // Only the basis is applied: a normal is a direction and must not pick up the object's
    // position.
    if (!normalInWorldSpace) n = r.m_collisionObject->getWorldTransform().getBasis() * n;
    hits.push_back({cp, r.m_hitFraction * length, FromBt(from.lerp(to, r.m_hitFraction)), FromBt(n.normalized())});
    m_collisionObject = r.m_collisionObject;
    // Keep equal distances so ties fall to creation order.
    if (firstOnly) m_closestHitFraction = std::min<btScalar>(m_closestHitFraction, r.m_hitFraction * (1 + 1e-5f) + 1e-7f);
    // Bullet ignores anything beyond this fraction. With firstOnly, a hit at 0.5 lowers it to
    // about 0.5000051, so another collider at exactly 0.5 still gets in. Without firstOnly it is
    // left alone and farther hits keep arriving. Refused hits leave it unchanged too, so a
    // filtered collider cannot hide one behind it.
    return m_closestHitFraction;
  }
};

struct SweepCb : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld::Impl* impl;
  std::uint32_t mask;
  bool triggers;
  QueryExclude ex;
  // Borrowed from Cast, not owned; the list must outlive the sweep.
  const std::vector<ColliderProxy*>* skip;
  float length;
  std::vector<Candidate> hits;
  bool needsCollision(btBroadphaseProxy* p) const override { return !QuickReject(p); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* cp = PhysicsWorld::Impl::Resolve(r.m_hitCollisionObject, child);
    if (!impl->Accept(cp, mask, triggers, ex)) return m_closestHitFraction;
    if (std::find(skip->begin(), skip->end(), cp) != skip->end()) return m_closestHitFraction;
    btVector3 n = r.m_hitNormalLocal;
    if (!normalInWorldSpace) n = r.m_hitCollisionObject->getWorldTransform().getBasis() * n;
    // Despite its name, m_hitPointLocal is in world space for convex sweeps, so unlike the normal
    // it needs no transform. The distance is how far the shape travelled, not how far the contact
    // point lies from the origin.
    hits.push_back({cp, r.m_hitFraction * length, FromBt(r.m_hitPointLocal), FromBt(n.normalized())});
    return m_closestHitFraction;
  }
};

struct OverlapCb : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl* impl;
  const btCollisionObject* query;
  std::uint32_t mask;
  bool triggers;
  QueryExclude ex;
  btVector3 center;
  std::vector<Candidate> hits;
  bool needsCollision(btBroadphaseProxy* p) const override { return !QuickReject(p); }
  btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet can report points that are near but still apart; a positive distance means a gap,
    // while zero counts as touching.
    if (pt.getDistance() > 0) return 0;
    // The query object may arrive on either side, so the other object, its child index and its
    // contact point must all be picked by this same flag.
    const bool otherIs1 = w0->getCollisionObject() == query;
    const btCollisionObject* other = otherIs1 ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderProxy* cp = PhysicsWorld::Impl::Resolve(other, otherIs1 ? index1 : index0);
    if (!impl->Accept(cp, mask, triggers, ex)) return 0;
    const btVector3 onOther = otherIs1 ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
    // Distance runs from the query centre to the contact point on the other collider, so a large
    // collider touched nearby sorts ahead of a small one touched farther out. Overlap uses just
    // the proxy and this distance.
    hits.push_back({cp, (onOther - center).length(), FromBt(onOther), FromBt(pt.m_normalWorldOnB)});
    return 0;
  }
};

// Sizes are floored at 1e-4, so a zero radius still gives a usable sphere. Cast handles rays
// before coming here; any kind other than Box becomes a sphere.
std::unique_ptr<btConvexShape> QueryConvex(const QueryShape& s) {
  if (s.kind == QueryShape::Kind::Box) return std::make_unique<btBoxShape>(ToBt(glm::max(s.halfExtents, Vector3(1e-4f))));
  return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
}

}  // namespace

// Presence and body come from the last sync, while enabled state, layer and trigger flag are read
// live from the component. A null proxy is refused, so callbacks can pass on what Resolve returns
// unchecked.
bool PhysicsWorld::Impl::Accept(const ColliderProxy* cp, std::uint32_t mask, bool triggers,
                                const QueryExclude& ex) const {
  if (!cp || !cp->present) return false;
  const Collider* c = cp->collider;
  // Disabled or deactivated since the last sync: gone for queries already.
  if (!c->enabled() || !c->gameObject()->activeInHierarchy()) return false;
  if ((Layers::MaskOf(c->gameObject()->layer) & mask) == 0) return false;
  if (c->isTrigger && !triggers) return false;
  if (ex.collider && ex.collider == c) return false;
  // A body's triggers have their own Bullet objects but keep cp->body set, so excluding a
  // rigidbody drops them along with its solid colliders.
  if (ex.rigidbody && cp->body && cp->body->rb == ex.rigidbody) return false;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::Cast(const QueryShape& shape, const Vector3& origin, const Vector3& direction,
                                           float maxDistance, std::uint32_t mask, bool triggers, QueryExclude ex,
                                           bool firstOnly) {
  std::vector<RaycastHit> out;
  // The tests on this length are written as !(x > limit) so that NaN fails them as well. An
  // infinite maxDistance passes and is capped below.
  const float len = glm::length(direction);
  // Bad input (NaN, infinite points) finds nothing rather than reaching Bullet.
  if (!(len > 1e-6f) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction) || !std::isfinite(len)) return out;
  if (dirty_) Sync();
  const Vector3 dir = direction / len;
  const float dist = std::min(maxDistance, kMaxQueryDistance);
  // The segment is exactly dist long, which lets callbacks turn a fraction into a distance: 0.25
  // of 40 is 10.
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  std::vector<Candidate> hits;
  if (shape.kind == QueryShape::Kind::Ray) {
    RayCb cb;
    cb.impl = impl_.get();
    cb.mask = mask;
    cb.triggers = triggers;
    cb.ex = ex;
    cb.firstOnly = firstOnly;
    cb.from = from;
    cb.to = to;
    cb.length = dist;
    impl_->world.rayTest(from, to, cb);
    hits = std::move(cb.hits);
  } else {
    // Colliders already touching the start are not reported.
    std::vector<Collider*> start = Overlap(shape, origin, Layers::kAllLayers, true, ex, false);
    // The start overlap takes all layers and triggers. That is wider than the cast's own filter
    // but does no harm, as Accept refuses those colliders anyway.
    std::vector<ColliderProxy*> skip;
    for (Collider* c : start) skip.push_back(impl_->colliders.at(c).get());
    auto convex = QueryConvex(shape);
    SweepCb cb;
    cb.impl = impl_.get();
    cb.mask = mask;
    cb.triggers = triggers;
    cb.ex = ex;
    cb.skip = &skip;
    cb.length = dist;
    // Both ends use the same rotation, so the shape slides without turning.
    const btQuaternion q = ToBt(shape.orientation);
    // Bullet reports only the nearest hit per object, so each object is swept once.
    impl_->world.convexSweepTest(convex.get(), btTransform(q, from), btTransform(q, to), cb, 0);
    hits = std::move(cb.hits);
  }
  SortAndFill(hits, out, firstOnly);
  return out;
}

std::vector<Collider*> PhysicsWorld::Overlap(const QueryShape& shape, const Vector3& center, std::uint32_t mask,
                                             bool triggers, QueryExclude ex, bool firstOnly) {
  std::vector<Collider*> out;
  // Radius and half extents must both be finite whichever kind is asked for, because both shapes
  // are built below.
  if (!Finite(center) || !std::isfinite(shape.radius) || !Finite(shape.halfExtents)) return out;
  if (dirty_) Sync();
  btSphereShape sphere(std::max(shape.radius, 1e-4f));
  btBoxShape box(ToBt(glm::max(shape.halfExtents, Vector3(1e-4f))));
  // A temporary object that is never added to the world; it and its shape only need to live
  // through contactTest.
  btCollisionObject query;
  query.setCollisionShape(shape.kind == QueryShape::Kind::Box ? static_cast<btCollisionShape*>(&box) : &sphere);
  query.setWorldTransform(btTransform(ToBt(shape.orientation), ToBt(center)));
  OverlapCb cb;
  cb.impl = impl_.get();
  cb.query = &query;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.ex = ex;
  cb.center = ToBt(center);
  impl_->world.contactTest(&query, cb);
  auto& c = cb.hits;
  std::sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.cp->order < b.cp->order;
  });
  // One collider can yield several contact points. After sorting, its first entry is the nearest,
  // so later ones are skipped.
  for (const Candidate& h : c) {
    Collider* col = h.cp->collider;
    if (std::find(out.begin(), out.end(), col) != out.end()) continue;
    out.push_back(col);
    if (firstOnly) break;
  }
  return out;
}

bool PhysicsWorld::RaycastOne(const Collider& c, const Vector3& origin, const Vector3& direction, float maxDistance,
                              RaycastHit& hit) {
  // Cleared first, so every false return leaves an empty hit.
  hit = RaycastHit{};
  if (dirty_) Sync();
  auto it = impl_->colliders.find(&c);
  const float len = glm::length(direction);
  if (it == impl_->colliders.end() || !(len > 1e-6f) || !(maxDistance > 0) || !Finite(origin) || !std::isfinite(len))
    return false;
  ColliderProxy& cp = *it->second;
  if (!cp.present || !cp.btShape) return false;
  // A collider with its own object in the world uses that; a solid part of a body uses the body's
  // object. Shape and pose are passed separately to rayTestSingle, so the ray meets this collider
  // alone, not its siblings in the compound.
  const btCollisionObject* obj = cp.inWorld ? cp.object.get() : (cp.body ? cp.body->body.get() : nullptr);
  if (!obj) return false;
  const btTransform wt = Impl::ColliderWorld(cp);
  const Vector3 dir = direction / len;
  const float dist = std::min(maxDistance, kMaxQueryDistance);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(obj),
                                  cp.btShape.get(), wt, cb);
  // Same rule as in Cast: a hit at the very start of the ray counts as none.
  if (!cb.hasHit() || cb.m_closestHitFraction <= 1e-6f) return false;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
  hit.distance = cb.m_closestHitFraction * dist;
  hit.collider = cp.ref;
  hit.rigidbody = Ref<Rigidbody>(c.attachedRigidbody());
  hit.gameObject = Ref<Object>(c.gameObject());
  return true;
}

// On false, mn and mx are left untouched.
bool PhysicsWorld::Bounds(const Collider& c, Vector3& mn, Vector3& mx) {
  if (dirty_) Sync();
  auto it = impl_->colliders.find(&c);
  if (it == impl_->colliders.end() || !it->second->present || !it->second->btShape) return false;
  btVector3 a, b;
  // The box is aligned to the world axes, so it grows with rotation: a cube with half extents of 1
  // turned 45 degrees about Y spans about 1.41 each way in X and Z.
  it->second->btShape->getAabb(Impl::ColliderWorld(*it->second), a, b);
  mn = FromBt(a);
  mx = FromBt(b);
  return true;
}

}  // namespace engine::physics
