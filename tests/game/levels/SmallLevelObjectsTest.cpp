// The levels' small objects: the tutorial's sunrise, camp fire and horses, the Miami clouds, the
// rocking ship and the supermarket's trap-kill counter.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/time/Time.h"
#include "game/characters/Scroller.h"
#include "game/levels/harbour/HarborProps.h"
#include "game/levels/isle/LVL_ISLE_Ship.h"
#include "game/levels/jungle/LVL_JUNGLE_Bridge.h"
#include "game/levels/miami/LVL_MIAMI_Nuvolette.h"
#include "game/levels/supermarket/LVL_SUPERMARKET.h"
#include "game/levels/trainchase/Horse.h"
#include "game/levels/tutorial/LVL_TUTORIAL_Dawn.h"
#include "game/services/Achievements.h"
#include "tests/game/core/GameFixture.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using engine::Color;

// Returns the new object itself, so that a component can be added to it in the same expression.
engine::Object* Child(engine::Object* parent, const char* name) {
  engine::Object* o = engine::Object::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  return o;
}

// The smallest scene the dawn component can drive: one target for each thing it changes, with
// pointers kept so the test can read them back. The runner is the first member and so is built
// before the constructor's body, which needs a running engine to create objects in.
struct DawnScene {
  engine::testing::Runner runner{qortest::GameConfig()};
  qor::LVL_TUTORIAL_Dawn* dawn = nullptr;
  engine::MeshRenderer* sky = nullptr;
  engine::VintageFilter* vintage = nullptr;
  engine::Noise* grain = nullptr;
  engine::ColorBlend* orange = nullptr;
  qor::Scroller* scroller = nullptr;
  engine::Sprite* hills = nullptr;
  engine::Sprite* moon = nullptr;  // "NOFADE": keeps its colour
  DawnScene() {
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    engine::Object* root = engine::Object::Create("Dawn");
    sky = Child(root, "Sky")->AddComponent<engine::MeshRenderer>();
    // The material is made without a shader: the test only reads a float back from it by name.
    sky->SetSharedMaterial(std::make_shared<engine::Material>(nullptr, "Sky"));
    engine::Object* cam = Child(root, "Camera");
    vintage = cam->AddComponent<engine::VintageFilter>();
    grain = cam->AddComponent<engine::Noise>();
    orange = cam->AddComponent<engine::ColorBlend>();
    scroller = Child(root, "Scroller")->AddComponent<qor::Scroller>();
    engine::Object* bg = Child(root, "Background");
    hills = Child(bg, "Hills")->AddComponent<engine::Sprite>();
    moon = Child(bg, "Moon_NOFADE")->AddComponent<engine::Sprite>();
    // This blue of 1.0 lies outside the fade's blue range of 0.4 to 0.6, so if the fade touched
    // the moon at all, the comparison would show it.
    moon->SetColor({0.9f, 0.9f, 1.0f, 1.0f});
    dawn = root->AddComponent<qor::LVL_TUTORIAL_Dawn>();
    dawn->sky = sky;
    dawn->vintageSutro = vintage;
    dawn->grain = grain;
    dawn->orangeBlend = orange;
    // The line rises 0.5 over 2, a slope of 0.25, which is where the test's expected `r.d * 0.25f`
    // comes from: a dawn value of 1.2 gives 0.3. Changing the curve means changing that factor
    // too.
    dawn->orangeBlendCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 0.5f);
    dawn->scroller = scroller;
    dawn->fadeBG = {engine::Ref<engine::Object>(bg)};
    dawn->_fadeStartColor = {0.2f, 0.2f, 0.4f, 1.0f};
    dawn->_fadeEndColor = {1.0f, 0.8f, 0.6f, 1.0f};
    // All the references are in place before this first frame runs.
    runner.Step(1);
  }
};

// Compares channel by channel, alpha included, with room for float rounding.
bool Near(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
         std::abs(a.a - b.a) < 1e-4f;
}

