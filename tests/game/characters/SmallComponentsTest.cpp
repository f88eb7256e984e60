// The small fighter components: the camera clamp, footsteps, the mid point, the AI plug, the
// rigid body, the events listener, blinking removal, item drops and self-destruction.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Random.h"
#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/characters/FighterComponents.h"
#include "game/characters/FootStepFX.h"
#include "game/core/CameraManager.h"
#include "game/items/PickableItem.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using V3 = engine::Vector3;

namespace {

using SmallComponentsTest = FighterTest;

/// A drawer whose frame events, foot points and mid point the test sets.
struct ScriptedDrawer : qor::CharacterDrawer_DEFAULT {
  // Pending frame events, filled by a test and emptied by HasEvent below.
  std::set<std::string> events;
  std::map<std::string, V3> points;  // world positions of the current frame's points
  V3 mid{0.0f};
  std::vector<bool>* toggles = nullptr;  // outlives the drawer, which goes with its object
  // Asking consumes the event: erase gives 1 the first time a name is found and 0 after that, so a
  // test can tell that an event was taken by looking whether the set is empty.
  bool HasEvent(const std::string& name) override { return events.erase(name) > 0; }
  // The answer holds a value even for a point the test did not set; what marks the gap is the
  // pixel (0, 0) together with a zeroed world position. A point found in the map gets a non-zero
  // pixel, and its world position comes straight from the map, with no conversion from pixels.
  std::optional<qor::SpriteAnimationFramePoint> GetPointOfCurrentFrame(const std::string& libID, V3& world) override {
    world = V3(0.0f);
    qor::SpriteAnimationFramePoint p;
    if (auto it = points.find(libID); it != points.end()) {
      world = it->second;
      p.point = {128.0f, 200.0f};
    }
    return p;  // a frame without the point answers (0, 0)
  }
  V3 GetMidPoint() override { return mid; }
  // Records the request instead of passing it to the base drawer, so the list holds each
  // visibility switch in order. Nothing is recorded while `toggles` is null.
  void Toggle(bool toggle) override {
    if (toggles) toggles->push_back(toggle);
  }
};

TEST_F(SmallComponentsTest, ClampMarginsAreBroughtIntoRangeAtStart) {
  // The cases show x held to 0..0.5 and y to -0.5..0.5: a y of -0.7 becomes -0.5 and an x of -0.1
  // becomes 0, while a y of 0.1 stays as it is.
  struct Case {
    float x, y, wantX, wantY;
  } cases[] = {{0.02f, -0.7f, 0.02f, -0.5f}, {0.7f, 0.6f, 0.5f, 0.5f}, {-0.1f, 0.1f, 0.0f, 0.1f}};
  for (const Case& k : cases) {
    auto* clamp = engine::Object::Create("Hero")->AddComponent<qor::ClampInCameraArea>();
    // The margins are written after the component is added but before the first step, because they
    // are brought into range when the component starts.
    clamp->PercMarginX = k.x;
    clamp->PercMarginY = k.y;
    runner.Step(1);
    EXPECT_FLOAT_EQ(clamp->PercMarginX, k.wantX);
    EXPECT_FLOAT_EQ(clamp->PercMarginY, k.wantY);
  }
}

// The whole body stays in: a hero's x is kept the margin plus half his width from either side.
TEST_F(SmallComponentsTest, AHeroOutsideTheMarginsHasOnlyItsXBroughtBackIntoTheView) {
  engine::Camera* cam = MakeCamera()->gameCamera.Get();
  // The world width of the view, taken between its left and right edge at depth 100. It turns the
  // body's half width, a world length, into a fraction of the viewport.
  const float width = cam->ViewportToWorldPoint({1, 0.5f, 100}).x - cam->ViewportToWorldPoint({0, 0.5f, 100}).x;
  const float in = 0.02f + qor::ClampInCameraArea::kBodyHalfWidth / width;  // the default margin, then the body
  // `inside` is the answer before the step and `wantViewportX` the place after it. The two are
  // independent: a hero above the top limit is outside yet keeps his x, while the one at 0.97 is
  // inside the margin (0.97 < 0.98) and is still moved, since his body would be cut.
  struct Case {
    const char* name;
    V3 viewport;
    bool inside;
    float wantViewportX;
  } cases[] = {
      {"inside", {0.5f, 0.5f, 100.0f}, true, 0.5f},
      {"in the left margin", {0.01f, 0.5f, 100.0f}, false, in},
      {"above the top limit", {0.5f, 0.8f, 100.0f}, false, 0.5f},
      {"left of the view", {-0.25f, 0.5f, 100.0f}, false, in},
      {"right of the view", {1.25f, 0.3f, 100.0f}, false, 1.0f - in},
      {"inside the margins, body cut by the edge", {0.97f, 0.5f, 100.0f}, true, 1.0f - in},
  };
  for (const Case& k : cases) {
    engine::Object* hero = engine::Object::Create("Hero");
    const V3 start = cam->ViewportToWorldPoint(k.viewport);
    hero->transform().SetPosition(start);
    auto* clamp = hero->AddComponent<qor::ClampInCameraArea>();
    // Asked before the step, because the step moves the hero and the answer would then be about
    // his corrected place.
    EXPECT_EQ(clamp->IsInsideCameraView(), k.inside) << k.name;
    runner.Step(1);
    const V3 now = hero->transform().position();
    EXPECT_NEAR(cam->WorldToViewportPoint(now).x, k.wantViewportX, 1e-4f) << k.name;
    EXPECT_FLOAT_EQ(now.y, start.y) << k.name;
    EXPECT_FLOAT_EQ(now.z, start.z) << k.name;
    engine::Object::DestroyImmediate(hero);
  }
}

// A bare hero with a scripted drawer. The footstep player is not added here: a fighter of the GOOD
// faction has one after his first step, and SetUp only looks it up.
struct Steps : SmallComponentsTest {
  Fighter hero;
  ScriptedDrawer* drawer = nullptr;
  qor::FootStepPlayer* steps = nullptr;
  void SetUp() override {
    hero = MakeBareFighter("Hero", Character::Faction::GOOD, {2, 0, 0});
    drawer = Child(hero.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
    // The hub has to know the hero before the step, since the footstep player picks its folder
    // when it starts: the hub's gorm gets "GORM", another hero "VALIX".
    hub()->gorm = hero.c;
    runner.Step(1);
    steps = hero.c->gameObject()->GetComponent<qor::FootStepPlayer>();
    ASSERT_NE(steps, nullptr);
  }
  // A running total for the path since the test began, so a later check compares against the sum
  // of all steps so far, not against the last frame.
  int Started(const std::string& path) {
    return engine::AudioSystem::Current()->nullDevice()->Count(engine::audio::AudioRecord::Kind::Started, path);
  }
  // Finds the puffs alive in the whole scene, including those left by earlier steps. An unchanged
  // count therefore means that no new one was made.
  std::vector<qor::FootStepFX*> Puffs() {
    return engine::Object::FindObjectsOfType<qor::FootStepFX>();
  }
};

TEST_F(Steps, BothStepEventsInOneFramePlayOneSoundAndOnePuffAtTheRightFoot) {
  hero.c->interactions()->groundTag = "Ground_WOOD";
  // Both feet have a point, at x 3 and x 1, so the position of the single puff tells which foot
  // won when the two events fall in one frame.
  drawer->points = {{"FootStepR", {3, 0, 1}}, {"FootStepL", {1, 0, 1}}};
  drawer->events = {"STEP0", "STEP1"};
  runner.Step(1);
  EXPECT_TRUE(drawer->events.empty()) << "both events are consumed";
  EXPECT_EQ(Started("event:/GORM/FOOTSTEPS/Footseps_Wood_Walk"), 1);
  auto puffs = Puffs();
  ASSERT_EQ(puffs.size(), 1u);
  // The puff takes the right foot's x and y and lies 0.4 lower in z: 1 - 0.4 = 0.6.
  EXPECT_EQ(puffs[0]->transform().position(), V3(3, 0, 0.6f));
  const V3 scale = puffs[0]->transform().localScale();
  EXPECT_LT(scale.x, 0.0f) << "mirrored for a fighter facing right";
  EXPECT_FLOAT_EQ(-scale.x, scale.y);
  // The size is checked by its bounds, 0.04 to 0.1, with a little room for float rounding at both
  // ends.
  EXPECT_GE(scale.y, 0.04f - 1e-6f);
  EXPECT_LE(scale.y, 0.1f + 1e-6f);
}

TEST_F(Steps, TheLeftStepPuffsAtTheLeftFootAndAFrameWithoutAFootPointOnlySounds) {
  hero.c->SetDirection({-1, 0, 0});
  drawer->points = {{"FootStepL", {1, 0, 1}}};
  drawer->events = {"STEP1"};
  runner.Step(1);
  auto puffs = Puffs();
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0]->transform().position(), V3(1, 0, 0.6f));
  EXPECT_GT(puffs[0]->transform().localScale().x, 0.0f) << "facing left: not mirrored";

