#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>

#include "engine/base/Mathf.h"
#include "engine/base/Vector.h"

namespace engine {

namespace {

struct Source {
  std::mutex mutex;
  std::mt19937 engine;
};

Source& GetSource() {
  static Source source;
  return source;
}

// Callers hold the lock. Distributions are written out here rather than taken from <random>, whose
// algorithms differ between standard libraries: a seed must give the same game everywhere.
std::uint64_t g_draws = 0;
std::uint32_t Draw(Source& s) { ++g_draws; return static_cast<std::uint32_t>(s.engine()); }

// 0..1 with both ends reachable.
double Unit(Source& s) { return static_cast<double>(Draw(s)) / 4294967295.0; }

float RangeLocked(Source& s, float min, float max) {
  const double r = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * Unit(s);
  return static_cast<float>(r);  // rounding to float cannot leave [min, max]: both ends are floats
}

}  // namespace

// How many numbers were drawn since the process started; the play traces (tests/game/levels/
// PlayTrace.h) print it each frame to find where two runs of a level start to draw differently.
std::uint64_t Random::DebugDraws() { return g_draws; }

void Random::InitState(std::uint32_t seed) {
  Source& s = GetSource();
  std::lock_guard lock(s.mutex);
  g_draws = 0;
  s.engine.seed(seed);
}

std::uint32_t Random::NextUInt() {
  Source& s = GetSource();
  std::lock_guard lock(s.mutex);
  return Draw(s);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Reject the top partial block so every value is equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
  Source& s = GetSource();
  std::lock_guard lock(s.mutex);
  std::uint64_t x = Draw(s);
  while (x >= limit) x = Draw(s);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::Range(float min, float maxInclusive) {
  Source& s = GetSource();
  std::lock_guard lock(s.mutex);
  return RangeLocked(s, min, maxInclusive);
}

float Random::value() { return Range(0.0f, 1.0f); }

Vector3 Random::insideUnitSphere() {
  Source& s = GetSource();
  std::lock_guard lock(s.mutex);
  for (;;) {
    const Vector3 p(RangeLocked(s, -1, 1), RangeLocked(s, -1, 1), RangeLocked(s, -1, 1));
    if (Vec::SqrMagnitude(p) <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  Source& s = GetSource();
  std::lock_guard lock(s.mutex);
  for (;;) {
    const Vector2 p(RangeLocked(s, -1, 1), RangeLocked(s, -1, 1));
    if (Vec::SqrMagnitude(p) <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  Source& s = GetSource();
  std::lock_guard lock(s.mutex);
  const double z = 2.0 * Unit(s) - 1.0;
  const double phi = 2.0 * 3.14159265358979323846 * Unit(s);
  const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
  return Vec::Normalized(Vector3(static_cast<float>(r * std::cos(phi)), static_cast<float>(r * std::sin(phi)),
                                 static_cast<float>(z)));
}

Quaternion Random::rotation() {
  // Shoemake's uniform rotation from three uniform numbers.
  Source& s = GetSource();
  std::lock_guard lock(s.mutex);
  const double u1 = Unit(s), u2 = Unit(s), u3 = Unit(s);
  const double twoPi = 2.0 * 3.14159265358979323846;
  const double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
  const Quaternion q(static_cast<float>(b * std::cos(twoPi * u3)), static_cast<float>(a * std::sin(twoPi * u2)),
                     static_cast<float>(a * std::cos(twoPi * u2)), static_cast<float>(b * std::sin(twoPi * u3)));
  return Quat::Normalize(q);
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
  float h, sat, v, a;
  {
    Source& s = GetSource();
    std::lock_guard lock(s.mutex);
    h = RangeLocked(s, hueMin, hueMax);
    sat = RangeLocked(s, saturationMin, saturationMax);
    v = RangeLocked(s, valueMin, valueMax);
    a = RangeLocked(s, alphaMin, alphaMax);
  }
  Color c = Colors::HSVToRGB(h, sat, v);
  c.a = a;
  return c;
}

}  // namespace engine
