/*
 * Checks ray, sphere, box and overlap queries against scenes whose distances can be worked out by
 * hand, and also covers a closed waypoint route, wheel colliders and a trigger entered by a
 * kinematic move. The fixture lays out four boxes and runs one step before each test body, while
 * the other physics tests build their own Runner and scene. Expected distances come from box faces
 * and sphere radii, so moving or resizing an object means recomputing them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsTestUtil.h"
#include "engine/physics/WaypointCircuit.h"
#include "engine/physics/WheelCollider.h"

namespace physics_test {
namespace {

// Boxes along +x: near (layer 8) at x=3, a trigger at x=5, far (layer 9) at x=7, and one on
// "Ignore Raycast" at x=9. Faces toward the origin at x-0.5.
class QueryFixture : public ::testing::Test {
 protected:
  // Built before SetUp runs, so the engine exists when the boxes are created. The pointers below
  // are plain references into its scene, and the fixture deletes none of them.
  engine::testing::Runner r{Config()};
  Object *near = nullptr, *trig = nullptr, *far = nullptr, *ignored = nullptr;
  void SetUp() override {
    near = MakeBox("near", {3, 0, 0}, Vector3(1), false, 8);
    trig = MakeBox("trig", {5, 0, 0}, Vector3(1), true, 8);
    far = MakeBox("far", {7, 0, 0}, Vector3(1), false, 9);
    ignored = MakeBox("ignored", {9, 0, 0}, Vector3(1), false, 2);
    RunSteps(r, 1);
  }
  // Keeps the order of the hits, so comparing names checks the sorting as well as the selection.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject->name);
    return out;
  }
};

TEST_F(QueryFixture, RaycastAllIsSortedAndHonoursMaskTriggersAndIgnoreRaycast) {
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})), (std::vector<std::string>{"near", "trig", "far"}));
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, kInfinity, Layers::kDefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"near", "far"}));
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, kInfinity, Layers::MaskOf(9))),
            (std::vector<std::string>{"far"}));
  // Naming all layers brings back the box on layer 2, which the default mask leaves out.
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, kInfinity, Layers::kAllLayers)),
            (std::vector<std::string>{"near", "trig", "far", "ignored"}));
  // The near faces lie at 2.5, 4.5 and 6.5, so a reach of 5 takes in two boxes and stops short of
  // the third.
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 5.0f)), (std::vector<std::string>{"near", "trig"}));
}

TEST_F(QueryFixture, FirstHitCarriesPointNormalDistanceAndObject) {
  RaycastHit hit;
  // The direction has length 2 on purpose: distance must come back in world units, 2.5, and not as
  // a multiple of the direction, which would be 1.25.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject.Get(), near);
  EXPECT_EQ(hit.collider.Get(), near->GetComponent<Collider>());
  // The boxes have no Rigidbody, so a hit on one carries a collider and an object but a null body.
  EXPECT_EQ(hit.rigidbody.Get(), nullptr);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

TEST_F(QueryFixture, MissesGiveFalseAndAnEmptyHit) {
  RaycastHit hit;
  // A stale value, so the zero expected below proves that a miss clears the hit instead of leaving
  // it untouched.
  hit.distance = 42;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
  EXPECT_EQ(hit.collider.Get(), nullptr);
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction
  // At y=5 with radius 0.5 the sphere reaches down to 4.5, far above the box tops at 0.5.
  EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, {1, 0, 0}, hit));
  EXPECT_FALSE(Physics::CheckSphere({0, 5, 0}, 0.5f));
  EXPECT_TRUE(Physics::OverlapSphere({0, 5, 0}, 0.5f).empty());
}

TEST_F(QueryFixture, CastsSkipCollidersOverlappingTheirStart) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({3, 0, 0}, 0.25f, {1, 0, 0}, hit));  // starts inside "near"
  EXPECT_EQ(hit.gameObject.Get(), trig);
  // The sphere's surface, not its centre, meets the face at 4.5: 4.5 - 3 - 0.25 = 1.25.
  EXPECT_NEAR(hit.distance, 1.25f, 0.05f);
  // Two reasons to skip combine here: "near" overlaps the start and "trig" is a trigger, which
  // leaves "far" as the first hit.
  ASSERT_TRUE(Physics::BoxCast({3, 0, 0}, Vector3(0.25f), {1, 0, 0}, hit, Quaternion(1, 0, 0, 0), kInfinity,
                               Layers::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject.Get(), far);
  ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {1, 0, 0}, hit));  // rays from inside do not report it either
  EXPECT_EQ(hit.gameObject.Get(), trig);
}

TEST_F(QueryFixture, OverlapSphereIsNearestFirstAndDisabledCollidersVanishAtOnce) {
  // The centre lies inside "trig", and the facing sides of "near" and "far" are both 1.5 away, so
  // those two tie. "ignored" is out of reach, with its closest face 3.5 away.
  auto hits = Physics::OverlapSphere({5, 0, 0}, 2.2f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0]->gameObject(), trig);
  EXPECT_EQ(hits[1]->gameObject(), near);  // equal distance: the older collider first
  EXPECT_EQ(hits[2]->gameObject(), far);
  // No step runs between this and the next query, so the query itself has to respect the disabled
  // state.
  far->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 2.2f).size(), 2u);
  EXPECT_TRUE(Physics::CheckSphere({5, 0, 0}, 0.1f));
  // Only the trigger covers this point, so ignoring triggers leaves nothing to find.
  EXPECT_FALSE(Physics::CheckSphere({5, 0, 0}, 0.1f, Layers::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(QueryFixture, EqualDistancesFallToCreationOrder) {
  // Same pose as "near", so only age can order the two. No step follows the creation either: a new
  // collider must be visible to queries at once.
  Object* twin = MakeBox("twin", {3, 0, 0}, Vector3(1), false, 8);
  // A reach of 4 ends before the trigger's face at 4.5, leaving just the tied pair.
  auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 4.0f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.Get(), near);
  EXPECT_EQ(hits[1].gameObject.Get(), twin);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject.Get(), near);
}

TEST(Queries, ExcludeByIdentityLeavesTheCarItselfOut) {
  engine::testing::Runner r(Config());
  // Kinematic, so that neither ball falls during the step and both stay on the ray's line.
  Object* car = MakeBall("car", {0, 0, 0}, 1.0f, true);
  Object* other = MakeBall("other", {4, 0, 0}, 1.0f, true);
  RunSteps(r, 1);
  RaycastHit hit;
  // The probe starts outside the car but crosses it.
  ASSERT_TRUE(Physics::Raycast({-3, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject.Get(), car);
  QueryExclude ex;
  // Excluding the body drops the collider that belongs to it, so the ray passes through the car
  // and reaches the other ball.
  ex.rigidbody = car->GetComponent<Rigidbody>();
  ASSERT_TRUE(Physics::Raycast({-3, 0, 0}, {1, 0, 0}, hit, kInfinity, Layers::kDefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal, ex));
  EXPECT_EQ(hit.gameObject.Get(), other);
  EXPECT_EQ(hit.rigidbody.Get(), other->GetComponent<Rigidbody>());
  // Cleared first, so that the second query depends on the collider exclusion alone.
  ex = {};
  ex.collider = car->GetComponent<Collider>();
  ASSERT_TRUE(Physics::SphereCast({-3, 0, 0}, 0.2f, {1, 0, 0}, hit, kInfinity, Layers::kDefaultRaycastLayers,
                                  QueryTriggerInteraction::UseGlobal, ex));
  EXPECT_EQ(hit.gameObject.Get(), other);
}

TEST(Queries, RayAgainstOneCollider) {
  engine::testing::Runner r(Config());
  Object* a = MakeBox("a", {0, 0, 5}, Vector3(2), false, 2);  // on Ignore Raycast: still hit directly
  Object* b = MakeBox("b", {0, 0, 3}, Vector3(1));
  RaycastHit hit;
  // "b" stands in between with its face at z=2.5, yet the answer is 4, the front face of "a":
  // asking one collider disregards everything else in the way.
  ASSERT_TRUE(a->GetComponent<Collider>()->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.gameObject.Get(), a);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  // The same ray with a reach of 3.5 ends before the face at 4.
  EXPECT_FALSE(a->GetComponent<Collider>()->Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.5f));
  EXPECT_FALSE(b->GetComponent<Collider>()->Raycast({0, 0, 0}, {0, 1, 0}, hit, 100));
  b->GetComponent<Collider>()->SetEnabled(false);
  // Enabled, this box would be hit at 2.5, so the miss is due to the disabling.
  EXPECT_FALSE(b->GetComponent<Collider>()->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
}

TEST(Circuit, ClosedRouteThroughItsPoints) {
  CatmullRomRoute route({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  // Four straight legs of 10. The length is the sum of the distances between points, not the
  // longer arc of the curve through them.
  EXPECT_FLOAT_EQ(route.length(), 40.0f);
  for (float d : {0.0f, 10.0f, 20.0f, 30.0f, 40.0f, -10.0f}) {
    const Vector3 p = route.GetPosition(d);
    // Maps a distance to a corner and wraps both ways. 40 gives 4 % 4 = 0, the start again; -10
    // gives -1, which C++ keeps negative under %, so adding 4 before the second % yields corner 3.
    const Vector3 expected = route.points()[static_cast<std::size_t>((static_cast<int>(d / 10) % 4 + 4) % 4)];
    EXPECT_NEAR(glm::length(p - expected), 0.0f, 1e-3f) << d;
  }
  // Halfway along a leg the curve runs parallel to it: +x on the first leg, +z on the second.
  EXPECT_GT(route.GetDirection(5.0f).x, 0.9f);
  EXPECT_GT(route.GetDirection(15.0f).z, 0.9f);
  // A route without points must answer with the origin rather than index into an empty list.
  EXPECT_EQ(CatmullRomRoute().GetPosition(3), Vector3(0.0f));
}

TEST(Wheels, MotorTorqueDrivesTheCarAndTheGroundHitIsReported) {
  engine::testing::Runner r(Config());
  // Centre at -0.5 and height 1 put the road surface at y=0.
  MakeBox("ground", {0, -0.5f, 0}, {200, 1, 200});
  Object* car = Object::Create("car");
  car->transform().SetPosition({0, 1.0f, 0});
  auto* rb = car->AddComponent<Rigidbody>();
  rb->mass = 1500;
  car->AddComponent<BoxCollider>()->size = {1, 0.4f, 2};
  std::vector<WheelCollider*> wheels;
  for (Vector3 at : {Vector3(-0.6f, 0, 0.8f), Vector3(0.6f, 0, 0.8f), Vector3(-0.6f, 0, -0.8f), Vector3(0.6f, 0, -0.8f)}) {
    Object* w = Object::Create("wheel");
    w->transform().SetParent(&car->transform());
    // Set after parenting, so `at` is an offset from the car. The wheels have no Rigidbody of
    // their own; the body on the parent is the one they carry and drive.
    w->transform().SetLocalPosition(at);
    auto* wc = w->AddComponent<WheelCollider>();
    wc->radius = 0.4f;
    wc->suspensionDistance = 0.4f;
    wheels.push_back(wc);
  }
  // Gives the car time to drop onto its suspension, so that the ground hit is read from a loaded
  // wheel.
  r.StepSeconds(1.0);
  WheelHit hit;
  ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
  EXPECT_GT(hit.normal.y, 0.99f);
  EXPECT_GT(hit.force, 0.0f);
  for (auto* w : wheels) w->motorTorque = 300;
  r.StepSeconds(1.0);
  // Ideally each wheel pushes with 300 / 0.4 = 750, together 3000 on a mass of 1500, an
  // acceleration of 2 and about 1 unit in a second. The limit of 0.5 leaves room for slip.
  EXPECT_GT(car->transform().position().z, 0.5f);
  ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, 0.0f);  // driven wheels spin faster than the road
  for (auto* w : wheels) {
    // Torques persist until they are set again, so the motor has to be cleared or it would work
    // against the brake.
    w->motorTorque = 0;
    w->brakeTorque = 5000;
  }
  r.StepSeconds(2.0);
  EXPECT_LT(std::abs(rb->velocity().z), 0.5f);
  EXPECT_FLOAT_EQ(wheels[1]->brakeTorque, 5000.0f);  // kept until set again
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST(Queries, BadInputFindsNothing) {
  engine::testing::Runner r(Config());
  // Spans -1 to 1 on each axis, so the rays below would hit it at distance 4 if their input were
  // valid. Each miss therefore comes from the bad value.
  MakeBox("box", {0, 0, 0}, Vector3(2));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({nan, 0, -5}, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, nan, 1}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, -1.0f));
  EXPECT_TRUE(Physics::OverlapSphere({nan, 0, 0}, 1.0f).empty());
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, nan).empty());
  // Leaves open whether a negative radius hits or misses; the only failure is a hit reported at a
  // negative distance.
  EXPECT_FALSE(Physics::SphereCast({0, 0, -5}, -1.0f, {0, 0, 1}, hit) && hit.distance < 0);
}

TEST(Contacts, KinematicMovePositionRaisesTriggerContacts) {
  engine::testing::Runner r(Config());
  Object* v = MakeBox("v", {0, 0, 0}, {2, 2, 2}, true);
  auto* rec = v->AddComponent<Recorder>();
  Object* p = MakeBall("p", {5, 0, 0}, 0.5f, true);
  RunSteps(r, 1);
  // The ball starts outside the volume, which spans -1 to 1, and is sent to 0.5 inside it.
  // MovePosition only records the target, so the transform must still read 5 until the next step.
  p->GetComponent<Rigidbody>()->MovePosition({0.5f, 0, 0});
  EXPECT_EQ(p->transform().position().x, 5.0f);  // lands at the step
  RunSteps(r, 1);
  EXPECT_NEAR(p->transform().position().x, 0.5f, 1e-5f);
  EXPECT_EQ(rec->triggerEnter, 1);
}

}  // namespace
}  // namespace physics_test
