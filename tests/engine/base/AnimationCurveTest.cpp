#include <gtest/gtest.h>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Mathf.h"

namespace {

using namespace engine;

struct EvalCase {
  float t;
  float value;
};

void ExpectCurve(const AnimationCurve& curve, std::initializer_list<EvalCase> cases) {
  for (const EvalCase& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-4f) << "t = " << c.t;
}

TEST(AnimationCurve, LinearEaseInOutAndConstant) {
  ExpectCurve(AnimationCurve::Linear(0, 0, 2, 10), {{-1, 0}, {0, 0}, {0.5f, 2.5f}, {1, 5}, {2, 10}, {3, 10}});
  // Flat tangents: the smoothstep shape 3s^2 - 2s^3.
  ExpectCurve(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}});
  ExpectCurve(AnimationCurve::EaseInOut(1, 4, 3, 2), {{0, 4}, {2, 3}, {5, 2}});
  ExpectCurve(AnimationCurve::Constant(0, 1, 7), {{-5, 7}, {0.3f, 7}, {5, 7}});
  // A degenerate span holds its value instead of dividing by zero.
  ExpectCurve(AnimationCurve::Linear(1, 3, 1, 9), {{0, 3}, {1, 3}, {2, 3}});
}

TEST(AnimationCurve, HermiteUsesTangentsScaledBySegmentLength) {
  // Slope 1 out of (0, 0) and into (2, 2): the straight line y = t, whatever the segment length.
  const AnimationCurve line({Keyframe(0, 0, 1, 1), Keyframe(2, 2, 1, 1)});
  ExpectCurve(line, {{0.5f, 0.5f}, {1, 1}, {1.5f, 1.5f}});
  // Three keys: each segment uses its own pair.
  const AnimationCurve three({Keyframe(0, 0), Keyframe(1, 1), Keyframe(3, 0)});
  ExpectCurve(three, {{0.5f, 0.5f}, {1, 1}, {2, 0.5f}});
  // A step (infinite tangent) holds the left key's value.
  const AnimationCurve step({Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5)});
  ExpectCurve(step, {{0.5f, 1}, {0.99f, 1}, {1, 5}});
}

TEST(AnimationCurve, WrapModes) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  c.postWrapMode = CurveWrapMode::Loop;
  c.preWrapMode = CurveWrapMode::PingPong;
  ExpectCurve(c, {{1.25f, 0.25f}, {2.5f, 0.5f}, {-0.25f, 0.25f}, {-1.75f, 0.25f}});
  c.postWrapMode = CurveWrapMode::PingPong;
  ExpectCurve(c, {{1.25f, 0.75f}, {2.25f, 0.25f}});
}

TEST(AnimationCurve, KeysStaySortedAndUnique) {
  AnimationCurve c;
  EXPECT_EQ(c.Evaluate(3), 0.0f);  // no keys
  EXPECT_EQ(c.AddKey(2, 20), 0);
  EXPECT_EQ(c.Evaluate(-100), 20.0f);  // one key
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 10), 1);
  EXPECT_EQ(c.AddKey(1, 99), -1);  // same time: refused
  EXPECT_EQ(c.AddKey(Mathf::Infinity, 1), -1);
  EXPECT_EQ(c.length(), 3);
  EXPECT_FLOAT_EQ(c.duration(), 2);
  EXPECT_EQ(c.MoveKey(0, Keyframe(5, 50)), 2);
  EXPECT_EQ(c.keys().front().time, 1);
  EXPECT_EQ(c.MoveKey(0, Keyframe(2, 0)), -1);  // clash: unchanged
  EXPECT_EQ(c.keys().front().time, 1);
  EXPECT_EQ(c.length(), 3);
  c.RemoveKey(7);  // ignored
  c.RemoveKey(0);
  EXPECT_EQ(c.length(), 2);
  const AnimationCurve unsorted({Keyframe(1, 1), Keyframe(0, 0), Keyframe(1, 5)});
  EXPECT_EQ(unsorted.length(), 2);
  EXPECT_EQ(unsorted.keys()[0].time, 0);
  EXPECT_EQ(unsorted.keys()[1].value, 1);
}

}  // namespace