// One value drives the sunrise: a table of dawn values and what each gives.
TEST(TutorialDawn, TheDawnValueDrivesSkyFiltersScrollerAndColours) {
  DawnScene s;
  const Color start = s.dawn->_fadeStartColor, end = s.dawn->_fadeEndColor;
  struct Row {
    float d;
    float skyDawn, vintage, grain, scrollerX;
    Color background;
  };
  // The scroller column is -200 times the dawn value, and the vintage column falls in a line from
  // 0.842 to 0 at 1. The colour change runs from 1.2 for a third, so 1.5333 is a hair before its
  // end: about 0.9999 of the way, red 0.99992 against 1.0, which is still within the tolerance of
  // `Near`. The 1.3 row takes its colour from `FadeColor`, so it checks that the sprite receives
  // that colour; the formula itself is checked after the loop.
  const Row rows[] = {
      {0.0f, 0.0f, 0.842f, 0.0f, 0.0f, start},
      {0.5f, 0.5f, 0.421f, 0.25f, -100.0f, start},
      {1.0f, 1.0f, 0.0f, 0.4f, -200.0f, start},
      // Past 1 the sky and the vintage look keep their last values; the colours wait until 1.2.
      {1.2f, 1.0f, 0.0f, 0.4f, -240.0f, start},
      {1.3f, 1.0f, 0.0f, 0.4f, -260.0f, s.dawn->FadeColor(1.3f)},
      {1.5333f, 1.0f, 0.0f, 0.4f, -306.66f, end},
      {2.0f, 1.0f, 0.0f, 0.4f, -400.0f, end},
  };
  // The rows run in rising order on one scene, so each starts from what the row before left
  // behind.
  for (const Row& r : rows) {
    // The value is set before the step, because it is the frame that carries it to the targets.
    s.dawn->dawnValue = r.d;
    s.runner.Step(1);
    EXPECT_NEAR(s.sky->material()->GetFloat("_Dawn"), r.skyDawn, 1e-4f) << r.d;
    EXPECT_NEAR(s.vintage->amount, r.vintage, 1e-4f) << r.d;
    EXPECT_NEAR(s.grain->intensity, r.grain, 1e-4f) << r.d;
    EXPECT_NEAR(s.scroller->x, r.scrollerX, 0.01f) << r.d;
    EXPECT_NEAR(s.orange->amount, r.d * 0.25f, 1e-4f) << r.d;
    EXPECT_TRUE(Near(s.hills->color(), r.background)) << r.d;
    EXPECT_TRUE(Near(s.moon->color(), {0.9f, 0.9f, 1.0f, 1.0f})) << r.d << ": a NOFADE sprite keeps its colour";
  }
  // Half way through the colour change (1.2 + 1/6) the colour is half way.
  const Color mid = s.dawn->FadeColor(1.2f + 1.0f / 6.0f);
  // With the scene's colours the middle is red 0.6 and blue 0.5.
  EXPECT_NEAR(mid.r, (start.r + end.r) / 2, 1e-4f);
  EXPECT_NEAR(mid.b, (start.b + end.b) / 2, 1e-4f);
}

TEST(TutorialFire, TheGlowFlickersUnderItsCurve) {
  engine::testing::Runner runner{qortest::GameConfig()};
  engine::Object* fire = engine::Object::Create("Fire");
  auto* light = Child(fire, "Light")->AddComponent<engine::Sprite>();
  auto* shadow = Child(fire, "Shadow")->AddComponent<engine::Sprite>();
  auto* glow = fire->AddComponent<qor::LVL_TUTORIAL_Fire>();
  glow->lightColor = light;
  glow->shadowColor = shadow;
  // A flat curve at 1 takes the curve's own shape out of the result, leaving just the flicker to
  // be measured. It spans 100 seconds, far longer than the twenty frames played.
  glow->lightCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 100.0f, 1.0f);
  for (int i = 0; i < 20; ++i) {
    runner.Step(1);
    // The flicker's value is not fixed, so only its range is checked: 0.8 to 1 for the light, 0.2
    // to 0.4 for the shadow, with a little slack for rounding.
    EXPECT_GE(light->color().a, 0.8f - 1e-5f);
    EXPECT_LE(light->color().a, 1.0f + 1e-5f);
    EXPECT_GE(shadow->color().a, 0.2f - 1e-5f);
    EXPECT_LE(shadow->color().a, 0.4f + 1e-5f);
    EXPECT_FLOAT_EQ(light->color().r, 1.0f);
  }
}

