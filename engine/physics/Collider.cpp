/*
 * Connects collider components to the current physics world and reduces each kind to a
 * ColliderShape with the object's scale applied. Awake registers a collider and OnDestroy or the
 * destructor removes it, while enabling and disabling just mark the world dirty. Ray and bounds
 * queries are answered by the world, so each has a fallback for when there is none.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {
// Starts at 1 and rises with each construction, so orders are unique and follow creation; 0 is
// never handed out.
std::uint64_t g_nextOrder = 1;
}  // namespace

Collider::Collider() : order_(g_nextOrder++) {}

Collider::~Collider() {
  // Covers a collider destroyed without OnDestroy. After a normal OnDestroy this is a second call,
  // so Unregister has to accept a collider already removed.
  if (auto* w = physics::PhysicsWorld::Current()) w->Unregister(this);
}

// Looked up on each call and not cached, so a change of parent shows at once.
Rigidbody* Collider::attachedRigidbody() const {
  Object* o = gameObject();
  return o ? o->GetComponentInParent<Rigidbody>(true) : nullptr;
}

void Collider::Awake() {
  if (auto* w = physics::PhysicsWorld::Current()) w->Register(this);
}

void Collider::OnEnable() {
  if (auto* w = physics::PhysicsWorld::Current()) w->MarkDirty();
}

void Collider::OnDisable() {
  if (auto* w = physics::PhysicsWorld::Current()) w->MarkDirty();
}

void Collider::OnDestroy() {
  if (auto* w = physics::PhysicsWorld::Current()) w->Unregister(this);
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const {
  // Reset first, so without a world the caller sees defaults and not an earlier hit.
  hit = RaycastHit{};
  auto* w = physics::PhysicsWorld::Current();
  return w && w->RaycastOne(*this, origin, direction, maxDistance, hit);
}

void Collider::GetBounds(Vector3& centre, Vector3& extents) const {
  Vector3 mn, mx;
  auto* w = physics::PhysicsWorld::Current();
  if (w && w->Bounds(*this, mn, mx)) {
    // Corners (1, 0, 0) and (3, 4, 2) give centre (2, 2, 1) and half sizes (1, 2, 1).
    centre = (mn + mx) * 0.5f;
    extents = (mx - mn) * 0.5f;
  } else {
    // Without bounds the result shrinks to a point at the object, or at the origin if there is no
    // object.
    centre = gameObject() ? gameObject()->transform().position() : Vector3(0.0f);
    extents = Vector3(0.0f);
  }
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& p) const {
  Vector3 c, e;
  GetBounds(c, e);
  // Works on the bounding box, not the collider's surface; a point inside comes back unchanged.
  return glm::clamp(p, c - e, c + e);
}

// Needs an owning object, as do the other Shape methods. The centre keeps the sign of the scale,
// so mirroring moves it across, while sizes use absolute values: scale -2 turns centre 1 into -2
// and size 1 into half extent 1.
ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  const Vector3 scale = gameObject()->transform().lossyScale();
  const Vector3 k = glm::abs(scale);
  s.kind = ColliderShape::Kind::Box;
  s.center = center * scale;
  s.halfExtents = glm::abs(size) * k * 0.5f;
  return s;
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  const Vector3 scale = gameObject()->transform().lossyScale();
  const Vector3 k = glm::abs(scale);
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center * scale;
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 3, 2) becomes
  // 1.5.
  s.radius = std::abs(radius) * std::max({k.x, k.y, k.z});
  return s;
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  const Vector3 scale = gameObject()->transform().lossyScale();
  const Vector3 k = glm::abs(scale);
  // Data can hold any integer here; clamping keeps the index into the scale valid.
  const int axis = std::clamp(direction, 0, 2);
  const float along = k[axis];
  // The modulo picks the other two axes: for axis 2 they are 0 and 1.
  const float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center * scale;
  s.axis = axis;
  s.radius = std::abs(radius) * across;
  // Height includes both caps, so it cannot be less than the diameter. Radius 0.5 and height 2
  // along Y under scale (3, 1, 1) give radius 1.5 and height 3, a sphere.
  s.height = std::max(std::abs(height) * along, 2.0f * s.radius);
  return s;
}

void Collider::Register(TypeRegistry& reg) {
  reg.Class<Collider>("Collider")
      .Base<Component>()
      .Abstract()
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("friction", &Collider::friction)
      .Field("bounciness", &Collider::bounciness);
  // One call on the base registers the whole family, so a new collider kind needs its line here.
  BoxCollider::Register(reg);
  SphereCollider::Register(reg);
  CapsuleCollider::Register(reg);
}

void BoxCollider::Register(TypeRegistry& reg) {
  reg.Class<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
}

void SphereCollider::Register(TypeRegistry& reg) {
  reg.Class<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Register(TypeRegistry& reg) {
  reg.Class<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
