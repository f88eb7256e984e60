/*
 * Checks that curves written in JSON are read into the keys, tangents and wrap modes they
 * describe, and that malformed ones are refused with a message. Valid texts go through the Read
 * helper, while the refusals call CurveFromJson directly so that they can look at the error text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AnimationCurveJson.h"

namespace {

using engine::AnimationCurve;
using engine::CurveFromJson;
using engine::CurveWrapMode;

// The text must be valid JSON, because the parse result is dereferenced unchecked. A refused curve
// fails the test and comes back empty, so callers assert the length before they index the keys.
AnimationCurve Read(const char* text) {
  std::string error;
  auto curve = CurveFromJson(*engine::jsonval::Parse(text), error);
  EXPECT_TRUE(curve) << text << ": " << error;
  return curve.value_or(AnimationCurve());
}

TEST(AnimationCurveJson, EveryKeyFormReadsAsTheCurveHoldsIt) {
  // Short keys in any order, flat by default; long keys with tangents; "step" holds the value.
  const AnimationCurve a = Read(R"([[1, 2], [0, 0, 0, 4]])");
  ASSERT_EQ(a.length(), 2);
  // Keys are sorted by time, so the second one written comes first. Its four numbers are time,
  // value, incoming and outgoing tangent.
  EXPECT_EQ(a.keys()[0], engine::Keyframe(0, 0, 0, 4));
  EXPECT_EQ(a.keys()[1], engine::Keyframe(1, 2));

  const AnimationCurve b = Read(R"({"keys": [{"time": 0, "value": 1, "out": "step"}, {"time": 2, "value": 5, "in": 3}],
                                   "preWrap": "Loop", "postWrap": "PingPong"})");
  ASSERT_EQ(b.length(), 2);
  // "step" is stored as an infinite tangent.
  EXPECT_TRUE(std::isinf(b.keys()[0].outTangent));
  EXPECT_FLOAT_EQ(b.keys()[1].inTangent, 3.0f);
  EXPECT_FLOAT_EQ(b.Evaluate(1.0f), 1.0f) << "a step segment holds the first key's value";
  EXPECT_EQ(b.preWrapMode, CurveWrapMode::Loop);
  EXPECT_EQ(b.postWrapMode, CurveWrapMode::PingPong);

  EXPECT_EQ(Read("[]").length(), 0);
}

TEST(AnimationCurveJson, MalformedCurvesAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each reason is a fragment that the message must contain. Key numbers count from 0, so the
  // repeated time in [[0, 1], [0, 2]] is reported for key 1.
  const Case cases[] = {
      {R"(5)", "expected an array of keys"},
      {R"({"points": []})", "expected \"keys\""},
      {R"([[0]])", "key 0: expected [time, value]"},
      {R"([[0, 1], [1, "x"]])", "key 1: time and value must be numbers"},
      {R"([[0, 1, "flat", 0]])", "key 0: a tangent must be a number or \"step\""},
      {R"([{"time": 0}])", "key 0: expected numbers \"time\" and \"value\""},
      {R"([{"time": 0, "value": 1, "slope": 2}])", "key 0: unknown member \"slope\""},
      {R"([[0, 1], [0, 2]])", "key 1: a key at time 0 is already given"},
      {R"([[0, 1e300]])", "key 0: time and value must be numbers"},
      {R"({"keys": [], "postWrap": "Bounce"})", "\"postWrap\" must be"},
      {R"({"keys": [], "wrap": "Loop"})", "unknown member \"wrap\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(CurveFromJson(*engine::jsonval::Parse(c.text), error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
  }
}

}  // namespace
