/*
 * Checks the vector, quaternion, matrix and colour helpers against results worked out by hand. The
 * tests share no state beyond ExpectNear, which compares component by component. Most cases sit
 * where the maths has no single answer or a clamp takes over: zero vectors, opposite directions,
 * an up vector parallel to forward, steps longer than the way left. Where several results are
 * equally right, a test checks the property that matters, such as the angle between two rotations,
 * and not the raw numbers.
 */
#include <gtest/gtest.h>

#include "engine/base/Vector.h"

namespace {

using namespace engine;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The threshold applies to the length, not to single components: three components of 6e-6 are each
// below 1e-5, but their length is about 1.04e-5, so that vector is still normalized.
TEST(Vector, NormalizedIsZeroAtOrBelowTheThreshold) {
  struct Case {
    Vector3 in;
    bool zero;
  };
  const Case cases[] = {
      {{0, 0, 0}, true},          {{1e-5f, 0, 0}, true},       {{0, 0, 9e-6f}, true},
      {{6e-6f, 6e-6f, 6e-6f}, false}, {{1.1e-5f, 0, 0}, false}, {{3, 4, 0}, false},
  };
  for (const Case& c : cases) {
    const Vector3 n = Vec::Normalized(c.in);
    if (c.zero) {
      EXPECT_EQ(n, Vector3(0)) << c.in.x;
    } else {
      EXPECT_NEAR(Vec::Magnitude(n), 1.0f, 1e-5f) << c.in.x;
    }
  }
  EXPECT_EQ(Vec::Normalized(Vector2(1e-6f, 0)), Vector2(0));
  EXPECT_NEAR(Vec::Magnitude(Vec::Normalized(Vector2(0, -7))), 1.0f, 1e-6f);
}

TEST(Vector, EqualityIsApproximate) {
  struct Case {
    Vector3 a, b;
    bool equal;
  };
  // The bound is on the squared distance, 1e-10. Three differences of 6e-6 add up to 1.08e-10 and
  // count as different, though each alone would pass.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, true},
      {{0, 0, 0}, {9e-6f, 0, 0}, true},        // 8.1e-11 squared
      {{0, 0, 0}, {1e-5f, 0, 0}, false},       // squared distance reaches the bound
      {{0, 0, 0}, {6e-6f, 6e-6f, 6e-6f}, false},
      {{1, 2, 3}, {1, 2, 3.000005f}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Vec::Equal(c.a, c.b), c.equal) << c.b.x << "," << c.b.z;
  EXPECT_TRUE(Vec::Equal(Vector2(1, 1), Vector2(1, 1.000005f)));
  EXPECT_FALSE(Vec::Equal(Vector2(1, 1), Vector2(1, 1.0001f)));
}

TEST(Vector, AnglesInDegrees) {
  struct Case {
    Vector3 from, to, axis;
    float unsignedAngle, signedAngle;
  };
  // The sign tells whether the cross product of from and to points along the axis. X to Y gives
  // +Z, so 90 about +Z, and swapping the two gives -90. Opposite vectors have a zero cross product
  // and must still give +180; a zero vector gives 0.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90, 90},  {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 90, -90},
      {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, 180, 180}, {{2, 0, 0}, {5, 5, 0}, {0, 0, -1}, 45, -45},
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vec::Angle(c.from, c.to), c.unsignedAngle, 1e-3f);
    EXPECT_NEAR(Vec::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
  }
  // In 2D a counterclockwise turn is positive, so X to -Y is -90.
  EXPECT_NEAR(Vec::SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90, 1e-3f);
}

