/*
 * Fixes the numeric edge cases of the Mathf helpers: ties, saturation, wrap-around, empty ranges
 * and zero time steps. Most tests loop over a table of inputs with hand-worked results. The
 * smoothing tests instead simulate many frames at 60 per second, feeding the position and velocity
 * from one call into the next, and check the path as well as the end point.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/base/Mathf.h"

namespace {

using namespace engine;

// One row checks both the float result and its integer form, so the two functions must agree on
// ties.
struct RoundCase {
  float in;
  float rounded;
  int asInt;
};

TEST(Mathf, RoundIsHalfToEven) {
  // The values next to 2.5 show that the tie rule applies to an exact half and nothing else:
  // 2.4999998 goes down and 2.5000002 goes up. The -0.0 entry does not test the sign of zero,
  // since -0.0 equals 0.0.
  const RoundCase cases[] = {
      {0.5f, 0.0f, 0},     {1.5f, 2.0f, 2},   {2.5f, 2.0f, 2},    {3.5f, 4.0f, 4},   {-0.5f, -0.0f, 0},
      {-1.5f, -2.0f, -2},  {-2.5f, -2.0f, -2}, {2.4999998f, 2.0f, 2}, {2.5000002f, 3.0f, 3},
      {7.0f, 7.0f, 7},     {-7.6f, -8.0f, -8},
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(Mathf::Round(c.in), c.rounded) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.asInt) << c.in;
  }
}

// Converting an out-of-range float or NaN to int is undefined in C++, so the helpers must settle
// these cases before the cast: NaN gives 0, and large values stop at the int limits.
TEST(Mathf, FloatToIntConversionsSaturateInsteadOfOverflowing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Mathf::RoundToInt(nan), 0);
  EXPECT_EQ(Mathf::FloorToInt(nan), 0);
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(0.0001f), 1);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
  struct Case {
    float a, b;
    bool equal;
  };
  // The tolerance is about one millionth of the larger magnitude: near 1000000 a gap of 0.5 passes
  // and 2 fails. Beside zero that tolerance vanishes, so only a tiny absolute one remains, enough
  // for 1e-45 but not for 1e-30.
  const Case cases[] = {
      {1.0f, 1.0f + 5e-7f, true},     {1.0f, 1.00001f, false}, {1000000.0f, 1000000.5f, true},
      {1000000.0f, 1000002.0f, false}, {0.0f, 1e-45f, true},    {0.0f, 1e-30f, false},
      {-1.0f, 1.0f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(Mathf, ClampedAndUnclampedInterpolation) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 1.5f), 20);
  EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, -1), 10);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
  // A reversed range works too: (12 - 20) / (10 - 20) = 0.8.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f);
  EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);  // no division by zero
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(Mathf, AngleHelpersTakeTheShortestWayRound) {
  struct Case {
    float current, target, delta;
  };
  // The result lies above -180 and up to and including 180, so a half turn counts as positive and
  // 181 becomes -179. Whole turns drop out first: 720 to 10 is just 10.
  const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 181, -179}, {720, 10, 10}, {-90, 90, 180}};
  for (const Case& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current;
  // The interpolated angle is not wrapped: 350 plus half of the 20 degree difference is 360, not
  // 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  // The remaining 20 degrees fit in a step of 30, so the result is the target as passed in, 10
  // rather than 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10, 1e-4f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 30), 10);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
}

TEST(Mathf, RepeatAndPingPong) {
  struct Case {
    float t, length, repeat, pingpong;
  };
  // PingPong repeats over twice the length: for t = 4 and length 3 it has turned at 3 and come
  // back to 2, while Repeat has restarted and stands at 1. For t = -1, Repeat gives 2 and PingPong
  // 1.
  const Case cases[] = {{0, 3, 0, 0}, {4, 3, 1, 2}, {-1, 3, 2, 1}, {7.5f, 3, 1.5f, 1.5f}, {6, 3, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingpong, 1e-5f) << c.t;
  }
  EXPECT_EQ(Mathf::Repeat(5, 0), 0.0f);  // no NaN from a zero period
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  struct Case {
    float start, target, smoothTime, maxSpeed;
  };
  const Case cases[] = {{0, 10, 0.3f, Mathf::Infinity}, {10, -5, 1.0f, Mathf::Infinity}, {0, 100, 0.2f, 50}};
  for (const Case& c : cases) {
    // SmoothDamp updates v through a reference. The same variable must be passed on the next
    // frame, or the motion would restart from rest each time.
    float x = c.start, v = 0;
    float previousDistance = std::fabs(c.target - c.start);
    for (int frame = 0; frame < 600; ++frame) {
      x = Mathf::SmoothDamp(x, c.target, v, c.smoothTime, c.maxSpeed, 1.0f / 60.0f);
      const float distance = std::fabs(c.target - x);
      ASSERT_LE(distance, previousDistance + 1e-4f) << "moved away at frame " << frame;
      // Never past the target.
      ASSERT_GE((c.target - x) * (c.target - c.start), -1e-4f) << frame;
      // The limited row has 100 units to cover at 50 per second, so the cap really takes effect;
      // the 1% is slack for rounding.
      if (c.maxSpeed < Mathf::Infinity) {
        ASSERT_LE(std::fabs(v), c.maxSpeed * 1.01f);
      }
      previousDistance = distance;
    }
    EXPECT_NEAR(x, c.target, 1e-3f);
  }
  // A critically damped spring with omega = 2 / smoothTime covers 1 - 3 / e^2 (about 59%) of the way
  // in one smoothTime: the tuning of every follower relies on this pace.
  float x = 0, v = 0;
  // Thirty frames of 1/60 s make 0.5 s, exactly one smoothTime, so the expected position is about
  // 0.594.
  for (int frame = 0; frame < 30; ++frame) x = Mathf::SmoothDamp(x, 1, v, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
  EXPECT_NEAR(x, 1.0f - 3.0f * std::exp(-2.0f), 0.02f);
}

TEST(Mathf, SmoothDampWithZeroDeltaStaysFiniteAtTheTarget) {
  // A paused game passes deltaTime 0; at the target the classic formula divides 0 by 0.
  float v = 0;
  const float x = Mathf::SmoothDamp(5, 5, v, 0.3f, Mathf::Infinity, 0.0f);
  EXPECT_EQ(x, 5.0f);
  EXPECT_EQ(v, 0.0f);
  // Away from the target with a velocity already set, a zero step must not move the value, and the
  // velocity must stay finite for the next frame.
  float v2 = 2;
  EXPECT_EQ(Mathf::SmoothDamp(1, 5, v2, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
  EXPECT_TRUE(std::isfinite(v2));
}

TEST(Mathf, SmoothDampAngleWrapsRound) {
  float angle = 350, v = 0;
  for (int frame = 0; frame < 300; ++frame) angle = Mathf::SmoothDampAngle(angle, 10, v, 0.2f, Mathf::Infinity, 1 / 60.0f);
  // The angle may settle near 370 because it is not wrapped, so Repeat brings it into one turn
  // before the comparison.
  EXPECT_NEAR(Mathf::Repeat(angle, 360), 10, 1e-2f);
  EXPECT_GT(angle, 350);  // went up through 360, not down through 180
}

TEST(Mathf, MinMaxOfSeveralAndPowersOfTwo) {
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
  // An empty list gives 0 instead of reading a first element that isn't there.
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
  EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
  // The next power, 2^31, does not fit in an int, so the result stops at 2^30.
  EXPECT_EQ(Mathf::NextPowerOfTwo(INT_MAX), 1 << 30);
}

}  // namespace