// A cloud without a new sprite each pass wraps from the left edge to the right at the same speed
// and height.
TEST(MiamiClouds, ACloudWrapsKeepingItsSpeedAndHeight) {
  engine::testing::Runner runner{qortest::GameConfig()};
  engine::Object* sky = engine::Object::Create("Sky");
  engine::Object* cloud = Child(sky, "Cloud");
  // The cloud starts just inside -18, the mirror of the 18 it must come back to, so that even a
  // slow one crosses within a few frames.
  cloud->transform().SetLocalPosition({-17.999f, 2.5f, 0.0f});
  auto* c = cloud->AddComponent<qor::LVL_MIAMI_Nuvolette>();
  runner.Step(1);  // Start: a speed
  const float speed = c->randomSpeed;
  EXPECT_GE(speed, 0.05f);
  EXPECT_LE(speed, 0.35f);
  // Stops on the very frame the cloud jumps to the right, before it can drift on from there, which
  // is why x can be compared with exactly 18. A cloud that does not wrap ends the loop after 30
  // frames and fails that check.
  for (int i = 0; i < 30 && cloud->transform().localPosition().x < 0; ++i) runner.Step(1);
  EXPECT_FLOAT_EQ(cloud->transform().localPosition().x, 18.0f);
  EXPECT_FLOAT_EQ(cloud->transform().localPosition().y, 2.5f);
  EXPECT_FLOAT_EQ(c->randomSpeed, speed);
}

TEST(IsleShip, TheShipRocksAboutWhereItWasPlaced) {
  engine::testing::Runner runner{qortest::GameConfig()};
  engine::Object* ship = engine::Object::Create("Ship");
  ship->transform().SetPosition({10.0f, 1.0f, 5.0f});
  ship->AddComponent<qor::LVL_ISLE_Ship>();
  for (int i = 0; i < 120; ++i) {
    runner.Step(1);
    // Read after the step, so it is the time of the frame just played. Both axes share one offset:
    // at t = 0 it would be 0.1 * sin(2), about 0.091, putting x at 9.909 and z at 4.909.
    const float t = engine::Time::time();
    const engine::Vector3 p = ship->transform().position();
    EXPECT_NEAR(p.x, 10.0f - 0.1f * std::sin(t + 2.0f), 1e-4f);
    EXPECT_NEAR(p.z, 5.0f - 0.1f * std::sin(t + 2.0f), 1e-4f);
  }
}

TEST(SupermarketTraps, TheTenthTrapKillUnlocksTheAchievement) {
  engine::testing::Runner runner{qortest::GameConfig()};
  struct Recorder : qor::AchievementsService {
    int unlocks = 0;
    // The comparison adds 1 for this one achievement and 0 for another, so other unlocks do not
    // disturb the count.
    void UnlockAchievement(qor::ACHIEVEMENTS a) override { unlocks += a == qor::ACHIEVEMENTS::ARE_YOU_HURT; }
  };
  auto recorder = std::make_unique<Recorder>();
  // The plain pointer is taken before the move, which leaves `recorder` empty; the service then
  // owns the object and the test reads the count through `seen`.
  Recorder* seen = recorder.get();
  qor::Achievements::instance().SetService(std::move(recorder));
  auto* level = engine::Object::Create("LVL_SUPERMARKET")->AddComponent<qor::LVL_SUPERMARKET>();
  // No frame has been stepped yet: the level must be reachable through `instance` as soon as the
  // component is added.
  EXPECT_EQ(qor::LVL_SUPERMARKET::instance.Get(), level);
  for (int i = 0; i < 9; ++i) level->ProcessAchievement();
  EXPECT_EQ(seen->unlocks, 0) << "nine trap kills are not enough";
  level->ProcessAchievement();
  EXPECT_EQ(seen->unlocks, 1);
  level->ProcessAchievement();
  EXPECT_EQ(seen->unlocks, 2);  // every further one unlocks it again
}

}  // namespace

