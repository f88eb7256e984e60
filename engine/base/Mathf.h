#pragma once
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/time/Time.h"

/// Scalar maths with the conventions the game's tuning was written against: clamped lerps, angles in
/// degrees, half-to-even rounding, safe float-to-int conversions.
namespace engine::Mathf {

/// Pi as a float.
inline constexpr float PI = 3.14159265358979f;
/// Multiply degrees by this to get radians.
inline constexpr float Deg2Rad = PI / 180.0f;
/// Multiply radians by this to get degrees.
inline constexpr float Rad2Deg = 180.0f / PI;
/// The smallest positive float (a denormal, 1.4e-45), used as "practically zero" in comparisons.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
/// Positive infinity.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
/// Negative infinity.
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

/// Absolute value.
[[nodiscard]] inline float Abs(float f) { return std::fabs(f); }
/// Absolute value of an int (INT_MIN stays INT_MIN, as in two's complement).
[[nodiscard]] inline int Abs(int v) { return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v; }
/// The smaller of two values.
[[nodiscard]] inline float Min(float a, float b) { return a < b ? a : b; }
/// The smaller of two ints.
[[nodiscard]] inline int Min(int a, int b) { return a < b ? a : b; }
/// The smallest of several values (0 when none are given).
[[nodiscard]] float Min(std::initializer_list<float> values);
/// The smallest of several ints (0 when none are given).
[[nodiscard]] int Min(std::initializer_list<int> values);
/// The larger of two values.
[[nodiscard]] inline float Max(float a, float b) { return a > b ? a : b; }
/// The larger of two ints.
[[nodiscard]] inline int Max(int a, int b) { return a > b ? a : b; }
/// The largest of several values (0 when none are given).
[[nodiscard]] float Max(std::initializer_list<float> values);
/// The largest of several ints (0 when none are given).
[[nodiscard]] int Max(std::initializer_list<int> values);

/// Sine of radians.
[[nodiscard]] inline float Sin(float f) { return std::sin(f); }
/// Cosine of radians.
[[nodiscard]] inline float Cos(float f) { return std::cos(f); }
/// Tangent of radians.
[[nodiscard]] inline float Tan(float f) { return std::tan(f); }
/// Arc sine in radians.
[[nodiscard]] inline float Asin(float f) { return std::asin(f); }
/// Arc cosine in radians.
[[nodiscard]] inline float Acos(float f) { return std::acos(f); }
/// Arc tangent in radians.
[[nodiscard]] inline float Atan(float f) { return std::atan(f); }
/// Angle in radians whose tangent is y/x.
[[nodiscard]] inline float Atan2(float y, float x) { return std::atan2(y, x); }
/// Square root.
[[nodiscard]] inline float Sqrt(float f) { return std::sqrt(f); }
/// f raised to p.
[[nodiscard]] inline float Pow(float f, float p) { return std::pow(f, p); }
/// e raised to p.
[[nodiscard]] inline float Exp(float p) { return std::exp(p); }
/// Natural logarithm.
[[nodiscard]] inline float Log(float f) { return std::log(f); }
/// Logarithm of f in base b.
[[nodiscard]] inline float Log(float f, float b) { return std::log(f) / std::log(b); }
/// Base-10 logarithm.
[[nodiscard]] inline float Log10(float f) { return std::log10(f); }
/// Largest integer value not above f.
[[nodiscard]] inline float Floor(float f) { return std::floor(f); }
/// Smallest integer value not below f.
[[nodiscard]] inline float Ceil(float f) { return std::ceil(f); }
/// Rounds to the nearest integer value, halves to even (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
[[nodiscard]] float Round(float f);
/// Round() as an int; NaN gives 0 and values beyond the int range saturate.
[[nodiscard]] int RoundToInt(float f);
/// Floor() as an int; NaN gives 0 and values beyond the int range saturate.
[[nodiscard]] int FloorToInt(float f);
/// Ceil() as an int; NaN gives 0 and values beyond the int range saturate.
[[nodiscard]] int CeilToInt(float f);
/// 1 for zero and positive values, -1 for negative ones.
[[nodiscard]] inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

/// value limited to min..max.
[[nodiscard]] inline float Clamp(float value, float min, float max) {
  return value < min ? min : (value > max ? max : value);
}
/// value limited to min..max.
[[nodiscard]] inline int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
/// value limited to 0..1.
[[nodiscard]] inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
/// a + (b - a) * t with t limited to 0..1.
[[nodiscard]] inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
/// a + (b - a) * t for any t.
[[nodiscard]] inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where value lies between a and b, limited to 0..1 (0 when a equals b).
[[nodiscard]] float InverseLerp(float a, float b, float value);
/// Hermite ease between from and to, t limited to 0..1.
[[nodiscard]] float SmoothStep(float from, float to, float t);
/// True when a and b differ by less than a millionth of their size (or by about 1e-44 near zero).
[[nodiscard]] bool Approximately(float a, float b);

/// t wrapped into 0..length (so Repeat(-1, 3) is 2).
[[nodiscard]] float Repeat(float t, float length);
/// t bouncing between 0 and length.
[[nodiscard]] float PingPong(float t, float length);
/// Shortest difference from current to target in degrees, in -180..180.
[[nodiscard]] float DeltaAngle(float current, float target);
/// Lerp of angles in degrees along the shortest way round; t limited to 0..1.
[[nodiscard]] float LerpAngle(float a, float b, float t);
/// current moved toward target by at most maxDelta (a negative maxDelta moves away).
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
/// MoveTowards for angles in degrees, along the shortest way round.
[[nodiscard]] float MoveTowardsAngle(float current, float target, float maxDelta);

/// Critically damped spring toward target, reaching it in about smoothTime seconds. currentVelocity
/// is the caller's state. A zero deltaTime leaves current where it is.
[[nodiscard]] float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed = Infinity, float deltaTime = Time::deltaTime());
/// SmoothDamp for angles in degrees, along the shortest way round.
[[nodiscard]] float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                    float maxSpeed = Infinity, float deltaTime = Time::deltaTime());

/// True when value is a positive power of two.
[[nodiscard]] bool IsPowerOfTwo(int value);
/// The smallest power of two not below value (0 for values below 1).
[[nodiscard]] int NextPowerOfTwo(int value);

}  // namespace engine::Mathf

#include "engine/base/Noise.h"