TEST(Vector, ProjectionReflectionAndClamping) {
  // The dot product 8 over the squared length 4 gives a factor of 2, and 2 * (0, 2, 0) is (0, 4,
  // 0). The length of the second argument therefore cancels out.
  ExpectNear(Vec::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
  // A zero direction must give zero instead of a division by zero; ProjectOnPlane with a zero
  // normal likewise returns its input unchanged.
  ExpectNear(Vec::Project({3, 4, 5}, {0, 0, 0}), {0, 0, 0});
  ExpectNear(Vec::ProjectOnPlane({3, 4, 5}, {0, 1, 0}), {3, 0, 5});
  ExpectNear(Vec::ProjectOnPlane({3, 4, 5}, {0, 0, 0}), {3, 4, 5});
  ExpectNear(Vec::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0});
  ExpectNear(Vec::ClampMagnitude({30, 40, 0}, 5), {3, 4, 0});
  ExpectNear(Vec::ClampMagnitude({0.3f, 0.4f, 0}, 5), {0.3f, 0.4f, 0});
  ExpectNear(Vec::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
  // A step of 40 is longer than the distance of 10, so the result stops at the target and does not
  // overshoot.
  ExpectNear(Vec::MoveTowards({0, 0, 0}, {10, 0, 0}, 40), {10, 0, 0});
  ExpectNear(Vec::Lerp({0, 0, 0}, {10, 0, 0}, 2), {10, 0, 0});
}

TEST(Vector, SlerpTurnsDirectionAndLerpsLength) {
  // Halfway, the length is the mean of 1 and 3, so 2, and the direction lies 45 degrees between X
  // and Z: about (1.414, 0, 1.414).
  ExpectNear(Vec::Slerp({1, 0, 0}, {0, 0, 3}, 0.5f), Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 2.0f);
  ExpectNear(Vec::Slerp({1, 0, 0}, {0, 0, 3}, 1), {0, 0, 3});
  // Opposite directions still give a path of constant length (no zero vector halfway).
  const Vector3 half = Vec::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
  EXPECT_NEAR(Vec::Magnitude(half), 1, 1e-4f);
  // Any direction at right angles to X is a valid halfway point, so y and z are left unchecked.
  EXPECT_NEAR(half.x, 0, 1e-4f);
}

TEST(Vector, SmoothDampReachesTheTarget) {
  Vector3 p(0), v(0);
  // The velocity v is passed back in on each frame and carries the motion from one call to the
  // next. 600 frames of 1/60 s make 10 s, long against the 0.3 s smoothing time.
  for (int frame = 0; frame < 600; ++frame) p = Vec::SmoothDamp(p, {5, -3, 2}, v, 0.3f, Mathf::Infinity, 1 / 60.0f);
  ExpectNear(p, {5, -3, 2}, 1e-3f);
  Vector3 still(1), vel(0);
  // With a time step of zero, a velocity computed as distance over time would be 0/0; it must stay
  // finite, since the next call would start from it.
  still = Vec::SmoothDamp(still, Vector3(1), vel, 0.3f, Mathf::Infinity, 0.0f);
  EXPECT_TRUE(std::isfinite(vel.x));
}

TEST(Quaternion, EulerAnglesRoundTripIn0To360) {
  const Vector3 cases[] = {{0, 0, 0},    {90, 0, 0},     {0, 90, 0},     {0, 0, 90},    {-30, 0, 0},
                           {10, 20, 30}, {350, 200, 10}, {0, -45, -120}, {45, 45, 45}, {0, 359, 0}};
  for (const Vector3& e : cases) {
    const Quaternion q = Quat::Euler(e);
    const Vector3 back = Quat::EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // The angles may differ as a triple (x past 90 flips y and z) but name the same rotation.
    EXPECT_LT(Quat::Angle(q, Quat::Euler(back)), 1e-2f) << e.x << "," << e.y << "," << e.z;
  }
  const Vector3 back = Quat::EulerAngles(Quat::Euler(-30, 0, -90));
  EXPECT_NEAR(back.x, 330, 1e-3f);
  EXPECT_NEAR(back.z, 270, 1e-3f);
}

TEST(Quaternion, EulerOrderIsZThenXThenY) {
  // Euler(x, y, z) turns about z first, then x, then y: compare with the composition written out.
  const Quaternion q = Quat::Euler(90, 90, 0);
  // The order shows in the result: turning +Z about X first gives (0, -1, 0), which the Y turn
  // leaves alone. Y first would give (1, 0, 0).
  ExpectNear(q * Vector3(0, 0, 1), Quat::AngleAxis(90, {0, 1, 0}) * (Quat::AngleAxis(90, {1, 0, 0}) * Vector3(0, 0, 1)));
  ExpectNear(Quat::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
}

TEST(Quaternion, LookRotationFacesPlusZ) {
  struct Case {
    Vector3 forward;
    Vector3 up;
  };
  const Case cases[] = {{{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                        {{0, 0, -5}, {0, 1, 0}}, {{1, 2, 3}, {0, 1, 0}}, {{0, 1, 0}, {0, 1, 0}},
                        {{0, -3, 0}, {0, 1, 0}}};
  for (const Case& c : cases) {
    const Quaternion q = Quat::LookRotation(c.forward, c.up);
    ExpectNear(q * Vector3(0, 0, 1), Vec::Normalized(c.forward));
    // When forward and up are parallel, roll is undefined, so the straight up and straight down
    // cases check the facing direction alone.
    if (Vec::Magnitude(Vec::Cross(c.forward, c.up)) > 1e-3f) {
      EXPECT_GE(Vec::Dot(q * Vector3(0, 1, 0), c.up), 0.0f);  // up stays on the up side
      EXPECT_NEAR(Vec::Dot(q * Vector3(1, 0, 0), c.up), 0.0f, 1e-4f);  // no roll
    }
  }
  EXPECT_LT(Quat::Angle(Quat::LookRotation({0, 0, 1}), Quat::kIdentity), 1e-3f);
  EXPECT_LT(Quat::Angle(Quat::LookRotation({0, 0, 0}), Quat::kIdentity), 1e-3f);
  const Vector3 e = Quat::EulerAngles(Quat::LookRotation({1, 0, 0}));
  ExpectNear(e, {0, 90, 0}, 1e-3f);
}

TEST(Quaternion, FromToRotateTowardsAndSlerp) {
  // The opposite pairs have no unique turning axis. Checking where from ends up, and not the
  // quaternion, accepts any valid half turn.
  const std::pair<Vector3, Vector3> pairs[] = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -1, 0}}, {{1, 2, 3}, {-3, 1, 0}}};
  for (const auto& [from, to] : pairs) {
    ExpectNear(Quat::FromToRotation(from, to) * Vec::Normalized(from), Vec::Normalized(to));
  }
  const Quaternion a = Quat::kIdentity;
  const Quaternion b = Quat::Euler(0, 90, 0);
  EXPECT_NEAR(Quat::Angle(a, b), 90, 1e-3f);
  EXPECT_NEAR(Quat::Angle(a, Quat::RotateTowards(a, b, 30)), 30, 1e-2f);
  EXPECT_LT(Quat::Angle(Quat::RotateTowards(a, b, 200), b), 1e-3f);
  EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 0.5f)), 45, 1e-2f);
  EXPECT_LT(Quat::Angle(Quat::Slerp(a, b, 3), b), 1e-3f);          // clamped
  EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, -b, 0.5f)), 45, 1e-2f);  // shorter arc with a flipped sign
  EXPECT_LT(Quat::Angle(Quat::Inverse(b) * b, a), 1e-3f);
  // At the midpoint Lerp agrees with Slerp by symmetry. At other fractions the two can differ, so
  // 0.5 is the value to compare.
  EXPECT_NEAR(Quat::Angle(a, Quat::Lerp(a, b, 0.5f)), 45, 1e-2f);
}

