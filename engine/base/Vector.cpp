/*
 * Does the arithmetic for vectors, rotations, matrices and colours as free functions that keep no
 * state between calls. The larger operations are built from Dot, Cross, Magnitude and the
 * normalising functions, so a changed threshold there spreads to interpolation and rotation
 * building. Many degenerate inputs get a fixed fallback, such as a zero vector or the identity, in
 * place of a division by zero. Angles are degrees in the public calls and radians between acos and
 * glm::angleAxis.
 */
#include "engine/base/Vector.h"

#include <cmath>

namespace engine::Vec {

float Magnitude(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Magnitude(const Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float SqrMagnitude(const Vector2& v) { return v.x * v.x + v.y * v.y; }

Vector3 Normalized(const Vector3& v) {
  const float m = Magnitude(v);
  // The fallback is exactly zero, which AngleAxis, LookRotation and FromToRotation rely on when
  // they compare with ==. A NaN length fails the > test and also gives zero.
  return m > kNormalizeEpsilon ? v / m : Vector3(0.0f);
}

Vector2 Normalized(const Vector2& v) {
  const float m = Magnitude(v);
  return m > kNormalizeEpsilon ? v / m : Vector2(0.0f);
}

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
Vector3 Min(const Vector3& a, const Vector3& b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
Vector3 Max(const Vector3& a, const Vector3& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}
// Not transitive: points 0.000008 apart are equal, but two such steps in a line, 0.000016, are
// not.
bool Equal(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < kEqualSqrDistance; }
bool Equal(const Vector2& a, const Vector2& b) { return SqrMagnitude(a - b) < kEqualSqrDistance; }

float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos would give NaN.
  const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Angle(const Vector2& from, const Vector2& to) {
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // The cross product points along the axis of the turn, so its dot with axis gives the sign:
  // kForward to kRight about kUp is +90.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

float SignedAngle(const Vector2& from, const Vector2& to) {
  // This is the z component of the 3D cross product; (1, 0) to (0, 1) gives 1, so +90.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float sqrMag = Dot(onNormal, onNormal);
  if (sqrMag < Mathf::Epsilon) return Vector3(0.0f);
  // Dividing by the squared length lets onNormal have other lengths than 1: (3, 4, 0) onto (2, 0,
  // 0) is 6 / 4 = 1.5 times the normal, (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float sqrMag = Dot(planeNormal, planeNormal);
  if (sqrMag < Mathf::Epsilon) return v;
  return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
}

Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
  // Expects a normal of length 1, as its length is not divided out. (1, -1, 0) with normal (0, 1,
  // 0) has dot -1 and becomes (1, 1, 0).
  return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
  return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float sqr = SqrMagnitude(v);
  // Comparing squares saves the root when nothing is shortened, and an infinite maxLength returns
  // v here.
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
  const float sqr = SqrMagnitude(v);
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 to = target - current;
  const float sqr = SqrMagnitude(to);
  // Squaring loses the sign of the step, so it is tested separately: from 0 toward (10, 0, 0), a
  // step of 3 gives (3, 0, 0) and -3 moves away to (-3, 0, 0). The zero test avoids 0 / 0 when
  // already there.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + to / std::sqrt(sqr) * maxDistanceDelta;
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  const Vector2 to = target - current;
  const float sqr = SqrMagnitude(to);
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + to / std::sqrt(sqr) * maxDistanceDelta;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }

// Turns the unit directions and blends the lengths separately: (2, 0, 0) to (0, 0, 4) at 0.5 has
// length 3 at 45 degrees, about (2.12, 0, 2.12).
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  const float magA = Magnitude(a);
  const float magB = Magnitude(b);
  // A vector of about zero length has no direction to turn, so a straight blend is used.
  if (magA <= kNormalizeEpsilon || magB <= kNormalizeEpsilon) return Lerp(a, b, t);
  const Vector3 na = a / magA;
  const Vector3 nb = b / magB;
  const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  const float angle = std::acos(dot);
  const float length = Mathf::LerpUnclamped(magA, magB, t);
  // With directions this close the cross product is too short to give a dependable axis; a
  // normalised straight blend is practically the same.
  if (angle < 1e-4f) return Normalized(Vector3(LerpUnclamped(na, nb, t))) * length;
  Vector3 axis = Cross(na, nb);
  if (SqrMagnitude(axis) < 1e-12f) {
    // Opposite directions: any axis at right angles does; prefer one that keeps to the x-z plane.
    axis = Cross(na, Vec::kUp);
    // na lies along kUp itself here, so that cross product vanished too.
    if (SqrMagnitude(axis) < 1e-12f) axis = Cross(na, Vec::kRight);
  }
  const Quaternion q = glm::angleAxis(angle * t, Normalized(axis));
  return (q * na) * length;
}

// Follows a critically damped spring: currentVelocity carries the motion between calls, so the
// caller must keep one per animated value and pass it back unchanged.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  // The floor keeps omega finite for a zero or negative smoothTime.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e to the power -x without calling exp: x = 1 gives 1 / 2.715 = 0.3683 against
  // 0.3679.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  // The spring below aims at clampedTarget, which may lie nearer; the real target is kept for the
  // overshoot test.
  const Vector3 originalTo = target;
  // Limits speed by limiting the gap: with maxSpeed 2 and smoothTime 1, a gap of 10 is treated as
  // 2.
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  const Vector3 clampedTarget = current - change;
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  Vector3 output = clampedTarget + (change + temp) * exp;
  // Overshoot guard: land on the target and stop (velocity 0, written directly so a zero delta
  // cannot divide by zero).
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    currentVelocity = Vector3(0.0f);
  }
  return output;
}

}  // namespace engine::Vec

