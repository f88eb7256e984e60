// What the world must notice between steps although nothing tells it: the sync skips work for
// what did not change, and contact records are made only for components that listen.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "PhysicsTestUtil.h"

namespace physics_test {
namespace {

// Hears only exits: its stays are never wanted, its exit must still come.
struct ExitOnly : Component {
  int exits = 0;
  void OnTriggerExit(Collider&) override { ++exits; }
};

// A static trigger volume with a kinematic probe resting inside it.
class ListenerFixture : public ::testing::Test {
 protected:
  engine::testing::Runner r{Config()};
  Object* volume = MakeBox("volume", {0, 0, 0}, {2, 2, 2}, true);
  Object* probe = MakeBall("probe", {0.5f, 0, 0}, 0.5f, true);
};

TEST_F(ListenerFixture, AListenerAddedAfterTheContactBeganGetsItsStaysAndExit) {
  RunSteps(r, 5);  // the contact runs unheard for a while
  auto* late = volume->AddComponent<Recorder>();
  auto* lateOnProbe = probe->AddComponent<Recorder>();
  RunSteps(r, 2);
  EXPECT_EQ(late->triggerEnter, 0);
  EXPECT_EQ(late->triggerStay, 2);
  EXPECT_EQ(lateOnProbe->triggerStay, 2);
  probe->transform().SetPosition({10, 0, 0});
  RunSteps(r, 1);
  EXPECT_EQ(late->triggerExit, 1);
  EXPECT_EQ(lateOnProbe->triggerExit, 1);
}

TEST_F(ListenerFixture, AComponentThatHearsOnlyExitsGetsItAfterManySkippedStays) {
  auto* exitOnly = volume->AddComponent<ExitOnly>();
  RunSteps(r, 10);
  volume->GetComponent<Collider>()->SetEnabled(false);
  RunSteps(r, 1);
  EXPECT_EQ(exitOnly->exits, 1);
}

TEST_F(ListenerFixture, AListenerOnTheBodysObjectHearsItsChildCollider) {
  // The probe's collider moves to a child of the body's object; the body's object hears it.
  Object* child = Object::Create("child");
  child->transform().SetParent(&probe->transform(), false);
  child->AddComponent<SphereCollider>()->radius = 0.5f;
  Object::DestroyImmediate(probe->GetComponent<SphereCollider>());
  RunSteps(r, 3);
  auto* onBody = probe->AddComponent<Recorder>();
  RunSteps(r, 1);
  EXPECT_EQ(onBody->triggerStay, 1);
}

// A ball resting on the ground; only one side listens, and its record must still be whole.
TEST(ContactRecords, OneSidedListenersGetPointsWithTheirOwnNormal) {
  for (const bool groundListens : {true, false}) {
    SCOPED_TRACE(groundListens ? "ground listens" : "ball listens");
    engine::testing::Runner r(Config());
    Object* ground = MakeBox("ground", {0, 0, 0}, {20, 1, 20});  // older: the first side of the pair
    Object* ball = MakeBall("ball", {0, 1.0f, 0}, 0.5f);
    RunSteps(r, 5);
    auto* rec = (groundListens ? ground : ball)->AddComponent<Recorder>();
    RunSteps(r, 1);
    ASSERT_EQ(rec->collisionStay, 1);
    ASSERT_FALSE(rec->lastCollision.contacts.empty());
    const ContactPoint& p = rec->lastCollision.contacts.front();
    EXPECT_NEAR(p.normal.y, groundListens ? -1.0f : 1.0f, 0.1f);  // from the other side toward this one
    EXPECT_EQ(p.thisCollider.Get(), (groundListens ? ground : ball)->GetComponent<Collider>());
    EXPECT_EQ(p.otherCollider.Get(), (groundListens ? ball : ground)->GetComponent<Collider>());
    EXPECT_EQ(rec->lastCollision.collider.Get(), (groundListens ? ball : ground)->GetComponent<Collider>());
  }
}

// Changes made by code between steps to something the sync may have left alone as unchanged.
struct SyncCase {
  const char* name;
  std::function<void(Object* volume)> change;
};

class ChangeReachesTheWorld : public ::testing::TestWithParam<SyncCase> {};

TEST_P(ChangeReachesTheWorld, AStillVolumeThatChangesTouchesAResidentProbe) {
  engine::testing::Runner r(Config());
  // The volume sits beside a still kinematic probe, not touching it.
  Object* volume = MakeBox("volume", {3, 0, 0}, {1, 1, 1}, true);
  MakeBall("probe", {0, 0, 0}, 0.5f, true);
  auto* rec = volume->AddComponent<Recorder>();
  RunSteps(r, 5);
  ASSERT_EQ(rec->triggerEnter, 0);
  GetParam().change(volume);
  RunSteps(r, 2);
  EXPECT_EQ(rec->triggerEnter, 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeReachesTheWorld,
                         ::testing::Values(SyncCase{"Moved",
                                                    [](Object* v) {
                                                      v->transform().SetPosition({0.5f, 0, 0});
                                                    }},
                                           SyncCase{"Resized",
                                                    [](Object* v) {
                                                      v->GetComponent<BoxCollider>()->size = {6, 1, 1};
                                                    }},
                                           SyncCase{"Recentred",
                                                    [](Object* v) {
                                                      v->GetComponent<BoxCollider>()->center = {-2.5f, 0, 0};
                                                    }},
                                           SyncCase{"Scaled",
                                                    [](Object* v) {
                                                      v->transform().SetLocalScale({6, 1, 1});
                                                    }},
                                           SyncCase{"ParentMoved",
                                                    [](Object* v) {
                                                      Object* parent = Object::Create("parent");
                                                      v->transform().SetParent(&parent->transform());
                                                      parent->transform().SetPosition({-2.5f, 0, 0});
                                                    }},
                                           SyncCase{"Reenabled",
                                                    [](Object* v) {
                                                      auto* c = v->GetComponent<Collider>();
                                                      c->SetEnabled(false);
                                                      Physics::SyncTransforms();
                                                      v->transform().SetPosition({0.5f, 0, 0});
                                                      c->SetEnabled(true);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sync, ASleepingBodyMovedByCodeIsTeleportedAndWakes) {
  engine::testing::Runner r(Config());
  Physics::SetGravity({0, -98.1f, 0});
  MakeBox("ground", {0, 0, 0}, {20, 1, 20});
  Object* ball = MakeBall("ball", {0, 1.0f, 0}, 0.5f);
  auto* rb = ball->GetComponent<Rigidbody>();
  r.StepSeconds(2.0);
  ASSERT_TRUE(rb->IsSleeping());
  ball->transform().SetPosition({30, 5, 0});  // off the ground: it must fall from there
  RunSteps(r, 1);
  EXPECT_NEAR(ball->transform().position().x, 30.0f, 1e-4f);
  EXPECT_LT(ball->transform().position().y, 5.0f);
  EXPECT_FALSE(rb->IsSleeping());
  RunSteps(r, 30);
  EXPECT_LT(ball->transform().position().y, 0.0f);
}

TEST(Sync, ASleepingBodysColliderGrownByCodePushesItUp) {
  engine::testing::Runner r(Config());
  Physics::SetGravity({0, -98.1f, 0});
  MakeBox("ground", {0, 0, 0}, {20, 1, 20});
  Object* ball = MakeBall("ball", {0, 1.0f, 0}, 0.5f);
  r.StepSeconds(2.0);
  ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
  ball->GetComponent<SphereCollider>()->radius = 1.0f;
  r.StepSeconds(1.0);
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.1f);
}

TEST(Sync, ABodyAddedToAStillColliderCarriesItAndItsRemovalStopsIt) {
  engine::testing::Runner r(Config());
  Object* box = MakeBox("box", {0, 10, 0}, {1, 1, 1});
  RunSteps(r, 3);
  auto* rb = box->AddComponent<Rigidbody>();
  RunSteps(r, 10);
  const float fallen = box->transform().position().y;
  EXPECT_LT(fallen, 10.0f);
  Object::DestroyImmediate(rb);
  RunSteps(r, 1);
  const float at = box->transform().position().y;
  RunSteps(r, 5);
  EXPECT_EQ(box->transform().position().y, at);
  RaycastHit hit;  // and it is a solid in its new place
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, at + 0.5f, 1e-3f);
}

TEST(Sync, AKinematicBodyFollowsItsTransformIntoAStillVolume) {
  engine::testing::Runner r(Config());
  Object* volume = MakeBox("volume", {5, 0, 0}, {2, 2, 2}, true);
  Object* mover = MakeBall("mover", {0, 0, 0}, 0.5f, true);
  auto* rec = volume->AddComponent<Recorder>();
  for (int i = 0; i < 10; ++i) {
    mover->transform().Translate({0.5f, 0, 0});
    RunSteps(r, 1);
  }
  EXPECT_EQ(rec->triggerEnter, 1);
  EXPECT_GE(rec->triggerStay, 1);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST(Sync, ALayerChangeLetsARefusedPairBegin) {
  for (const bool moveVolume : {true, false}) {
    SCOPED_TRACE(moveVolume ? "the static volume changes layer" : "the body changes layer");
    engine::testing::Runner r(Config());
    Layers::IgnoreLayerCollision(8, 0);
    Object* volume = MakeBox("volume", {0, 0, 0}, {2, 2, 2}, true, 8);
    Object* probe = MakeBall("probe", {0.5f, 0, 0}, 0.5f, true);
    auto* rec = volume->AddComponent<Recorder>();
    RunSteps(r, 3);
    ASSERT_EQ(rec->triggerEnter, 0);
    (moveVolume ? volume : probe)->layer = moveVolume ? 9 : 7;
    RunSteps(r, 2);
    EXPECT_EQ(rec->triggerEnter, 1);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A body that loses its only collider at run time (a knocked obstacle drops through the road):
// its Bullet shape was the collider's own, so queries and steps after the loss must not reach it.
TEST(Sync, ABodyThatLosesItsOnlyColliderIsSafeToQueryAndStep) {
  engine::testing::Runner r(Config());
  MakeBox("ground", {0, -0.5f, 0}, {20, 1, 20});
  Object* ball = MakeBall("ball", {0, 0.5f, 0}, 0.5f);
  RunSteps(r, 3);
  Object::Destroy(ball->GetComponent<SphereCollider>());
  for (int i = 0; i < 30; ++i) {
    r.Step(1);
    // Sweeps ask every shape they pass for its extent: a freed one is a crash.
    RaycastHit hit;
    Physics::BoxCast({0, 0.5f, -5}, Vector3(0.5f), {0, 0, 1}, hit, Quaternion(1, 0, 0, 0), 10);
    Physics::SphereCast({0, 0.5f, -5}, 0.5f, {0, 0, 1}, hit, 10);
    EXPECT_NE(hit.gameObject.Get(), ball) << i;
  }
  EXPECT_LT(ball->transform().position().y, 0.4f) << "with no collider the ball falls through the ground";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Where a ray straight down at x first meets a solid (or -1000 when it meets none).
float GroundUnder(float x) {
  RaycastHit hit;
  return Physics::Raycast({x, 20, 0}, {0, -1, 0}, hit) ? hit.point.y : -1000.0f;
}

// The sync leaves alone what did not change: nothing still is handed to Bullet again, nothing
// asleep is written back, and one object moved by code is the only one handed over.
TEST(Sync, AStillSceneHandsBulletNothingAndOneMoveHandsOverOnePose) {
  engine::testing::Runner r(Config());
  Physics::SetGravity({0, -98.1f, 0});
  MakeBox("ground", {0, 0, 0}, {20, 1, 20});
  Object* ball = MakeBall("ball", {0, 1.0f, 0}, 0.5f);
  Object* lift = MakeBall("lift", {5, 3, 0}, 0.5f, true);
  Object* holder = Object::Create("holder");
  holder->transform().SetPosition({-5, 2, 0});
  MakeBox("volume", {-5, 2, 0}, {1, 1, 1}, true)->transform().SetParent(&holder->transform());
  r.StepSeconds(2.0);
  ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
  auto* world = engine::physics::PhysicsWorld::Current();
  const long pushed = world->posesPushed();
  const std::uint64_t ballStamp = ball->transform().changeStamp();
  RunSteps(r, 10);
  EXPECT_EQ(world->posesPushed(), pushed);
  EXPECT_EQ(ball->transform().changeStamp(), ballStamp) << "a sleeping body's transform is not written";
  lift->transform().Translate({0, 1, 0});
  RunSteps(r, 1);
  EXPECT_EQ(world->posesPushed(), pushed + 1);
  holder->transform().Translate({0, 1, 0});  // moves the volume under it
  RunSteps(r, 1);
  EXPECT_EQ(world->posesPushed(), pushed + 2);
  EXPECT_EQ(ball->transform().changeStamp(), ballStamp);
}

// A collider three levels down: top > mid > arm > leaf, the leaf's box 2 to the right. Code changes
// an ancestor (never the leaf itself); the box must be found where the change put it, whether it
// is a still solid or part of a kinematic body on `mid`, and whether it was disabled meanwhile.
struct AncestorCase {
  const char* name;
  std::function<void(Transform& top, Transform& arm)> change;
  float x;  // where the box's centre ends up
};

TEST(Sync, AnAncestorsChangeReachesAStillChildCollider) {
  const AncestorCase cases[] = {
      {"top moved", [](Transform& top, Transform&) { top.SetPosition({4, 0, 0}); }, 6.0f},
      {"top turned", [](Transform& top, Transform&) { top.SetEulerAngles({0, 180, 0}); }, -2.0f},
      {"top scaled", [](Transform& top, Transform&) { top.SetLocalScale({3, 1, 1}); }, 6.0f},
      {"arm moved", [](Transform&, Transform& arm) { arm.SetLocalPosition({3, 0, 0}); }, 5.0f},
  };
  for (const AncestorCase& c : cases)
    for (const bool body : {false, true})
      for (const bool disabled : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (body ? ", in a body" : ", still") + (disabled ? ", re-enabled" : ""));
        engine::testing::Runner r(Config());
        Object* top = Object::Create("top");
        Object* mid = Object::Create("mid");
        Object* arm = Object::Create("arm");
        mid->transform().SetParent(&top->transform());
        arm->transform().SetParent(&mid->transform());
        Object* leaf = MakeBox("leaf", {2, 0, 0}, {1, 1, 1});
        leaf->transform().SetParent(&arm->transform());
        if (body) {
          auto* rb = mid->AddComponent<Rigidbody>();
          rb->isKinematic = true;
        }
        RunSteps(r, 3);
        ASSERT_NEAR(GroundUnder(2.0f), 0.5f, 1e-4f);
        auto* box = leaf->GetComponent<Collider>();
        if (disabled) {
          box->SetEnabled(false);
          RunSteps(r, 1);
          EXPECT_EQ(GroundUnder(2.0f), -1000.0f);
        }
        c.change(top->transform(), arm->transform());
        box->SetEnabled(true);
        RunSteps(r, 1);
        EXPECT_NEAR(GroundUnder(c.x), 0.5f, 1e-4f);
        EXPECT_EQ(GroundUnder(2.0f), -1000.0f) << "nothing is left where the box was";
      }
}

// A sleeping body carried off by code through its parent, or by its own component, falls from there.
TEST(Sync, ASleepingBodyTeleportedThroughItsParentOrItsBodyFallsFromThere) {
  for (const bool viaParent : {true, false}) {
    SCOPED_TRACE(viaParent ? "its parent moved" : "Rigidbody::SetPosition");
    engine::testing::Runner r(Config());
    Physics::SetGravity({0, -98.1f, 0});
    MakeBox("ground", {0, 0, 0}, {20, 1, 20});
    Object* holder = Object::Create("holder");
    Object* ball = MakeBall("ball", {0, 1.0f, 0}, 0.5f);
    ball->transform().SetParent(&holder->transform());
    auto* rb = ball->GetComponent<Rigidbody>();
    r.StepSeconds(2.0);
    ASSERT_TRUE(rb->IsSleeping());
    if (viaParent) holder->transform().SetPosition({30, 4, 0});
    else rb->SetPosition({30, 5, 0});
    RunSteps(r, 1);
    EXPECT_NEAR(ball->transform().position().x, 30.0f, 1e-4f);
    EXPECT_LT(ball->transform().position().y, 5.0f);
    EXPECT_FALSE(rb->IsSleeping());
    RunSteps(r, 30);
    EXPECT_LT(ball->transform().position().y, 0.0f) << "off the ground it keeps falling";
    EXPECT_NEAR(GroundUnder(0.0f), 0.5f, 1e-4f) << "and nothing of it stayed on the ground";
  }
}

}  // namespace
}  // namespace physics_test
