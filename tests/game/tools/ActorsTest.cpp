// The trailer's actor helpers: waypoint and arc movers, the random outfit, the flash and the
// turning shadow.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/render/effects/Bloom.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/tools/KSActors.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using V3 = engine::Vector3;

// Drives small actor components frame by frame through the service runner and checks where they
// put objects and when they stop. A test builds its component on an inactive object, fills in the
// fields, activates the object and then steps the runner; the waypoint, arc and flash tests depend
// on that order. The expected numbers rest on frames of 1/60 s, so a speed of 6 moves something
// 0.1 in one step. The runner must stay declared after the services it refers to.
struct Actors : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  // The time scale is set through a static call and so is not tied to one fixture; a scale left
  // over from elsewhere would change every distance and duration measured below.
  void SetUp() override { engine::Time::SetTimeScale(1.0f); }

  static engine::Object* At(const V3& p, const char* name = "Point") {
    engine::Object* o = engine::Object::Create(name);
    o->transform().SetPosition(p);
    return o;
  }
  // A component on an inactive object, so that its fields are set before it is enabled.
  template <typename T>
  static T* Held(const char* name) {
    // The caller must activate the object itself, through gameObject()->SetActive(true), once its
    // fields are filled. Until then a step has nothing enabled to run.
    engine::Object* o = engine::Object::Create(name);
    o->SetActive(false);
    return o->AddComponent<T>();
  }
};

TEST_F(Actors, TheWaypointMoverPassesEveryCloseWaypointInOneFrame) {
  auto* mover = Held<qor::KSMoveTimeline>("Mover");
  engine::Object* target = At({9, 9, 0}, "Target");
  mover->target = target;
  // The target starts on x = 0. The points at 0.2 and 0.4 count as already reached from there,
  // while 3.0 does not, so one frame moves the index to 3.
  for (float x : {0.0f, 0.2f, 0.4f, 3.0f}) mover->waypoints.emplace_back(At({x, 0, 0}));
  mover->speed = 6.0f;
  mover->gameObject()->SetActive(true);
  EXPECT_EQ(target->transform().position(), V3(0, 0, 0)) << "enabling puts the target on the first waypoint";
  runner.Step();
  EXPECT_EQ(mover->currentWP, 3);
  // Skipping the close points does not snap the target to them: it has moved only 6 / 60 = 0.1
  // from x = 0, not on from 0.4.
  EXPECT_NEAR(target->transform().position().x, 0.1f, 1e-4f) << "and steps on towards the next far one";
  // The remaining 2.9 units take about 0.48 s at speed 6, so one second leaves plenty of time to
  // arrive and stop.
  runner.StepSeconds(1.0);
  EXPECT_EQ(target->transform().position(), V3(3, 0, 0));
  EXPECT_FALSE(mover->_moving) << "it stops for good on the last waypoint";
}

TEST_F(Actors, AOneWaypointMoverLandsOnItAndStops) {
  auto* mover = Held<qor::KSMoveTimeline>("Mover");
  engine::Object* target = At({5, 0, 0}, "Target");
  mover->target = target;
  mover->waypoints.emplace_back(At({1, 2, 0}));
  // With one waypoint there is no next one to head for, so the mover must cope with its first
  // point also being its last.
  mover->gameObject()->SetActive(true);
  runner.Step();
  EXPECT_EQ(target->transform().position(), V3(1, 2, 0));
  EXPECT_FALSE(mover->_moving);
}

TEST_F(Actors, TheArcMoverBulgesMostHalfWayAndEndsOnItsEnd) {
  auto* arc = Held<qor::KSUomoPalla>("Arc");
  arc->start = At({0, 0, 0});
  arc->end = At({0, 4, 0});
  arc->time = 0.5f;
  arc->gameObject()->SetActive(true);
  // Half of the 0.5 s flight: y is half way from 0 to 4, and x stands 3 off the straight line. The
  // test does not set that 3, so a change to the component's own bulge shows up here.
  runner.StepSeconds(0.25);
  const V3 mid = arc->transform().position();
  EXPECT_NEAR(mid.x, 3.0f, 0.02f);
  EXPECT_NEAR(mid.y, 2.0f, 0.1f);
  // The total is now 0.51 s, just past the flight time. The exact comparison holds only if the
  // mover ends on the end point itself instead of on a last computed arc position.
  runner.StepSeconds(0.26);
  EXPECT_EQ(arc->transform().position(), V3(0, 4, 0)) << "exactly on the end";
}