namespace engine::Quat {

Quaternion Euler(float x, float y, float z) { return EulerToQuat(Vector3(x, y, z)); }
Quaternion Euler(const Vector3& degrees) { return EulerToQuat(degrees); }
Vector3 EulerAngles(const Quaternion& q) { return QuatToEuler(q); }

Quaternion AngleAxis(float angleDegrees, const Vector3& axis) {
  const Vector3 n = Vec::Normalized(axis);
  if (n == Vector3(0.0f)) return kIdentity;
  return glm::angleAxis(angleDegrees * Mathf::Deg2Rad, n);
}

// Builds three perpendicular axes and converts them to a quaternion. The operand order of both
// cross products matters: kForward and kUp give x = (1, 0, 0) and y = (0, 1, 0), the identity,
// while swapping one would mirror the basis, which no rotation can express.
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 z = Vec::Normalized(forward);
  if (z == Vector3(0.0f)) return kIdentity;
  const Vector3 x = Vec::Normalized(Vec::Cross(up, z));
  // Also reached when up is about zero, since the cross product is zero then too.
  if (x == Vector3(0.0f)) return FromToRotation(Vec::kForward, z);
  const Vector3 y = Vec::Cross(z, x);
  glm::mat3 m(1.0f);
  m[0] = x;  // columns: where local x, y, z end up
  m[1] = y;
  m[2] = z;
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Vec::Normalized(from);
  const Vector3 b = Vec::Normalized(to);
  if (a == Vector3(0.0f) || b == Vector3(0.0f)) return kIdentity;
  const float dot = Vec::Dot(a, b);
  if (dot >= 1.0f - 1e-6f) return kIdentity;
  // Near opposite directions both 1 + dot and the cross product go to zero, so the formula at the
  // end has nothing left to normalise.
  if (dot <= -1.0f + 1e-6f) {
    // Half a turn about any axis at right angles to from.
    Vector3 axis = Vec::Cross(a, Vec::kUp);
    if (Vec::SqrMagnitude(axis) < 1e-6f) axis = Vec::Cross(a, Vec::kRight);
    return glm::angleAxis(Mathf::PI, Vec::Normalized(axis));
  }
  // Half-angle form: (1 + cos, sin * axis) normalised is the rotation by the angle between them.
  const Vector3 c = Vec::Cross(a, b);
  // The constructor takes w first. For a right angle this is (1, axis), normalised to 0.7071 and
  // 0.7071 * axis: the cosine and sine of 45 degrees, half the turn.
  return Normalize(Quaternion(1.0f + dot, c.x, c.y, c.z));
}

float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence fabs. The dot is the cosine of half the angle: 0.7071
  // gives 45, doubled to 90.
  const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  // Rotations within about 0.16 degrees count as exactly 0 apart, which RotateTowards tests for.
  return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion end = b;
  float cosTheta = Dot(a, b);
  if (cosTheta < 0.0f) {  // take the shorter arc
    end = -b;
    cosTheta = -cosTheta;
  }
  // sin(angle) nears zero here and would be divided by, so nearly equal rotations are blended
  // linearly.
  if (cosTheta > 1.0f - 1e-6f) return Normalize(Quaternion(a + (end - a) * t));
  const float angle = std::acos(cosTheta);
  const float s = std::sin(angle);
  return Normalize(Quaternion((std::sin((1.0f - t) * angle) / s) * a + (std::sin(t * angle) / s) * end));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Blends along the chord, so it follows the same arc as Slerp but turns at an uneven rate, faster
