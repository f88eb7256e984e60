#pragma once
// Bullet-side state of the physics world; included only by the module's .cpp files.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

struct BodyProxy;
struct ColliderProxy;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

/// What a Bullet collision object stands for (its user pointer).
struct ObjectInfo {
  enum class Kind { Static, Body, BodyTrigger };
  Kind kind = Kind::Static;
  ColliderProxy* collider = nullptr;  // Static and BodyTrigger: the one collider
  BodyProxy* body = nullptr;          // Body and BodyTrigger
};

struct ColliderProxy {
  Collider* collider = nullptr;
  Ref<Collider> ref;
  Ref<Object> objectRef;
  std::uint64_t order = 0;
  ColliderShape shape;
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // own object: static solids and every trigger
  ObjectInfo info;
  BodyProxy* body = nullptr;  // the body it moves with this step
  bool inWorld = false;       // own object added to Bullet
  bool present = false;       // in the simulation (own object or compound child)
  bool trigger = false;
  bool own = false;  // an object of its own, not a child of its body's compound
  int layer = 0;
  int objectFlags = -1;
  btTransform placed;        // own object's transform as last set
  bool placedValid = false;  // `placed` is what Bullet holds and its bounds are current
  std::uint64_t placedStamp = 0;  // the transform's change stamp when `placed` was worked out
  // The body lookup of the last sync, good while neither the hierarchy above nor the bodies changed.
  BodyProxy* foundBody = nullptr;
  std::uint64_t foundStamp = 0;
  std::uint64_t foundBodyMap = 0;
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  Ref<Rigidbody> ref;
  std::uint64_t order = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // stands in while the body has no solid collider
  std::unique_ptr<btRigidBody> body;
  ObjectInfo info;
  std::vector<ColliderProxy*> children;  // compound child i is children[i]
  struct Child {
    ColliderProxy* c;
    ColliderShape shape;
    Vector3 pos;
    Quaternion rot;
    std::uint64_t stamp = 0;  // the child's change stamp when its pose was last found to be this one
  };
  std::vector<Child> signature;
  bool want = false;
  bool inWorld = false;
  bool refilter = false;  // a child changed layer: the body goes into Bullet anew
  bool stale = false;     // a child went away: its Bullet shape is gone, so the shape is rebuilt
  bool kinematic = false;
  float massInWorld = -1.0f;
  Vector3 comInWorld{0.0f};
  Vector3 lastPos{0.0f};
  Quaternion lastRot{1, 0, 0, 0};
  bool poseKnown = false;
  std::uint64_t poseStamp = 0;  // the transform's change stamp when lastPos and lastRot were taken
  Vector3 preStepVelocity{0.0f};
  /// What was last pushed to Bullet's body besides pose, shape and mass.
  struct Settings {
    int constraints = 0;
    bool continuous = false;
    float friction = 0.0f;
    float bounciness = 0.0f;
    bool useGravity = true;
    Vector3 gravity{0.0f};
    [[nodiscard]] bool operator==(const Settings&) const = default;
  };
  Settings settings;
  bool settingsValid = false;
  btTransform readBack;  // Bullet's pose when last written to the transform
  bool readBackValid = false;
};

struct PairKey {
  std::uint64_t a = 0, b = 0;  // creation orders, a < b
  bool trigger = false;
  [[nodiscard]] bool operator==(const PairKey&) const = default;
  [[nodiscard]] bool operator<(const PairKey& o) const {
    if (a != o.a) return a < o.a;
    if (b != o.b) return b < o.b;
    return trigger < o.trigger;
  }
};

/// A pair in contact at the last dispatch.
struct PairRecord {
  PairKey key;
  Ref<Collider> a, b;
};

/// A pair Bullet reports this step. Kept across steps so their point lists keep their capacity.
struct FoundPair {
  PairKey key;
  ColliderProxy* a = nullptr;  // lower creation order
  ColliderProxy* b = nullptr;
  struct Point {
    Vector3 point;
    Vector3 normal;  // toward a
    float separation;
  };
  std::vector<Point> points;
  Vector3 impulse{0.0f};
  /// Bullet's points of this run (swapped: body0 is b), read into `points` only when someone listens.
  struct Source {
    const btManifoldPoint* point;
    bool swap;
  };
  std::vector<Source> sources;
};

