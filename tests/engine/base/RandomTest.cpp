/*
 * Checks the range, spread and repeatability of the random helpers. Their generator is shared
 * static state, so the tests seed it before drawing; results then don't depend on which test ran
 * first. Bounds are asserted on each draw, and reach is judged afterwards from the extremes or the
 * set of values seen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Vector.h"

namespace {

using namespace engine;

// Large enough that missing a value, or the outer 1% of a float range, is practically impossible
// for an even distribution.
constexpr int kDraws = 20000;

TEST(Random, IntegerRangeExcludesItsUpperEnd) {
  Random::InitState(1);
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 3}, {-5, -2}, {10, 11}, {-1, 1}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // With the bounds already asserted, the number of distinct values proves full coverage: -5 to
    // -2 must yield exactly -5, -4 and -3.
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << "every value is reachable";
  }
  // An empty or reversed range gives min.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  // The widest span neither overflows nor returns the excluded end.
  for (int i = 0; i < 1000; ++i) ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random::InitState(2);
  struct Case {
    float min, max;
  };
  const Case cases[] = {{0, 1}, {-3, 7}, {2, 2}, {5, -5}};
  for (const Case& c : cases) {
    // Float ranges may be given in reverse, so the limits are sorted first; {5, -5} must fill -5
    // to 5. This differs from the integer version, which returns min for a reversed range.
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    float smallest = hi, largest = lo;
    for (int i = 0; i < kDraws; ++i) {
      const float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      smallest = std::min(smallest, v);
      largest = std::max(largest, v);
    }
    EXPECT_LE(smallest, lo + (hi - lo) * 0.01f);  // spread over the whole range
    EXPECT_GE(largest, hi - (hi - lo) * 0.01f);
  }
  for (int i = 0; i < kDraws; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(Random, SameSeedSameNumbers) {
  // Mixing several kinds of draw makes each result depend on how many numbers the earlier calls
  // consumed, so a change in consumption or a second source of randomness would show up.
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 5; ++i) {
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::value());
      out.push_back(Random::insideUnitSphere().x);
      out.push_back(Random::ColorHSV().g);
    }
    return out;
  };
  Random::InitState(1234);
  const std::vector<float> a = draw();
  Random::InitState(1234);
  const std::vector<float> b = draw();
  Random::InitState(1235);
  const std::vector<float> c = draw();
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // The integer distribution is our own, not the standard library's (whose algorithms differ between
  // implementations), so a seed gives these numbers everywhere: the engine's first outputs for seed
  // 5489 are 3499211612, 581869302, 3890346734, 3586334585.
  Random::InitState(5489);
  std::vector<int> fixed;
  for (int i = 0; i < 4; ++i) fixed.push_back(Random::Range(0, 100));
  // These are the remainders of the four outputs divided by 100: 3499211612 leaves 12 and
  // 581869302 leaves 2. Another way of mapping to the range would change the sequence for existing
  // seeds.
  EXPECT_EQ(fixed, (std::vector<int>{12, 2, 34, 85}));
  // The four draws above advanced the generator, so it is seeded again to get the first output
  // back. Dividing by 2^32 - 1 rather than 2^32 lets the largest output give exactly 1.
  Random::InitState(5489);
  EXPECT_FLOAT_EQ(Random::value(), static_cast<float>(3499211612.0 / 4294967295.0));
}

TEST(Random, GeometricDrawsStayInTheirShapes) {
  Random::InitState(3);
  float maxSphere = 0, maxCircle = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float s = Vec::Magnitude(Random::insideUnitSphere());
    const float c = Vec::Magnitude(Random::insideUnitCircle());
    ASSERT_LE(s, 1.0f + 1e-6f);
    ASSERT_LE(c, 1.0f + 1e-6f);
    maxSphere = std::max(maxSphere, s);
    maxCircle = std::max(maxCircle, c);
    ASSERT_NEAR(Vec::Magnitude(Random::onUnitSphere()), 1.0f, 1e-5f);
    const Quaternion q = Random::rotation();
    // The dot product with itself is the squared length, so this checks for a unit quaternion.
    ASSERT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
  }
  // Staying inside is not enough; the draws must also come close to the surface.
  EXPECT_GT(maxSphere, 0.95f);
  EXPECT_GT(maxCircle, 0.95f);
}

TEST(Random, ColorHsvRespectsItsRanges) {
  Random::InitState(4);
  for (int i = 0; i < 2000; ++i) {
    const Color c = Random::ColorHSV(0.2f, 0.3f, 0.5f, 1.0f, 0.25f, 0.75f, 0.4f, 0.6f);
    const Vector3 hsv = Colors::RGBToHSV(c);
    // Hue, saturation and value pass through RGB and back, hence the tolerances. Alpha is not
    // converted and is compared exactly.
    ASSERT_GE(hsv.x, 0.2f - 1e-4f);
    ASSERT_LE(hsv.x, 0.3f + 1e-4f);
    ASSERT_GE(hsv.y, 0.5f - 1e-4f);
    ASSERT_GE(hsv.z, 0.25f - 1e-5f);
    ASSERT_LE(hsv.z, 0.75f + 1e-5f);
    ASSERT_GE(c.a, 0.4f);
    ASSERT_LE(c.a, 0.6f);
  }
  const Color opaque = Random::ColorHSV();
  EXPECT_EQ(opaque.a, 1.0f);
}

}  // namespace