  drawer->events = {"STEP0"};  // the right foot has no point in this frame
  runner.Step(1);
  // The one puff is still that of the left step. The second step added a sound but no puff, which
  // is why the sound count below is 2.
  EXPECT_EQ(Puffs().size(), 1u);
  EXPECT_EQ(Started("event:/GORM/FOOTSTEPS/Footseps_Gravel_Walk"), 2) << "no ground tag walks on gravel";
  runner.Step(1);
  EXPECT_EQ(Started("event:/GORM/FOOTSTEPS/Footseps_Gravel_Walk"), 2) << "no event, no step";
}

TEST_F(Steps, TheSoundIsChosenByTheGroundUnlessAFixedOneIsSet) {
  // Each known tag has its own sound. The untagged, empty and unknown tags all end at gravel, so a
  // step is heard on any of these grounds.
  struct Case {
    const char* tag;
    const char* event;
  } cases[] = {{"Ground_CARPET", "Footseps_Carpet_Walk"}, {"Ground_GRAVEL", "Footseps_Gravel_Walk"},
               {"Ground_FLAT", "Footseps_Flat_Walk"},     {"Ground_ASPHALT", "Footseps_Asphalt_Walk"},
               {"Untagged", "Footseps_Gravel_Walk"},      {"", "Footseps_Gravel_Walk"},
               {"Ground_MARBLE", "Footseps_Gravel_Walk"}};
  for (const Case& k : cases) EXPECT_EQ(steps->SoundPath(k.tag), std::string("event:/GORM/FOOTSTEPS/") + k.event) << k.tag;
  EXPECT_EQ(runner.log().Count("Ground_MARBLE", engine::LogLevel::Warning), 1);
  (void)steps->SoundPath("Ground_MARBLE");
  EXPECT_EQ(runner.log().Count("Ground_MARBLE", engine::LogLevel::Warning), 1) << "told once";
  // A fixed event is returned whole: neither the folder nor the ground tag takes part any more.
  steps->audioEvent = "event:/GUI/Select";
  EXPECT_EQ(steps->SoundPath("Ground_WOOD"), "event:/GUI/Select");
}

