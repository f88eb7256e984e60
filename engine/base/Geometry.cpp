/*
 * Answers containment, overlap, ray and nearest-point queries on rectangles, boxes, planes, lines
 * and segments. Boxes store centre and half size, so corner-based edits go through SetMinMax,
 * while queries rebuild the corners with min() and max(). Rays and planes normalise their
 * direction or normal on construction, and the ray queries rely on this to report their parameter
 * as a distance. Tolerances are absolute, so the scale of the inputs matters.
 */
#include "engine/base/Geometry.h"

#include <cmath>
#include <utility>

#include "engine/base/Vector.h"

namespace engine {

Rect Rect::MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
  return {xmin, ymin, xmax - xmin, ymax - ymin};
}

void Rect::SetXMin(float v) {
  // Read before x changes, because xMax() is derived from x. With x 2 and width 3, SetXMin(4)
  // keeps the right edge at 5 and leaves width 1.
  const float right = xMax();
  x = v;
  width = right - v;
}

void Rect::SetYMin(float v) {
  const float top = yMax();
  y = v;
  height = top - v;
}

void Rect::SetCenter(const Vector2& c) {
  x = c.x - width * 0.5f;
  y = c.y - height * 0.5f;
}

bool Rect::Contains(const Vector2& p, bool allowInverse) const {
  // The half-open test gives a point on the shared edge of two adjacent rectangles to just one of
  // them.
  if (!allowInverse) return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax();
  const float x0 = Mathf::Min(x, xMax()), x1 = Mathf::Max(x, xMax());
  const float y0 = Mathf::Min(y, yMax()), y1 = Mathf::Max(y, yMax());
  return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

bool Rect::Overlaps(const Rect& o) const {
  return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
}

Ray::Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(Vec::Normalized(direction_)) {}

Bounds Bounds::FromMinMax(const Vector3& mn, const Vector3& mx) {
  Bounds b;
  b.SetMinMax(mn, mx);
  return b;
}

void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
  // Corners 2 and 6 on an axis give extent 2 and centre 4.
  extents = (mx - mn) * 0.5f;
  center = mn + extents;
}

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// The current box always counts, so a default Bounds grows from the origin, not from nothing.
void Bounds::Encapsulate(const Vector3& p) { SetMinMax(Vec::Min(min(), p), Vec::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& b) {
  Encapsulate(b.min());
  Encapsulate(b.max());
}

// Half goes to each side: an amount of 2 moves every face out by 1.
void Bounds::Expand(float amount) { extents += Vector3(amount * 0.5f); }
void Bounds::Expand(const Vector3& amount) { extents += amount * 0.5f; }

bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
  // Slab test; an axis the ray runs parallel to must already contain the origin.
  const Vector3 lo = min(), hi = max();
  // The interval of ray parameters inside all slabs so far; it starts as the whole line, including
  // the part behind the origin.
  float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
  for (int i = 0; i < 3; ++i) {
    const float o = ray.origin[i], d = ray.direction[i];
    if (std::fabs(d) < 1e-12f) {
      if (o < lo[i] || o > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - o) / d, t1 = (hi[i] - o) / d;
    // A negative direction component reaches the high face first.
    if (t0 > t1) std::swap(t0, t1);
    tNear = Mathf::Max(tNear, t0);
    tFar = Mathf::Min(tFar, t1);
    if (tNear > tFar) return false;
  }
  // The box lies wholly behind the origin. On a miss, distance is left unwritten.
  if (tFar < 0.0f) return false;
  if (distance != nullptr) *distance = tNear > 0.0f ? tNear : 0.0f;
  return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }

float Bounds::SqrDistance(const Vector3& p) const { return Vec::SqrMagnitude(ClosestPoint(p) - p); }

// The distance uses the already normalised member, which works because normal is declared before
// distance.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(Vec::Normalized(inNormal)), distance(-Vec::Dot(normal, inPoint)) {}

Plane::Plane(const Vector3& inNormal, float d) : normal(Vec::Normalized(inNormal)), distance(d) {}

Plane Plane::From3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
  return Plane(Vec::Cross(b - a, c - a), a);
}

float Plane::GetDistanceToPoint(const Vector3& p) const { return Vec::Dot(normal, p) + distance; }

Vector3 Plane::ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float vdot = Vec::Dot(ray.direction, normal);
  // Solves dot(origin + t * direction, normal) + distance = 0 for t. From height 5 straight down
  // onto the ground plane, vdot is -1 and ndot is -5, so enter is 5.
  const float ndot = -Vec::Dot(ray.origin, normal) - distance;
  if (std::fabs(vdot) < 1e-6f) {
    enter = 0.0f;
    return false;
  }
  enter = ndot / vdot;
  // An origin exactly on the plane gives enter 0 and counts as no hit.
  return enter > 0.0f;
}

bool LineLineIntersection(Vector3& intersection, const Vector3& point1, const Vector3& dir1, const Vector3& point2,
                          const Vector3& dir2) {
  const Vector3 w = point2 - point1;
  const Vector3 c = Vec::Cross(dir1, dir2);
  const Vector3 wxd2 = Vec::Cross(w, dir2);
  // The lines are coplanar when w has no component along c. The value also scales with the
  // direction lengths, as does sqr.
  const float planarFactor = Vec::Dot(w, c);
  const float sqr = Vec::SqrMagnitude(c);
  if (std::fabs(planarFactor) < 0.0001f && sqr > 0.0001f) {
    intersection = point1 + dir1 * (Vec::Dot(wxd2, c) / sqr);
    return true;
  }
  intersection = Vector3(0.0f);
  return false;
}

bool ClosestPointsOnTwoLines(Vector3& closest1, Vector3& closest2, const Vector3& point1, const Vector3& dir1,
                             const Vector3& point2, const Vector3& dir2) {
  const float a = Vec::Dot(dir1, dir1);
  const float b = Vec::Dot(dir1, dir2);
  const float e = Vec::Dot(dir2, dir2);
  // Equals the squared length of dir1 x dir2, so it vanishes for parallel lines.
  const float d = a * e - b * b;
  closest1 = point1;
  closest2 = point2;
  if (std::fabs(d) < 1e-12f) return false;  // parallel (or a zero direction)
  const Vector3 r = point1 - point2;
  const float c = Vec::Dot(dir1, r);
  const float f = Vec::Dot(dir2, r);
  // Both parameters come from requiring the connecting segment to be perpendicular to both lines.
  // For the x axis and a line through (3, 4, 0) along y, s is 3 and t is -4, so both points are
  // (3, 0, 0).
  const float s = (b * f - c * e) / d;
  const float t = (a * f - c * b) / d;
  closest1 = point1 + dir1 * s;
  closest2 = point2 + dir2 * t;
  return true;
}

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = Vec::SqrMagnitude(ab);
  // A segment of almost no length would divide by nearly zero below.
  if (len2 < 1e-12f) return a;
  return a + ab * Mathf::Clamp01(Vec::Dot(p - a, ab) / len2);
}

Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  // At t = 1 the weights of p0, p1 and p3 cancel and p2 keeps 2, which the leading 0.5 turns into
  // 1.
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace engine