// near the middle.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  const Quaternion end = Dot(a, b) < 0.0f ? -b : b;
  return Normalize(Quaternion(a + (end - a) * t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Prevents a division by zero below and lands exactly on to.
  if (angle == 0.0f) return to;
  // Turns the limit into a fraction of the arc: 90 degrees apart with a limit of 30 gives t = 1/3.
  // A negative limit gives a negative t and turns away from to, which is why the unclamped form is
  // called.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion Normalize(const Quaternion& q) {
  const float len = std::sqrt(Dot(q, q));
  // Catches infinite and NaN lengths as well as tiny ones.
  if (len < Mathf::Epsilon || !std::isfinite(len)) return kIdentity;
  return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

}  // namespace engine::Quat

namespace engine::Mat {

namespace {
int Index(int i) { return i < 0 ? 0 : (i > 3 ? 3 : i); }  // out-of-range indices clamp, never overrun
}  // namespace

// glm stores columns first, so the column is the outer index; GetRow therefore has to gather one
// element from each of the four columns.
float Get(const Matrix4x4& m, int row, int column) { return m[Index(column)][Index(row)]; }
void Set(Matrix4x4& m, int row, int column, float value) { m[Index(column)][Index(row)] = value; }
Vector4 GetColumn(const Matrix4x4& m, int i) { return m[Index(i)]; }
Vector4 GetRow(const Matrix4x4& m, int i) {
  const int r = Index(i);
  return {m[0][r], m[1][r], m[2][r], m[3][r]};
}

// The first three columns are the rotated axes, and scaling them scales a point before it is
// turned. With scale (2, 1, 1), 90 degrees about +y and position (5, 0, 0), the point (1, 0, 0)
// goes to (5, 0, -2).
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}

Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point) {
  const Vector4 r = m * Vector4(point, 1.0f);
  // With w at 0 there is nothing to divide by, so x, y and z are returned undivided.
  if (r.w == 0.0f) return Vector3(r);
  return Vector3(r) / r.w;
}

Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point) { return Vector3(m * Vector4(point, 1.0f)); }
// w = 0 cancels the translation column; scale still applies, so the length may change.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& direction) { return Vector3(m * Vector4(direction, 0.0f)); }

}  // namespace engine::Mat

namespace engine::Colors {

Color HSVToRGB(float h, float s, float v) {
  h = Mathf::Repeat(h, 1.0f);
  // A hue of exactly 1 would give sector 6, fall into the default case and turn red into magenta.
  if (h >= 1.0f) h = 0.0f;
  s = Mathf::Clamp01(s);
  // Grey needs no hue. v is not clamped, so a brightness above 1 passes through.
  if (s == 0.0f) return {v, v, v, 1.0f};
  const float sector = h * 6.0f;
  // Picks one of six wheel sectors; p is the low channel, q falls and t rises across it. Hue 0.25
  // at full s and v is sector 1.5, so i = 1, f = 0.5, q = 0.5 and the colour is (0.5, 1, 0).
  const int i = static_cast<int>(sector);
  const float f = sector - static_cast<float>(i);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (i) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

Vector3 RGBToHSV(const Color& c) {
  const float max = Mathf::Max({c.r, c.g, c.b});
  const float min = Mathf::Min({c.r, c.g, c.b});
  const float delta = max - min;
  float h = 0.0f;
  if (delta > 0.0f) {
    // Exact comparison works because max is a copy of one of the channels; on a tie red goes
    // before green, and green before blue.
    if (max == c.r) {
      h = (c.g - c.b) / delta;
    } else if (max == c.g) {
      h = 2.0f + (c.b - c.r) / delta;
    } else {
      h = 4.0f + (c.r - c.g) / delta;
    }
    // Hue is negative when red leads and blue exceeds green: (1, 0, 0.5) gives -0.5 / 6, which
    // wraps to about 0.917.
    h = Mathf::Repeat(h / 6.0f, 1.0f);
    if (h >= 1.0f) h = 0.0f;
  }
  // Black has max 0 and gets saturation 0 in place of 0 / 0.
  const float s = max > 0.0f ? delta / max : 0.0f;
  return {h, s, max};
}

// Alpha is blended like the other channels.
Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

}  // namespace engine::Colors