TEST_F(Steps, TheFolderIsTheFirstHerosOrElseTheSecondsUnlessSet) {
  EXPECT_EQ(steps->folder, "GORM");
  Fighter other = MakeBareFighter("Other", Character::Faction::GOOD, {0, 0, 0});
  // This player sits on an object of its own, so its character is assigned by hand. Its folder is
  // filled in before the step that starts it, and the start must leave a folder that is already
  // set.
  auto* named = engine::Object::Create("Steps")->AddComponent<qor::FootStepPlayer>();
  named->character = hero.c;
  named->folder = "CUSTOM";
  runner.Step(1);
  EXPECT_EQ(other.c->gameObject()->GetComponent<qor::FootStepPlayer>()->folder, "VALIX");
  EXPECT_EQ(named->folder, "CUSTOM");
}

TEST_F(Steps, AStepRumblesNearbyHumansForUpToHalfASecond) {
  // The duration falls in a straight line from 0.5 s at no distance to 0 at 10 units: at 4 units
  // it is 0.5 * (1 - 4 / 10) = 0.3. Beyond 10 it stays at 0 instead of going negative.
  struct Case {
    float distance, seconds;
  } cases[] = {{0.0f, 0.5f}, {4.0f, 0.3f}, {10.0f, 0.0f}, {25.0f, 0.0f}};
  for (const Case& k : cases) EXPECT_NEAR(qor::FootStepPlayer::StepRumbleDuration(k.distance), k.seconds, 1e-6f);
  // A computer-driven hero is skipped, so is a missing one.
  steps->VibratePlayerCharacter(hero.c);
  // Nothing is measured after this call; the check is that it returns with no character to rumble
  // for.
  steps->VibratePlayerCharacter(nullptr);
}

