/*
 * Checks the geometry types and free functions with shapes small enough to work out by hand. Edge
 * rules are the main subject: a Rect excludes its maximum edges and needs shared area to overlap,
 * whereas a Bounds includes its surface and counts touching as intersecting. The line and plane
 * tests also fix what is written to the output arguments when a query fails. Results reached by
 * arithmetic that rounds are compared with a tolerance, simple ones exactly.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"

namespace {

using namespace engine;

TEST(Rect, EdgesCornersAndContainment) {
  const Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMax(), 40);
  EXPECT_EQ(r.yMax(), 60);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
  struct Case {
    Vector2 p;
    bool inside;
  };
  // Min edges are inside, max edges outside, so tiled rectangles never both claim a point.
  const Case cases[] = {{{10, 20}, true}, {{39.99f, 59.99f}, true}, {{40, 30}, false}, {{20, 60}, false},
                        {{9.99f, 30}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
  // This covers the same area as r with its size negated, so its minimum x of 40 lies above its
  // maximum of 10 and no point can pass the plain test.
  EXPECT_FALSE(Rect(40, 60, -30, -40).Contains({10, 20}));
  EXPECT_TRUE(Rect(40, 60, -30, -40).Contains({10, 20}, true));  // read normalised when asked
  Rect moved = r;
  // Moving the left edge keeps the right one in place: from 10 to 0 the width grows from 30 to 40
  // and xMax stays 40.
  moved.SetXMin(0);
  EXPECT_EQ(moved.width, 40);
  EXPECT_EQ(moved.xMax(), 40);
}

TEST(Rect, OverlapsNeedsSharedArea) {
  const Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edge
  EXPECT_FALSE(r.Overlaps(Rect(0, 11, 5, 5)));
  EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));     // inside
}

TEST(Bounds, ContainEncapsulateExpand) {
  // The constructor takes a centre and a full size, so the extents are half the second argument.
  Bounds b({0, 0, 0}, {2, 4, 6});
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
  EXPECT_TRUE(b.Contains({1, 2, 3}));  // surface counts
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  // Growing to reach x = 5 leaves the minimum at -1, so the centre shifts to x = 2.
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.max(), Vector3(5, 2, 3));
  // Expand adds to the full size, half on either side: 6 by 4 by 6 becomes 8 by 6 by 8. The box
  // now spans -2 to 6, -3 to 3 and -4 to 4, which the closest-point check below relies on.
  b.Expand(2);
  EXPECT_EQ(b.size(), Vector3(8, 6, 8));
  EXPECT_EQ(b.ClosestPoint({100, 0, -100}), Vector3(6, 0, -4));
  EXPECT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);
  EXPECT_EQ(Bounds::FromMinMax({-1, 0, 0}, {3, 2, 2}), Bounds({1, 1, 1}, {4, 2, 2}));
  EXPECT_TRUE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
  EXPECT_FALSE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
}

TEST(Bounds, IntersectRay) {
  const Bounds box({0, 0, 10}, {2, 2, 2});
  struct Case {
    Ray ray;
    bool hit;
    float distance;
  };
  // The box covers -1 to 1 in x and y and 9 to 11 in z. A ray from the origin along +z therefore
  // enters after 9, and one from x = -5 along +x after 4. A ray starting inside reports 0, not the
  // distance to its exit.
  const Case cases[] = {
      {Ray({0, 0, 0}, {0, 0, 1}), true, 9},      // straight in
      {Ray({0, 0, 0}, {0, 0, -1}), false, 0},    // box behind
      {Ray({0, 0, 10}, {1, 0, 0}), true, 0},     // from inside
      {Ray({0, 5, 0}, {0, 0, 1}), false, 0},     // parallel, outside the slab
      {Ray({0, 1, 0}, {0, 0, 1}), true, 9},      // grazing the top face
      {Ray({-5, 0, 10}, {1, 0, 0}), true, 4},
  };
  for (const Case& c : cases) {
    float d = -1;
    EXPECT_EQ(box.IntersectRay(c.ray, &d), c.hit);
    // The distance is compared on hits alone; this test leaves open what a miss writes to it.
    if (c.hit) {
      EXPECT_NEAR(d, c.distance, 1e-4f);
    }
  }
}

TEST(Plane, RaycastAndDistances) {
  const Plane ground({0, 1, 0}, Vector3(0, 2, 0));
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 7, 1}), 5);
  EXPECT_TRUE(ground.GetSide({0, 3, 0}));
  EXPECT_EQ(ground.ClosestPointOnPlane({4, 9, 4}), Vector3(4, 2, 4));
  float enter = 0;
  EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 8);
  // A plane behind the ray returns false but still writes the signed distance, here -8. The
  // parallel case below writes 0, so the output alone can't tell a miss from a hit at the origin.
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));  // pointing away
  EXPECT_FLOAT_EQ(enter, -8);
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));  // parallel
  EXPECT_EQ(enter, 0.0f);
  // Ray normalises its direction, which is why the distances above are in plain length units.
  EXPECT_EQ(Ray({0, 0, 0}, {0, 0, 5}).direction, Vector3(0, 0, 1));
}

TEST(Geometry, LineLineIntersection) {
  // The reload rail: the line through (robot x, 1, robot z) along -x meets the rail through (36.9, 1,
  // 6.2) running along (-1, 0, 1) at x = 36.9 - (z - 6.2).
  for (float robotZ : {6.2f, 8.0f, 3.5f}) {
    // The first line runs along x, so the meeting point must keep z = robotZ; for 8.0 the expected
    // x is 36.9 - 1.8 = 35.1.
    Vector3 hit;
    ASSERT_TRUE(LineLineIntersection(hit, {10, 1, robotZ}, {-1, 0, 0}, {36.9f, 1, 6.2f}, {-1, 0, 1}));
    EXPECT_NEAR(hit.x, 36.9f - (robotZ - 6.2f), 1e-3f);
    EXPECT_NEAR(hit.y, 1, 1e-4f);
    EXPECT_NEAR(hit.z, robotZ, 1e-4f);
  }
  // Starting at 9 shows that a failed call overwrites the output with zero instead of leaving it
  // alone.
  Vector3 hit(9);
  EXPECT_FALSE(LineLineIntersection(hit, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}));  // parallel
  EXPECT_EQ(hit, Vector3(0));
  EXPECT_FALSE(LineLineIntersection(hit, {0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 0, 1}));  // skew
  EXPECT_EQ(hit, Vector3(0));

  Vector3 c1, c2;
  // Unlike the intersection, this accepts skew lines: the x axis and the line at x = 5, y = 1 come
  // within 1 of each other at these two points.
  ASSERT_TRUE(ClosestPointsOnTwoLines(c1, c2, {0, 0, 0}, {1, 0, 0}, {5, 1, -3}, {0, 0, 1}));
  EXPECT_EQ(c1, Vector3(5, 0, 0));
  EXPECT_EQ(c2, Vector3(5, 1, 0));
  EXPECT_FALSE(ClosestPointsOnTwoLines(c1, c2, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}));
  // The projection falls at x = 5, beyond the segment's end at 2, so the end point is the answer.
  EXPECT_EQ(ClosestPointOnSegment({5, 5, 0}, {0, 0, 0}, {2, 0, 0}), Vector3(2, 0, 0));
}

TEST(Geometry, CatmullRomPassesThroughItsInnerPoints) {
  const Vector3 p0(0, 0, 0), p1(1, 1, 0), p2(2, 0, 0), p3(3, 1, 0);
  EXPECT_EQ(CatmullRom(p0, p1, p2, p3, 0), p1);
  EXPECT_EQ(CatmullRom(p0, p1, p2, p3, 1), p2);
  // Evenly spaced collinear points give a straight, evenly paced path.
  const Vector3 mid = CatmullRom({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.25f);
  EXPECT_NEAR(mid.x, 1.25f, 1e-5f);
  // The tangent at p1 is (p2 - p0) / 2.
  const Vector3 step = CatmullRom(p0, p1, p2, p3, 1e-3f) - p1;
  EXPECT_NEAR(step.x / 1e-3f, 1.0f, 1e-2f);
  // The tangent is (1, 0), but y also bends by about -3t², which adds -0.003 to the quotient at t
  // = 0.001. The 1e-2 tolerance covers that.
  EXPECT_NEAR(step.y / 1e-3f, 0.0f, 1e-2f);
}

}  // namespace
