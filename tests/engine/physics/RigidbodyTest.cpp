/*
 * Pins down how bodies fall, collide, sleep, take forces and obey drag, constraints and layers.
 * Tests set fields or forces on a body, advance the world with RunSteps or StepSeconds, and
 * compare with values worked out for a fixed step of 0.02 seconds. Gravity is turned off per body
 * where it would spoil the arithmetic. World gravity and the layer matrix are changed through
 * static calls, so they affect every body in the scene and not just the one under test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestUtil.h"

namespace physics_test {
namespace {

// Reads the values straight after AddComponent without running a step, so these are what code gets
// when it sets nothing.
TEST(Rigidbody, DefaultsOfComponentsAddedAtRunTime) {
  engine::testing::Runner r(Config());
  Object* o = Object::Create("o");
  auto* rb = o->AddComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass, 1.0f);
  EXPECT_FLOAT_EQ(rb->drag, 0.0f);
  EXPECT_FLOAT_EQ(rb->angularDrag, 0.05f);
  EXPECT_TRUE(rb->useGravity);
  EXPECT_FALSE(rb->isKinematic);
  EXPECT_EQ(o->AddComponent<BoxCollider>()->size, Vector3(1.0f));
  EXPECT_FLOAT_EQ(o->AddComponent<SphereCollider>()->radius, 0.5f);
  auto* cap = o->AddComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(cap->radius, 0.5f);
  EXPECT_FLOAT_EQ(cap->height, 2.0f);
  EXPECT_EQ(cap->direction, 1);
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
}

TEST(Rigidbody, FallingBodyLandsOnBoxAndSleeps) {
  engine::testing::Runner r(Config());
  // Ten times the default, to shorten the wait: the 9 units down to rest take about 0.43 seconds
  // instead of 1.35.
  Physics::SetGravity({0, -98.1f, 0});
  Object* ground = MakeBox("ground", {0, 0, 0}, {20, 1, 20});
  Object* ball = MakeBall("ball", {0, 10, 0}, 0.5f);
  auto* rec = ball->AddComponent<Recorder>();
  auto* groundRec = ground->AddComponent<Recorder>();
  auto* rb = ball->GetComponent<Rigidbody>();
  r.StepSeconds(0.1);
  EXPECT_LT(rb->velocity().y, -1.0f);
  EXPECT_FALSE(rb->IsSleeping());
  r.StepSeconds(3.0);
  // The ground's top is at 0.5 and the ball's radius is 0.5, so its centre rests at 1.
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.06f);
  EXPECT_TRUE(rb->IsSleeping());
  // One enter and no exit over the whole run: neither settling nor falling asleep may break the
  // contact and start it again.
  EXPECT_EQ(rec->collisionEnter, 1);
  EXPECT_EQ(groundRec->collisionEnter, 1);
  EXPECT_GT(rec->collisionStay, 10);
  EXPECT_EQ(rec->collisionExit, 0);
  EXPECT_EQ(rec->lastCollision.collider.Get(), ground->GetComponent<Collider>());
  // The ground has no Rigidbody, so the ball hears a null body, while the ground's own record
  // names the ball's.
  EXPECT_EQ(rec->lastCollision.rigidbody.Get(), nullptr);
  EXPECT_EQ(groundRec->lastCollision.rigidbody.Get(), rb);
  ASSERT_FALSE(rec->lastCollision.contacts.empty());
  // The ball's contact normal points from the ground toward the ball.
  EXPECT_GT(rec->lastCollision.contacts.front().normal.y, 0.9f);
  // The same contact is reported with opposite normals, each pointing toward the object that hears
  // it.
  EXPECT_LT(groundRec->lastCollision.contacts.front().normal.y, -0.9f);
}

TEST(Rigidbody, ImpactRecordCarriesRelativeVelocityAndImpulse) {
  engine::testing::Runner r(Config());
  MakeBox("ground", {0, 0, 0}, {20, 1, 20});
  Object* ball = MakeBall("ball", {0, 3, 0}, 0.5f);
  auto* rb = ball->GetComponent<Rigidbody>();
  // Without gravity the ball still moves at exactly 20 when it touches, after 2 units or about 0.1
  // seconds.
  rb->useGravity = false;
  rb->SetVelocity({0, -20, 0});
  struct Impact : Component {
    Collision first;
    bool got = false;
    void OnCollisionEnter(const Collision& c) override {
      // Keeps only the first impact, since a later touch after a bounce would carry a different
      // velocity.
      if (!got) first = c;
      got = true;
    }
  };
  auto* imp = ball->AddComponent<Impact>();
  r.StepSeconds(0.5);
  ASSERT_TRUE(imp->got);
  // Must be the speed before the solver stopped the ball; a value taken afterwards would be
  // nowhere near -20.
  EXPECT_NEAR(imp->first.relativeVelocity.y, -20.0f, 0.5f);
  EXPECT_GT(imp->first.impulse.y, 1.0f);
}

struct DragCase {
  float drag;
  float startSpeed;
};

class DragRule : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragRule, VelocityScalesByOneMinusDragTimesDtEachStep) {
  engine::testing::Runner r(Config());
  Object* ball = MakeBall("ball", {0, 0, 0}, 0.5f);
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->useGravity = false;
  rb->drag = GetParam().drag;
  // Same drag and start value as the linear motion, so one expected number serves both checks.
  rb->angularDrag = GetParam().drag;
  rb->SetVelocity({GetParam().startSpeed, 0, 0});
  rb->SetAngularVelocity({0, GetParam().startSpeed, 0});
  RunSteps(r, 5);
  // Drag 10 gives k = 1 - 10 * 0.02 = 0.8, so a speed of 5 becomes 5 * 0.8^5 = 1.638 after five
  // steps. The clamp matters above drag 50, where the factor would turn negative.
  const float k = std::max(0.0f, 1.0f - GetParam().drag * 0.02f);
  const float expected = GetParam().startSpeed * std::pow(k, 5.0f);
  // Relative tolerance for large values, absolute below 1, because the expected speed can be
  // exactly zero.
  EXPECT_NEAR(rb->velocity().x, expected, 1e-3f * std::max(1.0f, expected));
  EXPECT_NEAR(rb->angularVelocity().y, expected, 1e-3f * std::max(1.0f, expected));
  EXPECT_GE(rb->velocity().x, 0.0f);  // never reverses
}

// The last two cases are the edges: drag 50 makes the factor exactly 0, and drag 200 would give 1
// - 4 = -3 and flip the motion without a clamp.
INSTANTIATE_TEST_SUITE_P(Drags, DragRule,
                         ::testing::Values(DragCase{0.0f, 10.0f}, DragCase{1.0f, 10.0f}, DragCase{10.0f, 5.0f},
                                           DragCase{50.0f, 8.0f}, DragCase{200.0f, 8.0f}));

TEST(Rigidbody, ForceModes) {
  engine::testing::Runner r(Config());
  auto make = [](const char* n, float mass) {
    Object* o = MakeBall(n, {0, 0, 0}, 0.5f);
    o->layer = 8;
    auto* rb = o->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = mass;
    return rb;
  };
  // All four balls sit at the origin. Unless their layer ignores itself before the first step,
  // they would push each other apart and spoil the velocities.
  Layers::IgnoreLayerCollision(8, 8);
  Rigidbody* force = make("force", 2);
  Rigidbody* accel = make("accel", 2);
  Rigidbody* impulse = make("impulse", 2);
  Rigidbody* dv = make("dv", 2);
  force->AddForce({10, 0, 0}, ForceMode::Force);
  accel->AddForce({10, 0, 0}, ForceMode::Acceleration);
  impulse->AddForce({10, 0, 0}, ForceMode::Impulse);
  dv->AddForce({10, 0, 0}, ForceMode::VelocityChange);
  // Impulse divides by mass, 10 / 2 = 5, while VelocityChange ignores it and gives 10. Both show
  // before any step.
  EXPECT_FLOAT_EQ(impulse->velocity().x, 5.0f);  // at once
  EXPECT_FLOAT_EQ(dv->velocity().x, 10.0f);
  EXPECT_FLOAT_EQ(force->velocity().x, 0.0f);  // over the next step
  RunSteps(r, 1);
  // Force spreads over one step and divides by mass: 10 / 2 * 0.02 = 0.1. Acceleration skips the
  // mass and gives 0.2.
  EXPECT_NEAR(force->velocity().x, 10.0f / 2.0f * 0.02f, 1e-4f);
  EXPECT_NEAR(accel->velocity().x, 10.0f * 0.02f, 1e-4f);
  RunSteps(r, 1);  // forces do not linger
  // Still 0.1; a force that stayed applied would have made it 0.2.
  EXPECT_NEAR(force->velocity().x, 0.1f, 1e-4f);
}

TEST(Rigidbody, ExplosionFallsOffLinearlyToTheRadius) {
  engine::testing::Runner r(Config());
  Layers::IgnoreLayerCollision(0, 0);
  Object* near = MakeBall("near", {1, 0, 0}, 0.1f);
  Object* far = MakeBall("far", {3, 0, 0}, 0.1f);
  for (Object* o : {near, far}) {
    auto* rb = o->GetComponent<Rigidbody>();
    rb->useGravity = false;
    // At distance 1 of radius 2 half the strength is left: 500 * (1 - 1 / 2) = 250, on the default
    // mass of 1. The other ball, at distance 3, gets nothing. Impulse mode lets both be read
    // without a step.
    rb->AddExplosionForce(500, {0, 0, 0}, 2, 0, ForceMode::Impulse);
  }
  EXPECT_NEAR(near->GetComponent<Rigidbody>()->velocity().x, 250.0f, 1e-3f);
  EXPECT_EQ(far->GetComponent<Rigidbody>()->velocity(), Vector3(0.0f));
}

TEST(Rigidbody, FrozenAxesStayPut) {
  engine::testing::Runner r(Config());
  Object* ball = MakeBall("ball", {0, 5, 0}, 0.5f);
  auto* rb = ball->GetComponent<Rigidbody>();
  // Gravity stays on, so the frozen Y has to hold against it, while X remains free and covers
  // about 5 * 0.5 = 2.5 units.
  rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  rb->SetAngularVelocity({3, 3, 3});
  rb->AddForce({5, 0, 0}, ForceMode::VelocityChange);
  r.StepSeconds(0.5);
  EXPECT_NEAR(ball->transform().position().y, 5.0f, 1e-4f);
  EXPECT_GT(ball->transform().position().x, 2.0f);
  EXPECT_EQ(rb->angularVelocity(), Vector3(0.0f));
}

TEST(Rigidbody, DeactivationLeavesTheWorldAndKeepsVelocity) {
  engine::testing::Runner r(Config());
  Object* ball = MakeBall("ball", {0, 0, 0}, 0.5f);
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->useGravity = false;
  rb->SetVelocity({3, 0, 0});
  RunSteps(r, 2);
  ball->SetActive(false);
  const Vector3 at = ball->transform().position();
  RunSteps(r, 10);
  EXPECT_EQ(ball->transform().position(), at);
  RaycastHit hit;
  // The ray starts 5 above the ball and points straight at it, so it would hit if the collider
  // were still in the world.
  EXPECT_FALSE(Physics::Raycast(at + Vector3(0, 5, 0), {0, -1, 0}, hit));  // no queries either
  ball->SetActive(true);
  // Checked before any step, so the velocity has to survive the time spent inactive by itself.
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
  RunSteps(r, 1);
  // One step at speed 3 moves it 3 * 0.02 = 0.06, with no catching up for the ten steps missed.
  EXPECT_NEAR(ball->transform().position().x, at.x + 0.06f, 1e-4f);
}

TEST(Rigidbody, PositionWritesTeleportAndCentreOfMassOffsets) {
  engine::testing::Runner r(Config());
  Object* ball = MakeBall("ball", {0, 0, 0}, 0.5f);
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->useGravity = false;
  // Moves the centre of mass 1 below the object's origin. The transform must keep reporting the
  // origin, so this offset may not leak into the position.
  rb->centerOfMass = {0, -1, 0};
  RunSteps(r, 1);
  ball->transform().SetPosition({10, 0, 0});
  RunSteps(r, 1);
  EXPECT_NEAR(ball->transform().position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, -1.0f, 1e-4f);
}

TEST(Rigidbody, LayerMatrixLetsBodiesPassThrough) {
  engine::testing::Runner r(Config());
  Layers::IgnoreLayerCollision(8, 9);
  MakeBox("ground", {0, 0, 0}, {20, 1, 20}, false, 9);
  Object* ball = MakeBall("ball", {0, 2, 0}, 0.5f);
  // Set after MakeBall but before the first step, so the pair is already refused when the ball
  // reaches the ground.
  ball->layer = 8;
  r.StepSeconds(1.0);
  // Free fall for a second covers about 4.9 units, to roughly -2.9; a ball that was stopped would
  // rest at 1.
  EXPECT_LT(ball->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST(Rigidbody, ContinuousCollisionStopsFastSmallBodiesAtThinWalls) {
  engine::testing::Runner r(Config());
  MakeBox("wall", {5, 0, 0}, {0.1f, 10, 10});
  // Fires one bullet and returns where it is after three steps. The bullet is destroyed before
  // returning, so the first shot cannot get in the way of the second.
  auto shoot = [&](bool ccd) {
    Object* b = MakeBall("bullet", {0, 0, 0}, 0.05f);
    auto* rb = b->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->continuousCollision = ccd;
    rb->SetVelocity({400, 0, 0});  // 8 units per step
    RunSteps(r, 3);
    const float x = b->transform().position().x;
    Object::DestroyImmediate(b);
    return x;
  };
  // A single step carries the bullet from 0 to 8, clean over the wall between 4.95 and 5.05, so no
  // step ever sees them overlap.
  EXPECT_GT(shoot(false), 6.0f);  // tunnels
  // With the sweep turned on it has to end on the near side of the wall.
  EXPECT_LT(shoot(true), 5.0f);
}

}  // namespace
}  // namespace physics_test
