#include "engine/base/Mathf.h"

#include <algorithm>
#include <cfenv>
#include <climits>

namespace engine::Mathf {

namespace {

// Float-to-int casts of NaN or out-of-range values are undefined behaviour; saturate instead.
int SaturateToInt(float f) {
  if (std::isnan(f)) return 0;
  if (f >= 2147483648.0f) return INT_MAX;
  if (f < -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

}  // namespace

float Min(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  return std::min(values);
}

int Min(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  return std::min(values);
}

float Max(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  return std::max(values);
}

int Max(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  return std::max(values);
}

float Round(float f) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-even unless someone
  // changed it; pin it so a stray fesetround elsewhere cannot change game results.
  const int mode = std::fegetround();
  if (mode == FE_TONEAREST) return std::nearbyint(f);
  std::fesetround(FE_TONEAREST);
  const float r = std::nearbyint(f);
  std::fesetround(mode);
  return r;
}

int RoundToInt(float f) { return SaturateToInt(Round(f)); }
int FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
int CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;  // a zero or negative period has no sensible wrap
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Overshoot guard: land on the target and stop. The classic form divides by deltaTime here, which
  // gives NaN at a zero delta (paused game); the quotient is always 0, so write it directly.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

int NextPowerOfTwo(int value) {
  if (value < 1) return 0;
  if (value > (1 << 30)) return 1 << 30;  // the largest int power of two
  unsigned v = static_cast<unsigned>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}

}  // namespace engine::Mathf
