#pragma once
#include "engine/base/Math.h"

namespace engine {

/// An axis-aligned 2D rectangle from its corner (x, y) and size.
struct Rect {
  /// Corner with the smallest coordinates and the size (negative sizes flip the rectangle).
  float x = 0, y = 0, width = 0, height = 0;

  Rect() = default;
  /// From the corner with the smallest coordinates and the size.
  Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  /// From position and size vectors.
  Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  /// From its edges.
  [[nodiscard]] static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax);

  /// Left edge.
  [[nodiscard]] float xMin() const { return x; }
  /// Bottom edge (or top, in screen-down coordinates).
  [[nodiscard]] float yMin() const { return y; }
  /// Right edge.
  [[nodiscard]] float xMax() const { return x + width; }
  /// Top edge.
  [[nodiscard]] float yMax() const { return y + height; }
  /// Moves the left edge, keeping the right one.
  void SetXMin(float v);
  /// Moves the bottom edge, keeping the top one.
  void SetYMin(float v);
  /// Moves the right edge, keeping the left one.
  void SetXMax(float v) { width = v - x; }
  /// Moves the top edge, keeping the bottom one.
  void SetYMax(float v) { height = v - y; }
  /// Corner (x, y).
  [[nodiscard]] Vector2 position() const { return {x, y}; }
  /// (width, height).
  [[nodiscard]] Vector2 size() const { return {width, height}; }
  /// The middle point.
  [[nodiscard]] Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Moves the rectangle so its middle is at c.
  void SetCenter(const Vector2& c);
  /// True when p is inside: min edges included, max edges excluded. A rectangle of negative size
  /// contains nothing unless allowInverse reads it in its normalised form.
  [[nodiscard]] bool Contains(const Vector2& p, bool allowInverse = false) const;
  /// True when the two rectangles share some area (touching edges do not count).
  [[nodiscard]] bool Overlaps(const Rect& other) const;
  /// Exact comparison of the four fields.
  bool operator==(const Rect& other) const = default;
};

/// A half line from origin along direction (kept at unit length; zero when given zero).
struct Ray {
  /// Start point.
  Vector3 origin{0.0f};
  /// Unit direction.
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  /// The direction is normalised.
  Ray(const Vector3& origin_, const Vector3& direction_);
  /// origin + direction * distance.
  [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box from its centre and half size.
struct Bounds {
  /// Middle point.
  Vector3 center{0.0f};
  /// Half the size on each axis.
  Vector3 extents{0.0f};

  Bounds() = default;
  /// From centre and full size (not half size).
  Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
  /// The box spanning two corners.
  [[nodiscard]] static Bounds FromMinMax(const Vector3& min, const Vector3& max);

  /// Full size (twice the extents).
  [[nodiscard]] Vector3 size() const { return extents * 2.0f; }
  /// Corner with the smallest coordinates.
  [[nodiscard]] Vector3 min() const { return center - extents; }
  /// Corner with the largest coordinates.
  [[nodiscard]] Vector3 max() const { return center + extents; }
  /// Sets the full size, keeping the centre.
  void SetSize(const Vector3& s) { extents = s * 0.5f; }
  /// Sets both corners.
  void SetMinMax(const Vector3& min, const Vector3& max);
  /// True when p is inside or on the surface.
  [[nodiscard]] bool Contains(const Vector3& p) const;
  /// Grows to include p.
  void Encapsulate(const Vector3& p);
  /// Grows to include another box.
  void Encapsulate(const Bounds& b);
  /// Grows the size by amount on every axis.
  void Expand(float amount);
  /// Grows the size by amount per axis.
  void Expand(const Vector3& amount);
  /// True when the boxes touch or overlap.
  [[nodiscard]] bool Intersects(const Bounds& other) const;
  /// True when the ray hits the box; distance is 0 when the origin is inside.
  [[nodiscard]] bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
  /// The point of the box nearest to p (p itself when inside).
  [[nodiscard]] Vector3 ClosestPoint(const Vector3& p) const;
  /// Squared distance from p to the box (0 inside).
  [[nodiscard]] float SqrDistance(const Vector3& p) const;
  /// Exact comparison.
  bool operator==(const Bounds& other) const = default;
};

/// An infinite plane: points p with dot(normal, p) + distance == 0.
struct Plane {
  /// Unit normal.
  Vector3 normal{0.0f, 1.0f, 0.0f};
  /// Signed distance of the origin along -normal.
  float distance = 0.0f;

  Plane() = default;
  /// Through point with the given normal (normalised).
  Plane(const Vector3& inNormal, const Vector3& inPoint);
  /// With the given normal (normalised) and distance from the origin.
  Plane(const Vector3& inNormal, float d);
  /// Through three points, facing by the winding a, b, c (right-hand rule).
  [[nodiscard]] static Plane From3Points(const Vector3& a, const Vector3& b, const Vector3& c);

  /// Signed distance from the plane to p (positive on the normal's side).
  [[nodiscard]] float GetDistanceToPoint(const Vector3& p) const;
  /// True when p is on the normal's side.
  [[nodiscard]] bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  /// The point of the plane nearest to p.
  [[nodiscard]] Vector3 ClosestPointOnPlane(const Vector3& p) const;
  /// Distance along the ray to the plane in enter. False when parallel (enter 0) or when the plane is
  /// behind the origin (enter negative).
  [[nodiscard]] bool Raycast(const Ray& ray, float& enter) const;
};

/// Where two 3D lines meet (point1 + s * dir1 and point2 + t * dir2). They count as meeting when
/// coplanar (|w . c| < 0.0001, w = point2 - point1, c = dir1 x dir2) and not parallel (|c|^2 > 0.0001);
/// then intersection is the meeting point and the result true, otherwise it is zero and false.
[[nodiscard]] bool LineLineIntersection(Vector3& intersection, const Vector3& point1, const Vector3& dir1,
                                        const Vector3& point2, const Vector3& dir2);
/// The nearest pair of points of two 3D lines; false (both points left at the line origins) when the
/// lines are parallel.
[[nodiscard]] bool ClosestPointsOnTwoLines(Vector3& closest1, Vector3& closest2, const Vector3& point1,
                                           const Vector3& dir1, const Vector3& point2, const Vector3& dir2);
/// The point of segment a..b nearest to p.
[[nodiscard]] Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
/// Uniform Catmull-Rom point between p1 (t = 0) and p2 (t = 1), p0 and p3 shaping the ends.
[[nodiscard]] Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                 float t);

}  // namespace engine