TEST_F(SmallComponentsTest, AVibratingStepRumblesOnlyAHumanHerosPad) {
  engine::Joystick* pad = RumblingPad(runner);
  ASSERT_NE(pad, nullptr);
  for (Driver driver : {Driver::CPU, Driver::Human}) {
    // Clears what an earlier round left on the pad, so the value read below belongs to this driver
    // alone.
    pad->StopVibration();
    Fighter gorm = MakeFighter("Gorm", Character::Faction::GOOD, {4, 0, 0}, driver);
    hub()->gorm = gorm.c;
    Fighter walker = MakeBareFighter("Walker", Character::Faction::EVIL, {0, 0, 0});
    auto* drawer = Child(walker.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
    // The walker is EVIL and gets no footstep player by himself, so one is added and wired by
    // hand. It is his step that shakes the pad of the hero 4 units away.
    auto* steps = walker.c->gameObject()->AddComponent<qor::FootStepPlayer>();
    steps->character = walker.c;
    steps->gamepadVibrationOnStep = true;
    runner.Step(1);
    drawer->events = {"STEP0"};
    // From 4 units the rumble lasts 0.3 s, so it is still running when the pad is read right after
    // this one frame.
    runner.Step(1);
    // The strength 6 goes out unscaled; the pad itself caps a motor at full strength.
    EXPECT_EQ(pad->GetVibration(0), driver == Driver::Human ? 1.0f : 0.0f);
    engine::Object::DestroyImmediate(gorm.c->gameObject());
    engine::Object::DestroyImmediate(walker.c->gameObject());
  }
}

TEST_F(SmallComponentsTest, TheMidPointEasesTowardsTheDrawersMiddle) {
  Fighter f = MakeBareFighter("Hero", Character::Faction::EVIL, {0, 0, 0});
  auto* drawer = Child(f.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
  drawer->mid = {10, 0, 0};
  engine::Object* mid = engine::Object::Create("MidPoint");
  mid->AddComponent<qor::MidPointUpdater>()->target = f.c;
  runner.Step(1);
  const float x1 = mid->transform().position().x;
  // Each frame covers the share t = 10 * delta of the distance left, capped at 1 so that a long
  // frame cannot overshoot. With a delta of 1/60 s, t is 1/6: the point goes from 0 to 1.667 and
  // then to 1.667 + 8.333 / 6 = 3.056.
  const float t = std::clamp(10.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
  EXPECT_NEAR(x1, 10.0f * t, 1e-4f);
  runner.Step(1);
  EXPECT_NEAR(mid->transform().position().x, x1 + (10.0f - x1) * t, 1e-4f);
  runner.Step(120);
  EXPECT_NEAR(mid->transform().position().x, 10.0f, 1e-3f);
}

TEST_F(SmallComponentsTest, TheAiPlugLeavesHumansAloneAndGivesOthersTheChartAndTheFlags) {
  for (Driver driver : {Driver::Human, Driver::CPU}) {
    Fighter f = MakeFighter("Scripted", Character::Faction::GOOD, {0, 0, 0}, driver);
    // Both hub flags are raised before the plug exists, in each round, so a flag found lowered
    // afterwards is the plug's doing.
    hub()->SetCanPlayerJoinOrLeave(true);
    hub()->SetCanSwitchCharacters(true);
    auto* plug = f.c->gameObject()->AddComponent<qor::AIFCPlugger>();
    plug->character = f.c;
    plug->aiTemplateName = "FollowPath";
    plug->canJoinOrSwitch = false;
    runner.Step(2);
    const bool human = driver == Driver::Human;
    // With a human at the controls the plug changes nothing and both flags stay true. For a
    // computer-driven fighter its single `canJoinOrSwitch` is written to both.
    EXPECT_EQ(hub()->canPlayerJoinOrLeave(), human);
    EXPECT_EQ(hub()->canSwitchCharacters(), human);
    if (!human) {
      auto* cpu = dynamic_cast<qor::CharacterCommander_CPU*>(f.commander());
      ASSERT_NE(cpu, nullptr);
      EXPECT_EQ(cpu->currentAIFlowchartName(), "FollowPath");
    }
    engine::Object::DestroyImmediate(f.c->gameObject());
  }
}

TEST_F(SmallComponentsTest, AnAddedBodyFreezesOnlyTheTiltWhenAsked) {
  for (bool freeze : {false, true}) {
    auto* add = engine::Object::Create("Prop")->AddComponent<qor::AddRigidBody>();
    add->freeze3Drotation = freeze;
    runner.Step(1);
    auto* rb = add->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    using C = engine::RigidbodyConstraints;
    // The comparison is exact, so it also shows that turning about Z and all movement stay free
    // when the tilt is frozen.
    EXPECT_EQ(rb->constraints, freeze ? (C::FreezeRotationX | C::FreezeRotationY) : 0);
  }
}

TEST_F(SmallComponentsTest, TheEventsListenerBindsATenthOfASecondAfterStart) {
  Fighter f = MakeBareFighter("Enemy", Character::Faction::EVIL, {0, 0, 0});
  auto* listener = f.c->gameObject()->AddComponent<qor::EnemySpecialEventsListener>();
  runner.Step(1);
  EXPECT_EQ(listener->character(), nullptr);
  // One frame was too early; these 0.15 s carry the listener past its delay of 0.1 s.
  runner.StepSeconds(0.15);
  EXPECT_EQ(listener->character(), f.c);
}

TEST_F(SmallComponentsTest, AFlashDestroyerBlinksForSevenTenthsAfterItsWaitAndThenRemovesTheObject) {
  // A fixed seed keeps the random wait the same from run to run.
  engine::Random::InitState(7);
  // The second round has neither a renderer nor a drawer to blink, and the object must still go
  // within the same time.
  for (bool withLooks : {true, false}) {
    engine::Object* o = engine::Object::Create("Debris");
    engine::MeshRenderer* r = withLooks ? o->AddComponent<engine::MeshRenderer>() : nullptr;
    std::vector<bool> toggles;
    if (withLooks) o->AddComponent<ScriptedDrawer>()->toggles = &toggles;
    o->AddComponent<qor::FlashDestroyer>()->maxTime = 2.0f;
    engine::Ref<engine::Object> alive(o);
    const float start = engine::Time::time();
    int rendererOffFrames = 0;
    // The 4 s limit turns an object that is not removed into a failed check instead of an endless
    // loop. The renderer goes with the object, so `alive` is tested before `r` is read.
    while (alive && engine::Time::time() - start < 4.0f) {
      runner.Step(1);
      if (r && alive && !r->enabled()) ++rendererOffFrames;
    }
    const float gone = engine::Time::time() - start;
    EXPECT_FALSE(alive);
    // The bounds are the 0.7 s of blinking plus a wait of 1.5 to 2.5 s, that is `maxTime` give or
    // take half a second. The 0.05 allows for whole frames.
    EXPECT_GE(gone, 2.2f - 0.05f) << withLooks;
    EXPECT_LE(gone, 3.2f + 0.05f) << withLooks;
    if (withLooks) {
      EXPECT_GT(rendererOffFrames, 0);
      // The blink starts and ends with a switch to hidden, so the object does not show again just
      // before it is removed.
      const std::vector<bool> blink = {false, true, false, true, false, true, false, true,
                                       false, true, false, true, false};
      EXPECT_EQ(toggles, blink);
    }
  }
}

TEST_F(SmallComponentsTest, AFlashRendererFlipsItsRendererEveryWait) {
  engine::Object* o = engine::Object::Create("Sign");
  auto* r = o->AddComponent<engine::MeshRenderer>();
  // With a wait of 0.5 s the flips fall at 0.5 s and 1.0 s, and the checks at 0.4, 0.6 and 1.1 s
  // lie on either side of them.
  o->AddComponent<qor::FlashRenderer>()->wait = 0.5f;
  runner.StepSeconds(0.4);
  EXPECT_TRUE(r->enabled());
  runner.StepSeconds(0.2);
  EXPECT_FALSE(r->enabled());
  runner.StepSeconds(0.5);
  EXPECT_TRUE(r->enabled());
}

TEST_F(SmallComponentsTest, ASpawnerDropsEveryTemplateAlwaysAtOneHundredAndNeverAtZero) {
  engine::Object* tpl = engine::Object::Create("Pan");
  tpl->AddComponent<qor::PickableItem>();
  tpl->SetActive(false);
  auto* spawner = engine::Object::Create("Enemy")->AddComponent<qor::PickableItemsSpawner>();
  EXPECT_TRUE(spawner->Spawn({0, 6, 0}, {1, 0, 0}).empty()) << "no templates";
  // The same template twice: the spawner goes by entries, not by distinct templates, so one full
  // drop makes two items.
  spawner->templates = {tpl, tpl};
  spawner->probability = 0;
  // Dropping depends on chance, so a single empty answer would prove little; fifty in a row at 0
  // do.
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(spawner->Spawn({0, 6, 0}, {1, 0, 0}).empty());
  spawner->probability = 100;
  for (int i = 0; i < 20; ++i) {
    const auto made = spawner->Spawn({4, 6, 0}, {1, 0, 0});
    ASSERT_EQ(made.size(), 2u);
    for (engine::Object* item : made) {
      EXPECT_EQ(item->transform().position(), V3(4, 6, 0));
      EXPECT_EQ(item->GetComponent<qor::PickableItem>()->state(), qor::PickableItem::STATE::DROPPING);
      engine::Object::DestroyImmediate(item);
    }
  }
}

TEST_F(SmallComponentsTest, SelfDestructionRemovesTheObjectAfterItsTimer) {
  engine::Object* o = engine::Object::Create("Spark");
  o->AddComponent<qor::SelfDestruction>()->timer = 0.5f;
  // The reference turns false once the object is destroyed, so it can be asked after the timer has
  // run out, where the raw pointer could not.
  engine::Ref<engine::Object> alive(o);
  runner.StepSeconds(0.4);
  EXPECT_TRUE(alive);
  runner.StepSeconds(0.2);
  EXPECT_FALSE(alive);
}

}  // namespace
