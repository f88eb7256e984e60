#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/SeededRandom.h"

namespace {

using engine::SeededRandom;

// Expected numbers come from a separate, line-by-line transcription of the classic subtractive
// generator (seed table of 56, cursors 0 and 21, MBIG 2147483647, MSEED 161803398) in Python; seed 0
// starting 1559595546, 1755192844 is that generator's well-known opening.
struct SequenceCase {
  std::int32_t seed;
  std::vector<std::int32_t> next;
};

TEST(SeededRandom, ReproducesTheClassicSequence) {
  const SequenceCase cases[] = {
      {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
      {42, {1434747710, 302596119, 269548474}},
      {123456789, {1091672793, 381850644}},
      // Large seeds wrap inside the seeding arithmetic; the classic generator wraps the same way.
      {INT32_MAX, {1559595546, 1755192844, 1649316172}},
      {INT32_MIN, {1559595546, 1755192844, 1649316172}},
      {-42, {1434747710, 302596119, 269548474}},  // the absolute value is used
  };
  for (const SequenceCase& c : cases) {
    SeededRandom r(c.seed);
    for (std::size_t i = 0; i < c.next.size(); ++i) EXPECT_EQ(r.Next(), c.next[i]) << "seed " << c.seed << " draw " << i;
  }
}

TEST(SeededRandom, ScaledDraws) {
  SeededRandom d(0);
  EXPECT_DOUBLE_EQ(d.NextDouble(), 0.7262432699679598);

  // The level shuffle: seed 124, n from the end, k = Next(n), swap k and n - 1.
  SeededRandom r(124);
  std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7};
  for (int n = static_cast<int>(order.size()); n > 1;) {
    const int k = r.Next(n);
    --n;
    std::swap(order[static_cast<std::size_t>(k)], order[static_cast<std::size_t>(n)]);
  }
  EXPECT_EQ(order, (std::vector<int>{6, 3, 5, 7, 0, 2, 1, 4}));

  SeededRandom small(7);
  std::vector<int> got;
  for (int i = 0; i < 6; ++i) got.push_back(small.Next(-10, 10));
  EXPECT_EQ(got, (std::vector<int>{-3, 7, 3, -9, -3, 3}));

  // A span wider than INT32_MAX takes two draws per number.
  SeededRandom wide(0);
  EXPECT_EQ(wide.Next(INT32_MIN, INT32_MAX), -1559595548);
  EXPECT_EQ(wide.Next(INT32_MIN, INT32_MAX), 1649316165);
  EXPECT_EQ(wide.Next(INT32_MIN, INT32_MAX), 442452828);
}

TEST(SeededRandom, BadBoundsAreLoggedAndSafe) {
  engine::LogCapture capture;
  SeededRandom r(1);
  EXPECT_EQ(r.Next(-5), 0);
  EXPECT_EQ(r.Next(10, 3), 10);
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(4, 4), 4);
  EXPECT_TRUE(capture.Contains("negative bound", engine::LogLevel::Error));
  EXPECT_TRUE(capture.Contains("above max", engine::LogLevel::Error));
}

TEST(SeededRandom, BoundsHoldOverManyDraws) {
  SeededRandom r(99);
  for (int i = 0; i < 20000; ++i) {
    const int v = r.Next(3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    ASSERT_LT(r.Next(), INT32_MAX);
  }
}

}  // namespace
