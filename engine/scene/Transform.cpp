/*
 * Keeps each object's local pose and its place in the hierarchy, and derives world values from
 * them on demand. Setters write local values and then mark the transform dirty, which gives it a
 * new stamp and invalidates the cached matrices below it; the next matrix read rebuilds what it
 * needs from the parent chain down. World setters convert into the parent's space and end in the
 * local setters. Re-parenting also keeps the world's root list and the object's active state in
 * step.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Object.h"

namespace engine {

namespace {
// One counter for all transforms, so stamps from different links of a chain can be compared. It is
// incremented before use, which leaves 0 for a transform that was never marked.
std::uint64_t g_transformClock = 0;  // scene objects live on the main thread
}  // namespace

void Transform::MarkDirty() {
  stamp_ = ++g_transformClock;
  InvalidateWorld();
}

void Transform::InvalidateWorld() {
  // Holds because a matrix read cleans the parent before the child, so a clean child never sits
  // below a dirty parent. Code that clears dirty_ by hand must keep this true.
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  for (Transform* c : children_) c->InvalidateWorld();
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q;
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Applied right to left: scale, then rotation, then translation.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    // The recursive call refreshes dirty ancestors first, and stops at the first clean one.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  // The matrix is column-major, so column 3 holds the translation.
  return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // Removes the parent's share of the turn: under a parent yawed 90 degrees, a wanted yaw of 120
  // is stored as a local 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuat(degrees)); }

Vector3 Transform::lossyScale() const {
  // A plain product per axis that ignores rotation: a local (3, 1, 1) under a parent of (2, 2, 2)
  // gives (6, 2, 2). With rotated, unevenly scaled parents it is only an approximation.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

// The zero w drops the translation, while rotation and scale still apply, unlike
// TransformDirection, which only rotates.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& d, bool worldSpace) {
  // A local step is rotated but not scaled, so moving by 2 covers 2 world units whatever the
  // object's scale.
  SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  const Quaternion q = EulerToQuat(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace) SetRotation(q * rotation());
  else SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  // Squared length, so a target closer than about 0.00001 units has no usable direction and the
  // rotation stays.
  if (glm::dot(dir, dir) < 1e-10f) return;
  dir = glm::normalize(dir);
  Vector3 up = worldUp;
  // An up vector nearly parallel to the view direction cannot fix the roll. Looking straight up
  // with the default up gives a dot of 1, so +z takes its place.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vector3(0, 0, 1);
  // glm::quatLookAtLH faces +z, matching the platform's convention.
  SetRotation(glm::quatLookAtLH(dir, up));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(i)];
}

// Each path part is matched against direct children only. For "a/b", the first pass finds child a
// and leaves "b", the second searches a's children. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // Objects already marked for destruction are skipped, and among equal names the first in
    // sibling order wins.
    for (Transform* c : cur->children_)
      if (!c->object_->destroyRequested() && c->object_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
  // The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
  // to refuse cycles.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  // Without a parent, the order is that of the world's root list.
  const auto& roots = World::Current().roots();
  auto it = std::find(roots.begin(), roots.end(), object_);
  return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C. Clamping to
  // the shortened list is also what lets SetAsLastSibling pass the full child count.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::DetachChildren() {
  // SetParent erases from children_, which would break a loop running over it directly.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::SetParentDetached(Transform* parent, bool keepWorld) {
  // With no former parent to account for, the local values are taken as the world pose. Scale is
  // left as it is.
  const Vector3 wp = localPosition_;
  const Quaternion wr = localRotation_;
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld && parent_) {
    localPosition_ = parent_->InverseTransformPoint(wp);
    localRotation_ = glm::inverse(parent_->rotation()) * wr;
  }
  // InvalidateWorld returns at once on a dirty transform, so the flag is cleared to make the walk
  // run.
  dirty_ = false;
  MarkDirty();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose and active state must be read before the links change, since both depend on the
  // old parent.
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  const bool wasActive = object_->activeInHierarchy();
  World& world = World::Current();
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  } else if (!object_->isAsset()) {
    world.RemoveRoot(object_);
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  else if (!object_->isAsset()) world.AddRoot(object_);
  dirty_ = false;
  MarkDirty();
  if (keepWorld) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(wp);
      localRotation_ = glm::inverse(parent_->rotation()) * wr;
      const Vector3 ps = parent_->lossyScale();
      // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes a local
      // 3. An axis where the parent is 0 takes the world value, avoiding a division by zero.
      localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
    dirty_ = false;
    MarkDirty();
  }
  if (object_->isAsset()) return;
  // Done last, so whatever these calls run sees the final parent and pose. The world is told only
  // when the active state really flips.
  const bool nowActive = object_->activeSelf() && (!parent_ || parent_->object_->activeInHierarchy());
  if (wasActive && !nowActive) world.DeactivateTree(object_);
  else if (!wasActive && nowActive) world.ActivateTree(object_);
}

}  // namespace engine
