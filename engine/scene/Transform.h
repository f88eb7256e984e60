#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Object;

/// Position, rotation and scale of an object, relative to its parent, with ordered children.
class Transform {
 public:
  explicit Transform(Object* owner) : object_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] Object* gameObject() const { return object_; }

  [[nodiscard]] const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  [[nodiscard]] const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  [[nodiscard]] const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  [[nodiscard]] Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  [[nodiscard]] Vector3 position() const;
  void SetPosition(const Vector3& p);
  [[nodiscard]] Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  [[nodiscard]] Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  [[nodiscard]] Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  [[nodiscard]] Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  [[nodiscard]] Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  [[nodiscard]] Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

  [[nodiscard]] const Matrix4x4& localToWorldMatrix() const;
  [[nodiscard]] Matrix4x4 worldToLocalMatrix() const;
  [[nodiscard]] Vector3 TransformPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
  [[nodiscard]] Vector3 TransformVector(const Vector3& v) const;
  [[nodiscard]] Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& d, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  /// Turns forward (+z) toward `target`.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

  /// Grows whenever the world position, rotation or scale may have changed: a setter of this
  /// transform or of an ancestor, or a re-parenting of either. Readers keep the value they saw and
  /// compare it later; an equal value means the world pose is what it was then.
  [[nodiscard]] std::uint64_t changeStamp() const {
    // Stamps come from one clock, so the newest along the chain tells whether any link changed.
    std::uint64_t s = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) s = t->stamp_ > s ? t->stamp_ : s;
    return s;
  }

  [[nodiscard]] Transform* parent() const { return parent_; }
  [[nodiscard]] Transform* root() const;
  /// Reparents; keepWorld keeps the world position, rotation and scale (the default).
  void SetParent(Transform* parent, bool keepWorld = true);
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform* GetChild(int i) const;
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  /// A descendant by name or by "a/b/c" path (inactive ones included).
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] bool IsChildOf(const Transform* other) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  void DetachChildren();

 private:
  friend class Object;
  friend class World;
  /// This transform changed: a new stamp, and its and its descendants' matrices are recomputed.
  void MarkDirty();
  void InvalidateWorld();
  /// Parents a transform that is in no list yet (copies being built).
  void SetParentDetached(Transform* parent, bool keepWorld);
  Object* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1.0f};
  mutable Matrix4x4 world_{1.0f};
  mutable bool dirty_ = true;
  std::uint64_t stamp_ = 0;  // when this transform's own values or parent last changed
};

}  // namespace engine
