// Physics per fixed step with 60 bodies: the step, and 200 overlap-sphere queries through our layer
// against the same work done directly on a Bullet world holding the same shapes with the same
// settings (gravity, friction, sleeping). The "awake" counter shows both scenes settle alike.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Modules.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"

namespace {

using namespace engine;

// Measures stepping, sphere overlaps and downward rays twice, once through the engine's physics
// layer and once on a plain Bullet world. The engine cases build a Runner, then fill it with
// Scene; the direct cases build a DirectWorld that repeats the scene by hand. Both sides take
// positions from BodyPos and QueryPos, so a change to a shape, a size or a setting on one side has
// to be made on the other too, or the pairs stop being comparable.
constexpr int kBodies = 60;
constexpr int kQueries = 200;

EngineConfig Config() {
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.install = &engine::physics::Install;
  cfg.registerTypes = &engine::physics::RegisterTypes;
  return cfg;
}

// Ten columns 1.5 apart and six rows 1.2 apart: body 37 is in column 7, row 3, at (3.5, 4.6). With
// a radius of 0.5 the spheres start clear of each other, 0.5 apart sideways and 0.2 vertically,
// then fall into stacks.
Vector3 BodyPos(int i) {
  return {static_cast<float>(i % 10) * 1.5f - 7.0f, 1.0f + static_cast<float>(i / 10) * 1.2f, 0.0f};
}
// Covers x -7.5 to 6.75 and y 1 to 7, about the area the bodies start in. Query 25 lands at
// (-3.75, 5). The pattern repeats after 140, so the last 60 of the 200 queries are the first 60
// again.
Vector3 QueryPos(int i) { return {static_cast<float>(i % 20) * 0.75f - 7.5f, 1.0f + static_cast<float>(i % 7), 0.0f}; }

void Scene() {
  Object* ground = Object::Create("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
  for (int i = 0; i < kBodies; ++i) {
    Object* o = Object::Create("body");
    o->transform().SetPosition(BodyPos(i));
    o->AddComponent<SphereCollider>();
    o->AddComponent<Rigidbody>();
  }
}

// The step benchmarks call this after the timed loop, so the count describes the state after the
// last step and depends on how many iterations ran.
int AwakeBodies() {
  int awake = 0;
  for (auto* rb : Object::FindObjectsOfType<Rigidbody>()) awake += rb->IsSleeping() ? 0 : 1;
  return awake;
}

// No component listens to contacts: the common case of props and debris.
void BM_PhysicsStep60Bodies(benchmark::State& state) {
  engine::testing::Runner r(Config());
  Scene();
  auto* world = engine::physics::PhysicsWorld::Current();
  // The scene is built once and keeps going, so the mean time mixes the fall and the impacts with
  // later steps in which bodies may be asleep.
  for (auto _ : state) world->Step(0.02f);
  state.counters["awake"] = AwakeBodies();
}
BENCHMARK(BM_PhysicsStep60Bodies);

// Every body hears its collisions, with contact points.
struct StayCounter : Component {
  std::size_t points = 0;
  void OnCollisionStay(const Collision& c) override { points += c.contacts.size(); }
};

void BM_PhysicsStep60Bodies_Listening(benchmark::State& state) {
  engine::testing::Runner r(Config());
  Scene();
  // Listeners are added after Scene has made the bodies, so that both step benchmarks share one
  // scene and differ only in these components.
  for (auto* rb : Object::FindObjectsOfType<Rigidbody>()) rb->gameObject()->AddComponent<StayCounter>();
  auto* world = engine::physics::PhysicsWorld::Current();
  for (auto _ : state) world->Step(0.02f);
  std::size_t points = 0;
  // Summing the points and passing them to DoNotOptimize keeps the listeners' work in use.
  for (auto* c : Object::FindObjectsOfType<StayCounter>()) points += c->points;
  benchmark::DoNotOptimize(points);
  state.counters["awake"] = AwakeBodies();
}
BENCHMARK(BM_PhysicsStep60Bodies_Listening);

void BM_OverlapSphere200_Ours(benchmark::State& state) {
  engine::testing::Runner r(Config());
  Scene();
  engine::physics::PhysicsWorld::Current()->Step(0.02f);
  std::size_t found = 0;
  for (auto _ : state)
    for (int i = 0; i < kQueries; ++i) found += Physics::OverlapSphere(QueryPos(i), 1.0f).size();
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapSphere200_Ours);

// Gathers the distinct objects a probe touches; one instance serves one query, since hits is never
// cleared.
struct Collect : btCollisionWorld::ContactResultCallback {
  std::vector<const btCollisionObject*> hits;
  btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet can report points where the shapes are close but still apart; those have a positive
    // distance and are no overlap.
    if (pt.getDistance() > 0) return 0;
    const btCollisionObject* o = w1->getCollisionObject();
    (void)w0;
    // One pair of shapes can give several contact points, so an object is added only the first
    // time. The linear search is enough for the few objects near a probe.
    if (std::find(hits.begin(), hits.end(), o) == hits.end()) hits.push_back(o);
    return 0;
  }
};

// The same shapes in a bare Bullet world.
struct DirectWorld {
  // Declaration order matters: the dispatcher points at config, and the world at everything above
  // it, so they must be built first and destroyed last.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet takes half extents: (20, 0.5, 20) is the 40 by 1 by 40 ground of Scene.
  btBoxShape groundShape{btVector3(20, 0.5f, 20)};
  btCollisionObject ground;
  btSphereShape sphere{0.5f};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  DirectWorld() {
    // Our world's settings: default gravity, collider friction, split impulse, sleep thresholds and
    // time, angular drag.
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_splitImpulse = 1;
    // This is a global of Bullet and not a setting of this world, so it stays in force in the
    // process after the DirectWorld is gone.
    gDeactivationTime = 0.3f;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground.setFriction(0.6f);
    world.addCollisionObject(&ground);
    for (int i = 0; i < kBodies; ++i) {
      btVector3 inertia;
      // For mass 1 and radius 0.5 this gives 0.4 * 1 * 0.25 = 0.1 on each axis. Without it the
      // inertia would be unset and the spheres could not roll properly.
      sphere.calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, &sphere, inertia);
      ci.m_linearSleepingThreshold = 0.25f;
      ci.m_angularSleepingThreshold = 0.25f;
      ci.m_angularDamping = 0.05f;
      ci.m_friction = 0.6f;
      auto b = std::make_unique<btRigidBody>(ci);
      const Vector3 p = BodyPos(i);
      // The transform is set before the body is added, because the world makes the broadphase box
      // from it on adding.
      b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      world.addRigidBody(b.get());
      bodies.push_back(std::move(b));
    }
    // With zero substeps allowed, Bullet takes one step of exactly the time given. This one
    // matches the single Step the engine's overlap and ray benchmarks take before their loops.
    world.stepSimulation(0.02f, 0, 0.02f);
  }
  ~DirectWorld() {
    // The bodies and the ground are destroyed before the world, being declared after it, so they
    // must leave it here; otherwise its destructor would reach freed objects.
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
  }
};

