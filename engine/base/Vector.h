#pragma once
#include "engine/base/Math.h"
#include "engine/base/Mathf.h"

/// Vector helpers with the platform's conventions: normalising a vector of length 1e-5 or less gives
/// zero, equality is approximate, angles are in degrees.
namespace engine::Vec {

/// Vectors whose squared distance is below this compare equal (1e-5 squared, as a float).
inline constexpr float kEqualSqrDistance = 9.9999994e-11f;
/// Vectors not longer than this normalise to zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;

/// The world's axes (+z is forward, +y up, +x right).
inline constexpr Vector3 kZero{0, 0, 0};
inline constexpr Vector3 kOne{1, 1, 1};
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kBack{0, 0, -1};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kDown{0, -1, 0};
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kLeft{-1, 0, 0};

/// Length of v.
[[nodiscard]] float Magnitude(const Vector3& v);
/// Length of v.
[[nodiscard]] float Magnitude(const Vector2& v);
/// Squared length of v.
[[nodiscard]] float SqrMagnitude(const Vector3& v);
/// Squared length of v.
[[nodiscard]] float SqrMagnitude(const Vector2& v);
/// v scaled to length 1, or zero when its length is 1e-5 or less.
[[nodiscard]] Vector3 Normalized(const Vector3& v);
/// v scaled to length 1, or zero when its length is 1e-5 or less.
[[nodiscard]] Vector2 Normalized(const Vector2& v);
/// Distance between two points.
[[nodiscard]] float Distance(const Vector3& a, const Vector3& b);
/// Distance between two points.
[[nodiscard]] float Distance(const Vector2& a, const Vector2& b);
/// Dot product.
[[nodiscard]] float Dot(const Vector3& a, const Vector3& b);
/// Dot product.
[[nodiscard]] float Dot(const Vector2& a, const Vector2& b);
/// Cross product (component formula a.y*b.z - a.z*b.y, ...).
[[nodiscard]] Vector3 Cross(const Vector3& a, const Vector3& b);
/// Component-wise product.
[[nodiscard]] Vector3 Scale(const Vector3& a, const Vector3& b);
/// Component-wise product.
[[nodiscard]] Vector2 Scale(const Vector2& a, const Vector2& b);
/// Component-wise minimum.
[[nodiscard]] Vector3 Min(const Vector3& a, const Vector3& b);
/// Component-wise maximum.
[[nodiscard]] Vector3 Max(const Vector3& a, const Vector3& b);
/// Approximate equality: squared distance below 9.9999994e-11.
[[nodiscard]] bool Equal(const Vector3& a, const Vector3& b);
/// Approximate equality: squared distance below 9.9999994e-11.
[[nodiscard]] bool Equal(const Vector2& a, const Vector2& b);

/// Unsigned angle between two directions in degrees, 0..180 (0 when either is about zero).
[[nodiscard]] float Angle(const Vector3& from, const Vector3& to);
/// Unsigned angle between two directions in degrees, 0..180.
[[nodiscard]] float Angle(const Vector2& from, const Vector2& to);
/// Angle from `from` to `to` in degrees, negative when the turn is clockwise seen along `axis`.
[[nodiscard]] float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
/// Angle from `from` to `to` in degrees, positive counter-clockwise.
[[nodiscard]] float SignedAngle(const Vector2& from, const Vector2& to);

/// v projected onto the line along onNormal (zero when onNormal is zero).
[[nodiscard]] Vector3 Project(const Vector3& v, const Vector3& onNormal);
/// v with its component along planeNormal removed (v itself when the normal is zero).
[[nodiscard]] Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
/// inDirection mirrored by the plane with normal inNormal.
[[nodiscard]] Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
/// inDirection mirrored by the line with normal inNormal.
[[nodiscard]] Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
/// v shortened to maxLength when longer.
[[nodiscard]] Vector3 ClampMagnitude(const Vector3& v, float maxLength);
/// v shortened to maxLength when longer.
[[nodiscard]] Vector2 ClampMagnitude(const Vector2& v, float maxLength);
/// v turned 90 degrees counter-clockwise.
[[nodiscard]] Vector2 Perpendicular(const Vector2& v);

/// current moved toward target by at most maxDistanceDelta.
[[nodiscard]] Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
/// current moved toward target by at most maxDistanceDelta.
[[nodiscard]] Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
/// a + (b - a) * t with t limited to 0..1.
[[nodiscard]] Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
/// a + (b - a) * t with t limited to 0..1.
[[nodiscard]] Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
/// a + (b - a) * t for any t.
[[nodiscard]] Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
/// a + (b - a) * t for any t.
[[nodiscard]] Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
/// Spherical interpolation: the direction turns from a to b, the length goes linearly; t in 0..1.
[[nodiscard]] Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
/// Component-wise SmoothDamp (see Mathf::SmoothDamp); maxSpeed limits the vector's speed.
[[nodiscard]] Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                                 float smoothTime, float maxSpeed = Mathf::Infinity,
                                 float deltaTime = Time::deltaTime());

}  // namespace engine::Vec