TEST(Matrix, RowColumnAddressing) {
  Matrix4x4 m(1.0f);
  Mat::Set(m, 1, 2, 7.0f);
  EXPECT_EQ(Mat::Get(m, 1, 2), 7.0f);
  EXPECT_EQ(m[2][1], 7.0f);  // GLM stores columns
  EXPECT_EQ(Mat::GetRow(m, 1), Vector4(0, 1, 7, 0));
  // Row 1, column 2 multiplies z into y: the "height follows y + z" trick.
  ExpectNear(Mat::MultiplyPoint3x4(m, {0, 1, 1}), {0, 8, 1});
  // Scale applies first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
  // 0), then (3, 2, 3). MultiplyVector leaves out the translation and stops at (2, 0, 0).
  const Matrix4x4 trs = Mat::TRS({1, 2, 3}, Quat::Euler(0, 90, 0), {2, 2, 2});
  ExpectNear(Mat::MultiplyPoint(trs, {0, 0, 1}), {3, 2, 3});
  ExpectNear(Mat::MultiplyVector(trs, {0, 0, 1}), {2, 0, 0});
}

TEST(Colors, HsvConversionsRoundTrip) {
  struct Case {
    Vector3 hsv;
    Color rgb;
  };
  const Case cases[] = {{{0, 1, 1}, {1, 0, 0, 1}},       {{1.0f / 3, 1, 1}, {0, 1, 0, 1}},
                        {{2.0f / 3, 1, 0.5f}, {0, 0, 0.5f, 1}}, {{0, 0, 0.25f}, {0.25f, 0.25f, 0.25f, 1}},
                        {{1, 1, 1}, {1, 0, 0, 1}}};
  for (const Case& c : cases) {
    const Color rgb = Colors::HSVToRGB(c.hsv.x, c.hsv.y, c.hsv.z);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(rgb[i], c.rgb[i], 1e-5f) << c.hsv.x;
    const Vector3 back = Colors::RGBToHSV(rgb);
    // Only the value is compared on the way back: grey has no hue, and hues 0 and 1 are the same
    // red.
    EXPECT_NEAR(back.z, c.hsv.z, 1e-5f);
  }
  const Vector3 hsv = Colors::RGBToHSV({0.2f, 0.6f, 0.4f, 1});
  const Color rgb = Colors::HSVToRGB(hsv.x, hsv.y, hsv.z);
  EXPECT_NEAR(rgb.r, 0.2f, 1e-5f);
  EXPECT_NEAR(rgb.g, 0.6f, 1e-5f);
  EXPECT_NEAR(rgb.b, 0.4f, 1e-5f);
}

}  // namespace
