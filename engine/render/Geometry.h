#pragma once
#include <algorithm>

#include "engine/base/Geometry.h"  // Rect, Bounds
#include "engine/base/Math.h"

namespace engine {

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
