#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Mathf.h"

namespace {

using engine::Mathf::PerlinNoise;

TEST(Noise, PerlinStaysIn0To1AndVaries) {
  float lo = 1, hi = 0;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      const float v = PerlinNoise(i * 0.173f - 17.0f, j * 0.219f + 3.0f);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  EXPECT_LT(lo, 0.25f);  // uses the range, not a constant
  EXPECT_GT(hi, 0.75f);
}

TEST(Noise, PerlinIsDeterministicAndSmooth) {
  const float points[][2] = {{0.5f, 0.5f}, {12.3f, -4.7f}, {1000.25f, 77.5f}, {-3.1f, 0}};
  for (const auto& p : points) {
    const float v = PerlinNoise(p[0], p[1]);
    EXPECT_EQ(v, PerlinNoise(p[0], p[1]));
    // Nearby inputs give nearby values (the race's wander relies on it being continuous).
    EXPECT_NEAR(PerlinNoise(p[0] + 1e-3f, p[1]), v, 0.01f);
    EXPECT_NEAR(PerlinNoise(p[0], p[1] + 1e-3f), v, 0.01f);
  }
  EXPECT_FLOAT_EQ(PerlinNoise(3, 8), 0.5f);  // gradient noise is zero at lattice points
  EXPECT_EQ(PerlinNoise(1, 2), PerlinNoise(257, 2));  // period 256
  // Huge or broken input does not crash or leave the range.
  for (float x : {1e30f, -1e30f, NAN, INFINITY}) {
    const float v = PerlinNoise(x, 0.5f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
}

}  // namespace