/// Quaternion helpers. Rotations compose right to left (a * b applies b first); q * v rotates v.
namespace engine::Quat {

/// The rotation that changes nothing.
inline constexpr Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

/// The rotation that changes nothing.
[[nodiscard]] inline Quaternion Identity() { return kIdentity; }
/// Rotation from Euler angles in degrees (z, then x, then y).
[[nodiscard]] Quaternion Euler(float x, float y, float z);
/// Rotation from Euler angles in degrees (z, then x, then y).
[[nodiscard]] Quaternion Euler(const Vector3& degrees);
/// Euler angles in degrees, each in 0..360.
[[nodiscard]] Vector3 EulerAngles(const Quaternion& q);
/// Rotation by angleDegrees about axis (identity for a zero axis).
[[nodiscard]] Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
/// Rotation whose +z faces forward and whose +y leans toward up. A zero forward gives identity;
/// forward parallel to up takes the shortest turn from +z.
[[nodiscard]] Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec::kUp);
/// Shortest rotation turning direction from into direction to.
[[nodiscard]] Quaternion FromToRotation(const Vector3& from, const Vector3& to);
/// from turned toward to by at most maxDegreesDelta.
[[nodiscard]] Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
/// Angle in degrees between two rotations, 0..180.
[[nodiscard]] float Angle(const Quaternion& a, const Quaternion& b);
/// Dot product of the four components.
[[nodiscard]] float Dot(const Quaternion& a, const Quaternion& b);
/// Spherical interpolation along the shorter arc, t limited to 0..1.
[[nodiscard]] Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Spherical interpolation along the shorter arc for any t.
[[nodiscard]] Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
/// Normalised linear interpolation along the shorter arc, t limited to 0..1.
[[nodiscard]] Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
/// The opposite rotation.
[[nodiscard]] Quaternion Inverse(const Quaternion& q);
/// q scaled to unit length (identity when q is about zero).
[[nodiscard]] Quaternion Normalize(const Quaternion& q);

}  // namespace engine::Quat

/// Matrix helpers addressed as (row, column), whatever the storage order underneath.
namespace engine::Mat {

/// The element at row, column (0..3 each).
[[nodiscard]] float Get(const Matrix4x4& m, int row, int column);
/// Sets the element at row, column (0..3 each).
void Set(Matrix4x4& m, int row, int column, float value);
/// Column i as a vector.
[[nodiscard]] Vector4 GetColumn(const Matrix4x4& m, int i);
/// Row i as a vector.
[[nodiscard]] Vector4 GetRow(const Matrix4x4& m, int i);
/// Translation, then rotation, then scale applied to a point (scale first in time).
[[nodiscard]] Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
/// A point transformed with the perspective divide.
[[nodiscard]] Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point);
/// A point transformed by the affine part only.
[[nodiscard]] Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point);
/// A direction transformed (no translation).
[[nodiscard]] Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& direction);

}  // namespace engine::Mat

/// Colour helpers (Color is RGBA in a vec4).
namespace engine::Colors {

/// RGB colour (alpha 1) from hue, saturation and value, each 0..1 (hue wraps).
[[nodiscard]] Color HSVToRGB(float h, float s, float v);
/// Hue, saturation and value (each 0..1) of a colour's RGB channels.
[[nodiscard]] Vector3 RGBToHSV(const Color& c);
/// a + (b - a) * t per channel, t limited to 0..1.
[[nodiscard]] Color Lerp(const Color& a, const Color& b, float t);

}  // namespace engine::Colors
