/*
 * Keeps one Bullet world in step with the registered components through proxy records. Register
 * and Unregister maintain owning maps plus raw-pointer lists and mark the state dirty; Sync sorts
 * the colliders, assigns them to bodies and pushes both to Bullet. Step syncs, lets wheels add
 * their forces, syncs again, simulates, writes results back and only then dispatches contacts.
 * PairFilter applies PairAllowed to the pairs Bullet proposes. Pairs of a collider must be ended
 * before its proxy is freed, which both Unregister and BeforeDestroy see to.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine::physics {

// Decides whether two colliders may interact at all, with the cheap rejections first. The test is
// symmetric, so the order of the arguments does not matter.
bool PairAllowed(const ColliderProxy* a, const ColliderProxy* b) {
  if (!a || !b || a == b) return false;
  if (a->body && a->body == b->body) return false;  // parts of one body never touch each other
  if (Layers::GetIgnoreLayerCollision(a->layer, b->layer)) return false;
  // A trigger needs a body on at least one side, but a kinematic one is enough: a kinematic door
  // entering a static trigger passes here, while two bodiless colliders do not.
  if (a->trigger || b->trigger) return a->body || b->body;
  const bool dynA = a->body && !a->body->kinematic;
  const bool dynB = b->body && !b->body->kinematic;
  // Solid pairs need a non-kinematic body on one side, so kinematic against static or kinematic
  // against kinematic is refused.
  return dynA || dynB;
}

namespace {
// The collider a broadphase object stands for when it has one, else its body's first child.
const ColliderProxy* Representative(const btCollisionObject* o) {
  auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
  if (!info) return nullptr;
  if (info->kind != ObjectInfo::Kind::Body) return info->collider;
  return info->body->children.empty() ? nullptr : info->body->children.front();
}
}  // namespace

// Bullet calls this when two bounding boxes begin to overlap. Returning false keeps the pair out
// of the cache, so it gets no narrowphase test and no contacts.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  if (!o0 || !o1) return false;
  auto* i0 = static_cast<const ObjectInfo*>(o0->getUserPointer());
  auto* i1 = static_cast<const ObjectInfo*>(o1->getUserPointer());
  if (!i0 || !i1) return false;
  if (i0->kind == ObjectInfo::Kind::Body && i1->kind == ObjectInfo::Kind::Body) {
    // Compound children may sit on different layers: allow when any child pair may touch.
    for (auto* a : i0->body->children)
      for (auto* b : i1->body->children)
        if (PairAllowed(a, b)) return true;
    // Also reached when either body has no children, so an empty body pairs with nothing.
    return false;
  }
  if (i0->kind == ObjectInfo::Kind::Body || i1->kind == ObjectInfo::Kind::Body) {
    // Exactly one side is a body here; the other stands for a single collider, which is tested
    // against each child until one is allowed.
    const ObjectInfo* bodyInfo = i0->kind == ObjectInfo::Kind::Body ? i0 : i1;
    const ColliderProxy* single = (bodyInfo == i0 ? i1 : i0)->collider;
    for (auto* a : bodyInfo->body->children)
      if (PairAllowed(a, single)) return true;
    return false;
  }
  return PairAllowed(Representative(o0), Representative(o1));
}

// The filter is installed before anything is added to the world, so no pair can form without
// passing it.
PhysicsWorld::Impl::Impl() {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(ToBt(gravity));
  // Split impulse resolves penetration apart from the real velocities, so pushing overlapping
  // bodies out of each other does not leave them with extra speed.
  world.getSolverInfo().m_splitImpulse = 1;
}

// gDeactivationTime is a Bullet global, so this setting applies to every Bullet world in the
// process.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { gDeactivationTime = kSleepTime; }

PhysicsWorld::~PhysicsWorld() {
  // Components may outlive the service during teardown: detach them from Bullet first.
  for (auto* bp : impl_->bodyList) impl_->RemoveBody(*bp);
  for (auto* cp : impl_->colliderList) impl_->RemoveOwnObject(*cp);
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(ToBt(g));
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

// Null and repeated registrations are ignored. The proxy lives on the heap, so the raw pointers in
// colliderList and in its own info stay valid when the map rehashes.
void PhysicsWorld::Register(Collider* c) {
  if (!c || impl_->colliders.count(c)) return;
  auto cp = std::make_unique<ColliderProxy>();
  cp->collider = c;
  cp->ref = Ref<Collider>(c);
  cp->objectRef = Ref<Object>(c->gameObject());
  cp->order = c->creationOrder();
  cp->info.collider = cp.get();
  impl_->colliderList.push_back(cp.get());
  impl_->colliders.emplace(c, std::move(cp));
  impl_->listsSorted = false;
  dirty_ = true;
}

// Order matters: pairs are ended while the proxy still exists, then every raw pointer to it is
// dropped, and erasing the map entry, which frees it, comes last.
void PhysicsWorld::Unregister(Collider* c) {
  auto it = impl_->colliders.find(c);
  if (it == impl_->colliders.end()) return;
  ColliderProxy* cp = it->second.get();
  // Pairs end now; the other sides hear of it only while this collider is still whole.
  impl_->ExitPairsOf(c, c->IsAlive());
  if (cp->body) {
    // The body's shape still points at this collider's (as a compound child or as the body's
    // only shape): rebuild it at the next sync, also when no collider is left to compare.
    cp->body->signature.clear();
    cp->body->stale = true;
    auto& ch = cp->body->children;
    ch.erase(std::remove(ch.begin(), ch.end(), cp), ch.end());
    // The body leaves the Bullet world at once, so nothing can run against a shape that is about
    // to lose one of its parts.
    if (cp->body->inWorld) impl_->RemoveBody(*cp->body);
  }
  impl_->RemoveOwnObject(*cp);
  auto& list = impl_->colliderList;
  list.erase(std::remove(list.begin(), list.end(), cp), list.end());
  impl_->colliders.erase(it);
  dirty_ = true;
}

// Sets bodiesChanged so that the next Sync rebuilds the object-to-body map.
void PhysicsWorld::Register(Rigidbody* b) {
  if (!b || impl_->bodies.count(b)) return;
  auto bp = std::make_unique<BodyProxy>();
  bp->rb = b;
  bp->ref = Ref<Rigidbody>(b);
  bp->info.kind = ObjectInfo::Kind::Body;
  bp->info.body = bp.get();
  impl_->bodyList.push_back(bp.get());
  impl_->bodies.emplace(b, std::move(bp));
  impl_->bodiesChanged = true;
  dirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* b) {
  auto it = impl_->bodies.find(b);
  if (it == impl_->bodies.end()) return;
  BodyProxy* bp = it->second.get();
  impl_->RemoveBody(*bp);
  // Colliders outlive their body, so their links to it are cut before the proxy is freed.
  for (auto* cp : impl_->colliderList)
    if (cp->body == bp) cp->body = nullptr;
  auto& list = impl_->bodyList;
  list.erase(std::remove(list.begin(), list.end(), bp), list.end());
  impl_->bodies.erase(it);
  impl_->bodiesChanged = true;
  dirty_ = true;
}

void PhysicsWorld::Register(WheelCollider* w) {
  if (std::find(impl_->wheels.begin(), impl_->wheels.end(), w) == impl_->wheels.end()) impl_->wheels.push_back(w);
}

void PhysicsWorld::Unregister(WheelCollider* w) {
  auto& v = impl_->wheels;
  v.erase(std::remove(v.begin(), v.end(), w), v.end());
}

long PhysicsWorld::posesPushed() const { return impl_->posesPushed; }

// Removal keeps the order, so sorting is needed only after a collider was added. The stable sort
// leaves equal creation orders in registration order.
void PhysicsWorld::Impl::SortLists() {
  if (listsSorted) return;
  std::stable_sort(colliderList.begin(), colliderList.end(),
                   [](const ColliderProxy* a, const ColliderProxy* b) { return a->order < b->order; });
  listsSorted = true;
}

// Runs in separate passes because each needs the previous one complete for all items: body states
// and map, collider classification, collider placement, then the bodies themselves.
void PhysicsWorld::Sync() {
  Impl& m = *impl_;
  m.SortLists();
  for (auto* bp : m.bodyList) {
    const bool want = bp->rb->gameObject() && bp->rb->gameObject()->activeInHierarchy();
    // A body whose object was switched on or off changes the map just as a registration does.
    if (want != bp->want) m.bodiesChanged = true;
    bp->want = want;
    bp->children.clear();
  }
  if (m.bodiesChanged) {
    m.bodyByObject.clear();
    for (auto* bp : m.bodyList)
      if (bp->want) m.bodyByObject.emplace(bp->rb->gameObject(), bp);  // the first body of an object wins
    m.bodiesChanged = false;
    // Counts rebuilds of the map, so an unchanged number means the same map is still in use.
    ++m.bodyMap;
  }
  for (auto* cp : m.colliderList) m.ClassifyCollider(*cp);
  for (auto* cp : m.colliderList) m.PlaceCollider(*cp);
  for (auto* bp : m.bodyList) m.SyncBody(*bp);
  m.retired.clear();
  dirty_ = false;
}

void PhysicsWorld::Step(float dt) {
  Impl& m = *impl_;
  // Brings Bullet up to date before the wheels cast their rays against it.
  Sync();
  if (!m.wheels.empty()) {
    // Wheel forces act in this very step: push them in before simulating.
    for (WheelCollider* w : std::vector<WheelCollider*>(m.wheels)) w->PhysicsStep(dt);
    Sync();
  }
  // Zero substeps makes Bullet advance exactly once by dt, without its own time accumulator or
  // interpolation.
  m.world.stepSimulation(dt, 0, dt);
  m.WriteBack(dt);
  // Counted before dispatch, so contact callbacks that read steps() already see this step
  // included.
  ++steps_;
  m.DispatchContacts();
}

// While the world unloads, the pairs are ended without telling the other sides.
void PhysicsWorld::BeforeDestroy(Object& o) {
  const bool deliver = !World::Current().unloading();
  for (Collider* c : o.GetComponents<Collider>()) impl_->ExitPairsOf(c, deliver);
}

void InstallWorld(Engine& engine) {
  auto& w = engine.AddService<PhysicsWorld>(std::make_unique<PhysicsWorld>());
  PhysicsWorld* pw = &w;
  // The step hook holds a plain pointer to the service, whereas the destroy hook looks it up on
  // each call and does nothing when there is none.
  engine.AddHook(Engine::Phase::PhysicsStep, [pw] { pw->Step(static_cast<float>(Time::fixedDeltaTime())); });
  engine.world().beforeDestroy.push_back([](Object& o) {
    if (auto* p = PhysicsWorld::Current()) p->BeforeDestroy(o);
  });
}

}  // namespace engine::physics
