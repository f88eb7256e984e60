// The trailer's throwing toy: the ballistic flight and its preview, and what the ground does to a
// flying projectile (bounce or explosion, then a new projectile on the launcher).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/tools/KSBullet.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qor::KSBullet;
using State = KSBullet::BULLET_STATE;
using V3 = engine::Vector3;

// Checks a thrown projectile from its computed landing point through launch and flight to its
// meeting with the ground. The projectiles come from the shipped template, and their speed and
// angles are set before they run. The tests hand the projectile's collider straight to the ground
// trigger, so the moment of contact does not depend on the physics. A bounce changes the
// projectile's speed and angles and keeps it moving, while an explosion removes it and may have
// the launcher arm another. Angles are in degrees throughout.
struct Projectile : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  void SetUp() override { engine::Time::SetTimeScale(1.0f); }

  // A projectile made from the shipped template at `at`, its fields set before its creation step.
  KSBullet* Bullet(const V3& at, float v, float alpha, float beta = 0.0f) {
    // GoogleTest's fatal assertions need a function returning void, so a missing template is
    // reported with EXPECT and answered with null, which the caller has to expect.
    engine::Object* templ = engine::Resources::LoadTemplate("Trailer/KSBullet");
    EXPECT_NE(templ, nullptr);
    if (!templ) return nullptr;
    engine::Object* o = engine::Object::Instantiate(templ, at, engine::Quaternion(1, 0, 0, 0));
    auto* b = o->GetComponent<KSBullet>();
    b->startVelocity = v;
    b->alpha = alpha;
    b->beta = beta;
    return b;
  }
  static int DotsShown(const KSBullet& b) {
    int n = 0;
    // An empty reference counts as a dot not shown, so this can be asked whatever state the dots
    // are in.
    for (const auto& d : b.points) n += d && d->activeSelf() ? 1 : 0;
    return n;
  }
  qor::KSGroundTrigger* Ground(bool bounce, float bounciness = 1.0f) {
    auto* g = engine::Object::Create("Ground")->AddComponent<qor::KSGroundTrigger>();
    g->Bounce = bounce;
    g->Bounciness = bounciness;
    g->explosionTemplate = engine::Resources::LoadTemplate("Trailer/KSExplosion");
    return g;
  }
  // Dereferences without a check, so it is only for projectiles whose template carries a collider.
  static engine::Collider& ColliderOf(KSBullet* b) { return *b->gameObject()->GetComponent<engine::Collider>(); }
};