TEST_F(Actors, TheOutfitShowsNoFringeInTwoOfFiveDrawsWithThreeFringes) {
  // The fixed seed makes the thousand draws repeatable, so the share of bare heads cannot vary
  // from run to run.
  engine::Random::InitState(11);
  auto* woman = Held<qor::RandomizeWoman>("Woman");
  for (int i = 0; i < 3; ++i) woman->fringes.emplace_back(At({0, 0, 0})->AddComponent<engine::Sprite>());
  woman->HairColors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  woman->gameObject()->SetActive(true);
  constexpr int kDraws = 1000;
  int bare = 0;
  for (int i = 0; i < kDraws; ++i) {
    woman->RandomizeStyle();
    int shown = 0;
    for (auto& f : woman->fringes) shown += f->gameObject()->activeSelf() ? 1 : 0;
    ASSERT_LE(shown, 1);
    bare += shown == 0 ? 1 : 0;
  }
  // Three fringes in five equally likely outcomes leave two that show none, hence 2 / 5 = 0.4. The
  // tolerance is about three standard deviations for 1000 draws.
  EXPECT_NEAR(static_cast<double>(bare) / kDraws, 0.4, 0.05);
}

TEST_F(Actors, AFlashWhoseCurveEndsAtZeroLeavesTheBloomWhereItStarted) {
  engine::Object* cam = engine::Object::Create("Cam");
  auto* bloom = cam->AddComponent<engine::Bloom>();
  bloom->intensity = 0.6f;
  auto* flash = Held<qor::KSPowerupExplosion>("Flash");
  flash->bloom = bloom;
  flash->image = At({0, 0, 0}, "Image")->AddComponent<engine::Sprite>();
  flash->AlphaCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
  flash->speed = 2.0f;
  flash->gameObject()->SetActive(true);
  // Speed 2 runs the curve at double pace: 0.25 s reads it at 0.5, where it peaks at 1. The bloom
  // gets that value on top of its starting 0.6, giving 1.6, while the image takes it as its alpha.
  runner.StepSeconds(0.25);
  EXPECT_NEAR(bloom->intensity, 1.6f, 0.05f);
  EXPECT_NEAR(flash->image->color().a, 1.0f, 0.05f);
  // After 0.55 s the curve time is 1.1, past its last key, so the flash has ended and added 0 at
  // the end.
  runner.StepSeconds(0.3);
  EXPECT_FALSE(flash->_show);
  EXPECT_FLOAT_EQ(bloom->intensity, 0.6f);
}

TEST_F(Actors, ACrowdMembersAnimatorsWaitARandomWhileBeforeTheyStart) {
  engine::Object* member = engine::Object::Create("Member");
  member->SetActive(false);
  auto* own = member->AddComponent<engine::SpriteAnimator>();
  engine::Object* arm = engine::Object::Create("Arm");
  // The arm must hang below the member before activation, because the test expects the component
  // to hold back animators on children as well as its own.
  arm->transform().SetParent(&member->transform(), false);
  auto* armAnim = arm->AddComponent<engine::SpriteAnimator>();
  member->AddComponent<qor::KSDesyncIdles>()->randomTime = 0.5f;
  member->SetActive(true);
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(armAnim->enabled());
  // This is longer than the largest random wait of 0.5 s, so the result does not depend on the
  // draw.
  runner.StepSeconds(0.55);
  EXPECT_TRUE(own->enabled());
  EXPECT_TRUE(armAnim->enabled());
}

TEST_F(Actors, TheShadowSlantMirrorsWithItsOwner) {
  engine::Object* owner = At({0, 0, 0}, "Owner");
  engine::Object* shadow = engine::Object::Create("Shadow");
  shadow->transform().SetParent(&owner->transform(), false);
  shadow->AddComponent<qor::KSShadowDirection>();
  runner.Step();
  const float right = shadow->transform().localEulerAngles().z;
  owner->transform().SetLocalScale({-1, 1, 1});
  runner.Step();
  const float left = shadow->transform().localEulerAngles().z;
  // A slant of -30 degrees reads as 330 here. Mirroring the owner on x turns it into +30, which
  // reads as 30.
  EXPECT_NEAR(right, 330.0f, 0.01f);
  EXPECT_NEAR(left, 30.0f, 0.01f);
}

}  // namespace