namespace {

// The tutorial's saddled horses (from the shipped camp): each of run, walk and stand plays its clip on
// the horse and leaves it RUNNING, and a mounted rider plays his own.
TEST(TutorialHorses, RunWalkAndStandPlayTheirClips) {
  qortest::Services services;
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow("LVL_TUTORIAL_draft"));
  services.runner.Step(2);
  engine::Object* root = engine::Object::Find("HorseGorm");
  ASSERT_NE(root, nullptr);
  auto* horse = root->GetComponent<qor::Horse>();
  ASSERT_NE(horse, nullptr);
  auto* body = root->transform().Find("Horse")->gameObject()->GetComponent<engine::SpriteAnimator>();
  auto* rider = root->transform().Find("MainSprite")->gameObject()->GetComponent<engine::SpriteAnimator>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(rider, nullptr);
  rider->gameObject()->SetActive(true);  // mounted
  struct Row {
    // A pointer to member function, so that one loop body can try all three calls on the same
    // horse.
    void (qor::Horse::*op)();
    const char* clip;
    const char* riderClip;
  };
  for (const Row& r :
       {Row{&qor::Horse::Walk, "walk", "wgorm_horsewalk"}, Row{&qor::Horse::Run, "run", "wgorm_horserun"},
        Row{&qor::Horse::Idle, "idleStanding_coda1", "wgorm_horseidle"}}) {
    // Put into another state before each call, so that the RUNNING found afterwards must come from
    // this call and not from the row before.
    horse->state = qor::Horse::STATE::HIT;
    (horse->*r.op)();
    services.runner.Step(1);
    EXPECT_EQ(horse->state, qor::Horse::STATE::RUNNING) << r.clip;
    ASSERT_NE(body->CurrentClip(), nullptr);
    EXPECT_EQ(body->CurrentClip()->name, r.clip);
    ASSERT_NE(rider->CurrentClip(), nullptr);
    EXPECT_EQ(rider->CurrentClip()->name, r.riderClip);
  }
}

}  // namespace

namespace {

// The jungle's rope bridge settles: from an amplitude of 1 towards 0 it halves in about 0.7 s, and
// the ropes turn twice the deck's offset in degrees, opposite ways.
TEST(SmallLevelObjects, TheRopeBridgeSettlesAndItsRopesTurnOppositeWays) {
  engine::testing::Runner runner{qortest::GameConfig()};
  engine::Object* root = engine::Object::Create("Bridge");
  auto* bridge = root->AddComponent<qor::LVL_JUNGLE_Bridge>();
  bridge->bridgeRoot = Child(root, "Deck");
  bridge->ropeDX = Child(root, "RopeDX");
  bridge->ropeSX = Child(root, "RopeSX");
  bridge->waveAmp = 1.0f;
  bridge->waveTarget = 0.0f;
  // The step is given in clock seconds, so dividing by the time scale makes it 0.7 seconds of game
  // time; at a scale of 1.4 that would be 0.5 seconds on the clock.
  runner.StepSeconds(0.7 / engine::Time::timeScale());
  EXPECT_NEAR(bridge->waveAmp, 0.5f, 0.05f);
  const float deck = bridge->bridgeRoot->transform().localPosition().x;
  // `glm::eulerAngles` gives radians, hence the conversion; y is the turn about the vertical axis.
  const float dx = glm::degrees(glm::eulerAngles(bridge->ropeDX->transform().localRotation())).y;
  const float sx = glm::degrees(glm::eulerAngles(bridge->ropeSX->transform().localRotation())).y;
  EXPECT_NEAR(dx, -sx, 1e-3f);
  // Sizes alone are compared, leaving open which rope turns which way: a deck offset of 0.25 asks
  // for about 0.5 degrees on each rope.
  EXPECT_NEAR(std::abs(dx), std::abs(2.0f * deck), 0.1f);
}

// The harbour ship bobs about where it was placed, never drifting off.
TEST(SmallLevelObjects, TheHarbourShipBobsAboutItsPlace) {
  engine::testing::Runner runner{qortest::GameConfig()};
  engine::Object* ship = engine::Object::Create("Ship");
  ship->transform().SetPosition({10.0f, 2.0f, 5.0f});
  auto* bob = ship->AddComponent<qor::Shippolo>();
  bob->intensity = 2.0f;
  // Keeps the greatest distance seen over the whole run, so a ship that strays and comes back is
  // caught as well.
  float far = 0.0f;
  for (int i = 0; i < 300; ++i) {
    runner.Step(1);
    far = std::max(far, glm::distance(ship->transform().position(), engine::Vector3(10.0f, 2.0f, 5.0f)));
  }
  // The lower bound shows that the ship moves at all; without it a still ship would pass. The
  // upper one is the distance reached when all three axes are 0.4 off at once, about 0.693.
  EXPECT_GT(far, 0.3f);
  EXPECT_LE(far, 0.4f * std::sqrt(3.0f) + 1e-3f);
}

}  // namespace
