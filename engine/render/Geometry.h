#pragma once
#include <algorithm>

#include "engine/base/Math.h"

namespace engine {

/// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  [[nodiscard]] float xMin() const { return x; }
  [[nodiscard]] float yMin() const { return y; }
  [[nodiscard]] float xMax() const { return x + width; }
  [[nodiscard]] float yMax() const { return y + height; }
  [[nodiscard]] Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// True when p lies inside (edges included on the low side).
  [[nodiscard]] bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  [[nodiscard]] bool operator==(const Rect&) const = default;
};

/// An axis-aligned box by centre and half size.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};
  [[nodiscard]] Vector3 size() const { return extents * 2.0f; }
  [[nodiscard]] Vector3 min() const { return center - extents; }
  [[nodiscard]] Vector3 max() const { return center + extents; }
  /// Grows the box to hold p.
  void Encapsulate(const Vector3& p) {
    Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  [[nodiscard]] bool Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  [[nodiscard]] bool Intersects(const Bounds& o) const {
    Vector3 d = glm::abs(center - o.center), e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  /// The box spanning two corners.
  static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

/// A ray from a camera: origin and unit direction (physics queries take the two vectors).
struct ViewRay {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
  [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Element (row, column) of a matrix, zero-based, as written in maths (GLM stores columns).
[[nodiscard]] inline float MatrixGet(const Matrix4x4& m, int row, int column) { return m[column][row]; }
/// Sets element (row, column), zero-based.
inline void MatrixSet(Matrix4x4& m, int row, int column, float v) { m[column][row] = v; }

}  // namespace engine