struct FlightCase {
  const char* name;
  V3 from;
  float v, alpha, beta;
  // When this is false the landing point is left empty and not compared.
  bool lands;
  V3 landing;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

struct Flights : Projectile, ::testing::WithParamInterface<FlightCase> {};

TEST_P(Flights, TheMarkerLiesWhereTheFlightComesBackToTheGround) {
  const FlightCase& c = GetParam();
  KSBullet* b = Bullet(c.from, c.v, c.alpha, c.beta);
  ASSERT_NE(b, nullptr);
  auto landing = b->GetGroundTarget();
  // Fatal on a mismatch, because the lines below read the landing point and must not do so when
  // there is none.
  ASSERT_EQ(landing.has_value(), c.lands);
  if (!c.lands) return;
  EXPECT_NEAR(landing->x, c.landing.x, 1e-2f);
  EXPECT_NEAR(landing->z, c.landing.z, 1e-2f);
  // The flight passes through it: the time to get there along x gives height 0.
  const float T = (landing->x - c.from.x) / (c.v * std::cos(c.alpha * 0.017453292f));
  // Checks the landing point against the motion itself, so the marker and the flight cannot drift
  // apart even if the table's numbers were changed to suit one of them.
  EXPECT_NEAR(b->ApplyProjectileMotion(T).y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shots, Flights,
                         ::testing::Values(FlightCase{"FromTheGround", {0, 0, 0}, 10, 45, 0, true, {10.1937f, 0, 0}},
                                           // The sideways angle adds depth without shortening the reach along x.
                                           FlightCase{"IntoDepth", {0, 0, 0}, 10, 45, 30, true, {10.1937f, 0, 7.2080f}},
                                           FlightCase{"FromAHeight", {1, 5, 0}, 10, 30, 0, true, {15.2087f, 0, 0}},
                                           FlightCase{"BelowTheGroundNeverBack", {0, -10, 0}, 5, 10, 0, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projectile, ThePreviewShowsMoreDotsTheFasterTheLaunch) {
  KSBullet* b = Bullet({0, 5, 0}, 5, 45);
  ASSERT_NE(b, nullptr);
  // Twenty dots are the most the preview can show, which is why speeds 24 and 40 give the same
  // count.
  ASSERT_EQ(b->points.size(), 20u);
  // At no speed there is no flight to show (and no step to space the dots by).
  for (auto [v, shown] : {std::pair{5.0f, 1}, {10.0f, 6}, {24.0f, 20}, {40.0f, 20}, {0.0f, 0}}) {
    b->startVelocity = v;
    // The same projectile is used for all speeds, so going from 40 to 0 also checks that dots
    // shown earlier are hidden again.
    b->UpdateTrajectory();
    EXPECT_EQ(DotsShown(*b), shown) << "speed " << v;
    for (const auto& d : b->points) EXPECT_TRUE(std::isfinite(d->transform().position().y)) << "speed " << v;
  }
}

TEST_F(Projectile, OnlyAnIdleProjectileLaunches) {
  KSBullet* b = Bullet({0, 1, 0}, 10, 45);
  b->Launch();
  EXPECT_EQ(b->state, State::MOVING);
  EXPECT_EQ(DotsShown(*b), 0);
  // A second launch in flight must change nothing. The log line is counted because the state
  // alone, MOVING both times, could not show a restart.
  b->Launch();
  EXPECT_EQ(runner.log().Count("LANCIO!!!!!"), 1);
  // Six frames are 0.1 s; at 7.07 units a second along x that is about 0.7, comfortably over the
  // bound.
  runner.Step(6);
  EXPECT_GT(b->transform().position().x, 0.5f);
}

TEST_F(Projectile, ABounceSendsItBackUpwardsWithTheScaledSpeed) {
  KSBullet* b = Bullet({0, 1, 0}, 10, 45);
  b->Launch();
  // The limit of 300 frames, five seconds, keeps the loop from running for ever if the projectile
  // never turns downwards.
  for (int i = 0; i < 300 && b->direction().y > -0.5f; ++i) runner.Step();  // well on its way down
  const V3 d = b->direction();
  ASSERT_GT(d.x, 0.0f);
  Ground(true, 0.5f)->OnTriggerEnter(ColliderOf(b));
  EXPECT_EQ(b->state, State::MOVING);
  EXPECT_FLOAT_EQ(b->startVelocity, 5.0f);
  // The new angle comes from the reversed x direction. Falling along about (0.87, -0.5) gives
  // acos(-0.87), roughly 150 degrees: its cosine is negative, so x runs backwards, and its sine is
  // positive, so the projectile climbs. The assertion on d.x above is what guarantees an angle
  // over 90.
  EXPECT_NEAR(b->alpha, std::acos(-d.x) * 57.29578f, 1e-3f);
  EXPECT_GT(b->alpha, 90.0f);
  EXPECT_FLOAT_EQ(b->beta, 0.0f);
  // Taken after the bounce and before the next frames, so the comparisons measure only the new
  // flight.
  const V3 at = b->transform().position();
  runner.Step(3);
  EXPECT_LT(b->transform().position().x, at.x) << "its motion along x reverses";
  EXPECT_GT(b->transform().position().y, at.y) << "and it climbs first";
}

TEST_F(Projectile, ABounceFromStandingStillGoesStraightUp) {
  KSBullet* b = Bullet({0, 1, 0}, 10, 45, 20);
  // A multiplier of 0 keeps a launched projectile in place, which is how it comes to have a zero
  // direction to bounce from.
  b->speedMultiplier = 0.0f;
  b->Launch();
  runner.Step();
  ASSERT_EQ(b->direction(), V3(0.0f));
  Ground(true)->OnTriggerEnter(ColliderOf(b));
  // With x at 0 the same formula gives acos(0) = 90 degrees, straight up. The launch had a
  // sideways angle of 20, so the 0 below shows that it is cleared.
  EXPECT_FLOAT_EQ(b->alpha, 90.0f);
  EXPECT_FLOAT_EQ(b->beta, 0.0f);
  EXPECT_FLOAT_EQ(b->startVelocity, 10.0f) << "bounciness 1 keeps the speed";
}

TEST_F(Projectile, AnExplosionArmsTheLauncherOnlyWhenNoProjectileIsLeft) {
  engine::Object* launcherObj = engine::Object::Create("Launcher");
  // The launcher arms a projectile when it is activated, so it stays inactive until its template
  // and position are set.
  launcherObj->SetActive(false);
  auto* launcher = launcherObj->AddComponent<qor::KSGame>();
  launcher->bulletTemplate = engine::Resources::LoadTemplate("Trailer/KSBullet");
  launcherObj->transform().SetPosition({2, 3, 0});
  launcherObj->SetActive(true);  // arms a projectile from the template
  KSBullet* first = launcher->b.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->_freccia.Get(), launcherObj);
  // These references are taken while the projectile exists: after the explosion the plain pointer
  // must not be followed, but a Ref can still be asked whether its object is gone.
  engine::Ref<engine::Object> firstObj(first->gameObject());
  engine::Ref<engine::Object> marker = first->targetTrajectory;
  ASSERT_TRUE(marker);

  auto* ground = Ground(false);
  first->Launch();
  ground->OnTriggerEnter(ColliderOf(first));
  EXPECT_TRUE(ground->_explosion);
  // The removal and the arming of the next projectile are both expected within this one frame.
  runner.Step();
  EXPECT_FALSE(firstObj) << "the projectile goes with its dots and marker";
  EXPECT_FALSE(marker);
  KSBullet* second = launcher->b.Get();
  ASSERT_NE(second, nullptr) << "a new projectile is armed";
  EXPECT_NE(second->gameObject(), firstObj.Get());
  // The armed projectile is idle meanwhile, so only the explosion's own 2 s run out here.
  runner.StepSeconds(2.1);
  EXPECT_FALSE(ground->_explosion) << "the explosion goes after 2 s";

  // With another projectile in the scene, an explosion arms nothing new.
  KSBullet* other = Bullet({-5, 1, 0}, 5, 45);
  second->Launch();
  ground->OnTriggerEnter(ColliderOf(second));
  runner.Step();
  // One projectile remains, and the next line shows that it is the bystander: the exploded one is
  // gone and the launcher has added none while another was still in the scene.
  EXPECT_EQ(engine::Object::FindObjectsOfType<KSBullet>().size(), 1u);
  EXPECT_EQ(engine::Object::FindObjectOfType<KSBullet>(), other);
}

}  // namespace