void BM_OverlapSphere200_DirectBullet(benchmark::State& state) {
  DirectWorld d;
  btSphereShape probeShape(1.0f);
  std::size_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < kQueries; ++i) {
      // The same work as ours: a probe object, a contact test, unique hits sorted by distance.
      btCollisionObject probe;
      probe.setCollisionShape(&probeShape);
      const Vector3 q = QueryPos(i);
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(q.x, q.y, q.z)));
      Collect cb;
      d.world.contactTest(&probe, cb);
      // Orders by the distance between object origins, not by contact point; squared lengths give
      // the same order without a root. Query 0 at (-7.5, 1) meets body 0, 0.5 away, and body 10,
      // 1.3 away, but not body 1, 2 away, as the limit is 1 + 0.5.
      std::sort(cb.hits.begin(), cb.hits.end(), [&](const btCollisionObject* a, const btCollisionObject* b) {
        return (a->getWorldTransform().getOrigin() - probe.getWorldTransform().getOrigin()).length2() <
               (b->getWorldTransform().getOrigin() - probe.getWorldTransform().getOrigin()).length2();
      });
      found += cb.hits.size();
    }
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapSphere200_DirectBullet);

void BM_PhysicsStep60Bodies_DirectBullet(benchmark::State& state) {
  DirectWorld d;
  for (auto _ : state) d.world.stepSimulation(0.02f, 0, 0.02f);
  int awake = 0;
  for (auto& b : d.bodies) awake += b->isActive() ? 1 : 0;
  state.counters["awake"] = awake;
}
BENCHMARK(BM_PhysicsStep60Bodies_DirectBullet);

void BM_Raycast200_DirectBullet(benchmark::State& state) {
  DirectWorld d;
  int hits = 0;
  for (auto _ : state)
    for (int i = 0; i < kQueries; ++i) {
      // Rays start at y 11 to 17, above the top row, and go down 50 units, past the ground's top
      // at y = 0. A ray that misses the spheres therefore still hits the ground.
      const Vector3 q = QueryPos(i) + Vector3(0, 10, 0);
      const btVector3 from(q.x, q.y, q.z), to(q.x, q.y - 50, q.z);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      d.world.rayTest(from, to, cb);
      hits += cb.hasHit() ? 1 : 0;
    }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast200_DirectBullet);

void BM_Raycast200_Ours(benchmark::State& state) {
  engine::testing::Runner r(Config());
  Scene();
  engine::physics::PhysicsWorld::Current()->Step(0.02f);
  int hits = 0;
  for (auto _ : state)
    for (int i = 0; i < kQueries; ++i) {
      RaycastHit hit;
      hits += Physics::Raycast(QueryPos(i) + Vector3(0, 10, 0), {0, -1, 0}, hit, 50.0f) ? 1 : 0;
    }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast200_Ours);

}  // namespace