/// One contact call for both sides of a pair. Collision records carry no points until a side
/// that listens asks for them.
struct ContactDelivery {
  enum class Kind { Enter, Stay, Exit } kind = Kind::Stay;
  bool trigger = false;
  Ref<Collider> a, b;
  // What the collision records say (trigger pairs need none).
  Ref<Rigidbody> rbA, rbB;
  Ref<Object> objA, objB;
  Vector3 velocityAB{0.0f};          // a's velocity before the step minus b's
  Vector3 impulse{0.0f};             // on a
  const FoundPair* found = nullptr;  // the points (enter and stay)
};

/// Broadphase filter: the layer matrix and the pair rules of triggers and collisions.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  Vector3 gravity{0.0f, -9.81f, 0.0f};

  std::unordered_map<const Collider*, std::unique_ptr<ColliderProxy>> colliders;
  std::unordered_map<const Rigidbody*, std::unique_ptr<BodyProxy>> bodies;
  std::vector<ColliderProxy*> colliderList;                    // creation order
  std::vector<BodyProxy*> bodyList;                            // creation order
  std::unordered_map<const Object*, BodyProxy*> bodyByObject;  // bodies in the world this sync
  bool bodiesChanged = true;                                   // bodyByObject must be rebuilt
  std::uint64_t bodyMap = 1;                                   // counts the rebuilds of bodyByObject
  long posesPushed = 0;
  std::vector<BodyProxy::Child> signatureScratch;
  bool listsSorted = true;
  std::vector<WheelCollider*> wheels;
  std::vector<PairRecord> pairs;  // sorted by key
  // Dispatch scratch, reused every step.
  std::vector<PairRecord> nextPairs;
  std::vector<FoundPair> found;  // the first foundCount are this step's
  std::size_t foundCount = 0;
  std::vector<std::uint32_t> foundOrder;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> foundMerges;  // (into, from), in merge order
  std::vector<ContactDelivery> deliveries;
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // freed after the bodies are rebuilt

  Impl();
  void SortLists();
  /// What a collider is this sync (present, shape, layer, its body); no Bullet object moves yet,
  /// because Bullet asks the pair filter, which reads the bodies' child lists, as objects move.
  void ClassifyCollider(ColliderProxy& cp);
  /// Adds or moves a present collider's own object (static solids and triggers).
  void PlaceCollider(ColliderProxy& cp);
  /// The nearest wanted body on the collider's object or its ancestors (the attached body).
  [[nodiscard]] BodyProxy* FindBody(const Object* o) const;
  void SyncBody(BodyProxy& bp);
  void ApplySettings(BodyProxy& bp, const BodyProxy::Settings& settings);
  void RemoveOwnObject(ColliderProxy& cp);
  void RemoveBody(BodyProxy& bp);
  void WriteBack(float dt);
  void DispatchContacts();
  void ExitPairsOf(const Collider* c, bool deliver);
  [[nodiscard]] static ColliderProxy* Resolve(const btCollisionObject* o, int childIndex);
  [[nodiscard]] bool Accept(const ColliderProxy* cp, std::uint32_t mask, bool triggers, const QueryExclude& ex) const;
  [[nodiscard]] static btTransform ColliderWorld(const ColliderProxy& cp);
  [[nodiscard]] static btTransform BodyWorld(const BodyProxy& bp);
};

/// Whether a pair may make contact: layers, and a body on one side (a non-kinematic one for solids).
bool PairAllowed(const ColliderProxy* a, const ColliderProxy* b);

/// Sleep thresholds (speed, units per second and radians per second) and time before sleeping.
inline constexpr float kSleepLinear = 0.25f;
inline constexpr float kSleepAngular = 0.25f;
inline constexpr float kSleepTime = 0.3f;
/// Queries never reach further than this (single-precision Bullet loses accuracy beyond it).
inline constexpr float kMaxQueryDistance = 10000.0f;

}  // namespace engine::physics
