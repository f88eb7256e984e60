// The fighters' sprite drawer: shadow, mirroring, frame events, scrubbing, freezes, attach points,
// fades, flashes, power-up glows and the visibility switches.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimationClip.h"
#include "engine/sprite/SpriteCollection.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/QorCONSTS.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterAnimation;
using qor::CharacterDrawer_DEFAULT;
using Anim = CharacterAnimation::Animation;

namespace {

/// A fighter drawn by the demo sprites, in a scene with the game root (effects run on it).
struct SpriteDrawerTest : FighterTest {
  Fighter f;
  engine::Object* body = nullptr;
  engine::Sprite* sprite = nullptr;
  engine::SpriteAnimator* animator = nullptr;
  CharacterDrawer_DEFAULT* d = nullptr;

  // The game scene is activated before the fighter is made, so the game root is there for effects.
  // The drawer is then put together on an inactive body and woken once all its fields are set; the
  // step after that leaves the shadow ready for the tests.
  SpriteDrawerTest() {
    nlohmann::json doc;
    engine::SceneLoader::Parse(kGameScene, "game.json", doc);
    engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "game.json", false));
    // An enemy: heroes get a footstep player that would consume the step events.
    f = MakeBareFighter("F", Character::Faction::EVIL, {0, 0, 0});
    body = Child(f.c->gameObject(), "Body");
    body->SetActive(false);  // the sprite reads its fields when it wakes
    sprite = body->AddComponent<engine::Sprite>();
    sprite->collectionPath = "sprites/demo";
    sprite->spriteName = "walk_0";
    animator = body->AddComponent<engine::SpriteAnimator>();
    animator->libraryPath = "sprites/demo";
    d = body->AddComponent<CharacterDrawer_DEFAULT>();
    // RUN and CUSTOM are left without a clip; the tests for scrubbing and for lookups by name
    // depend on that.
    d->animations = {{Anim::IDLE, "idle"}, {Anim::WALK, "walk"}, {Anim::HITTED, "hit"}};
    body->SetActive(true);
    runner.Step(1);
  }
  // Null while the drawer has no shadow. shadowSprite() passes the null on, so the shadow count
  // should be asserted before either is used.
  engine::SpriteAnimator* shadow() const { return d->shadows().empty() ? nullptr : d->shadows().front(); }
  engine::BaseSprite* shadowSprite() const { return shadow() ? shadow()->sprite() : nullptr; }
  /// Gives the main sprite a fighter material carrying `property` (other materials lack it).
  engine::Material* FighterMaterial(const std::string& property) {
    // The property starts at 0, so a value read later was written by an effect. The tests read it
    // back through sprite->material(), not through the pointer returned here.
    auto m = std::make_shared<engine::Material>();
    m->SetFloat(property, 0.0f);
    sprite->SetMaterial(m);
    return m.get();
  }
  qor::Game* game() { return qor::Game::instance(); }
};

TEST_F(SpriteDrawerTest, TheShadowIsOneCopyOfTheMainSpriteUnderItWithoutFighterParts) {
  ASSERT_EQ(d->shadows().size(), 1u);
  engine::Object* copy = shadow()->gameObject();
  EXPECT_EQ(copy->name, "Body_Shadow");
  ASSERT_NE(copy->transform().parent(), nullptr);
  engine::Object* parent = copy->transform().parent()->gameObject();
  // The chain is Body, Body_ShadowParent, Body_Shadow. The parent carries the shadow's scale and
  // the copy is flipped upside down, so the two settings do not mix on one object.
  EXPECT_EQ(parent->name, "Body_ShadowParent");
  EXPECT_EQ(parent->transform().parent(), &body->transform());
  EXPECT_EQ(parent->transform().localScale(), qor::QorCONSTS::SHADOW_PARENT_SCALE);
  EXPECT_TRUE(shadowSprite()->flipY());
  EXPECT_EQ(shadowSprite()->color(), qor::QorCONSTS::SHADOW_COLOR);
  // An order of -1 draws the shadow behind the fighter.
  EXPECT_EQ(shadowSprite()->sortingOrder(), -1);
  // Main sprite first, shadow last; the copy carries no drawer that would shadow the shadow.
  ASSERT_EQ(d->animators().size(), 2u);
  EXPECT_EQ(d->animators().front(), animator);
  EXPECT_EQ(d->animators().back(), shadow());
  runner.Step(3);
  // Inactive children are counted too. After three more steps there is still one drawer and two
  // animators, so the copy has not made a shadow of its own.
  EXPECT_EQ(f.c->gameObject()->GetComponentsInChildren<qor::CharacterDrawer>(true).size(), 1u);
  EXPECT_EQ(f.c->gameObject()->GetComponentsInChildren<engine::SpriteAnimator>(true).size(), 2u);
  EXPECT_EQ(f.c->drawer(), d);
}

TEST_F(SpriteDrawerTest, TurningLeftMirrorsSpriteAndShadowAtTheNextStepOrAtOnceOnPlay) {
  f.c->SetDirection({-1, 0, 0});
  // Playing a clip applies the facing at once, to the sprite and its shadow. A change of direction
  // alone waits for the drawer's next step, as the second half shows.
  EXPECT_TRUE(d->PlayAnimation(Anim::WALK));
  EXPECT_TRUE(sprite->flipX());
  EXPECT_TRUE(shadowSprite()->flipX());
  f.c->SetDirection({1, 0, 0});
  EXPECT_TRUE(sprite->flipX()) << "no step yet";
  runner.Step(1);
  EXPECT_FALSE(sprite->flipX());
  EXPECT_FALSE(shadowSprite()->flipX());
}

TEST_F(SpriteDrawerTest, TheShadowStaysOnTheGroundAndTheGroundIsMeasuredOnlyWhenTheHeightChanges) {
  ASSERT_NE(hub(), nullptr);  // a level: the shadow follows the ground only there
  engine::Object* floor = engine::Object::Create("Floor");
  floor->layer = engine::Layers::NameToLayer("Ground");
  floor->transform().SetPosition({0, -2, 0});
  // The floor's centre is at -2 and its height is 0.2, so its top lies at -2 + 0.1 = -1.9, which
  // is where the shadow of the jumping fighter must land.
  floor->AddComponent<engine::BoxCollider>()->size = {40, 0.2f, 40};
  // The floor was just placed and no step has run, so the physics has to be told of it before the
  // drawer looks for ground.
  engine::Physics::SyncTransforms();

  f.c->transform().SetPosition({1, 3, 2});  // a jump
  runner.Step(1);
  EXPECT_NEAR(shadow()->transform().position().y, -1.9f, 1e-3f);
  EXPECT_FLOAT_EQ(shadow()->transform().position().x, 1.0f);

  // With the floor gone, a new measurement would give another height. The fighter stays at 3, so
  // the shadow must keep the old -1.9 until his own height changes to 2.
  engine::Object::DestroyImmediate(floor);
  engine::Physics::SyncTransforms();
  runner.Step(2);
  EXPECT_NEAR(shadow()->transform().position().y, -1.9f, 1e-3f) << "same height: not measured again";
  f.c->transform().SetPosition({1, 2, 2});
  runner.Step(1);
  EXPECT_NEAR(shadow()->transform().position().y, 2.0f, 1e-3f) << "nothing below: the drawer's own height";
}

TEST_F(SpriteDrawerTest, FrameEventsAreKeptUntilAskedOnceAndForgottenOnPause) {
  // "hit": frame 1 carries HIT, frame 2 STOP; a one-shot clip at 12 frames per second.
  ASSERT_TRUE(d->PlayAnimation(Anim::HITTED));
  // 0.4 s at 12 frames per second is 4.8 frames, well past frames 1 and 2, so both events have
  // fired and wait to be asked for.
  runner.StepSeconds(0.4);
  EXPECT_FALSE(d->IsAnimationPlaying(Anim::HITTED)) << "a one-shot clip ends at its last frame";
  EXPECT_TRUE(d->HasEvent("HIT"));
  EXPECT_FALSE(d->HasEvent("HIT")) << "asking consumes it";
  EXPECT_TRUE(d->HasEvent("STOP"));

  // Plays the clip again so that a fresh HIT is pending when the pause comes; without it the check
  // after the pause would pass on the event consumed above.
  ASSERT_TRUE(d->PlayAnimation(Anim::HITTED));
  runner.StepSeconds(0.4);
  d->PauseAnimation();
  EXPECT_FALSE(d->HasEvent("HIT"));

  // "walk" loops at 8 frames per second with STEP0 on frame 1: two firings before asking read as one.
  ASSERT_TRUE(d->PlayAnimation(Anim::WALK));
  EXPECT_TRUE(d->IsAnimationPlaying(Anim::WALK));
  // 0.9 s at 8 frames per second moves the loop on by 7.2 frames. An event is remembered by its
  // name and not counted, so the second question finds nothing.
  runner.StepSeconds(0.9);
  EXPECT_TRUE(d->HasEvent("STEP0"));
  EXPECT_FALSE(d->HasEvent("STEP0"));
  // The question looks for a part of the clip's name, with case respected: "wal" is in "walk",
  // "Walk" is not.
  EXPECT_TRUE(d->IsCurrentAnimationNameContains("wal"));
  EXPECT_FALSE(d->IsCurrentAnimationNameContains("Walk"));
}

TEST_F(SpriteDrawerTest, ScrubbingShowsTheFrameOfTheTimeOnEveryAnimator) {
  // A clip of 10 frames at 10 frames per second, in a library of the test's own.
  auto lib = std::make_shared<engine::SpriteAnimationLibrary>();
  engine::SpriteAnimationClip ten;
  ten.name = "ten";
  ten.fps = 10.0f;
  auto demo = engine::SpriteCollection::Load("sprites/demo");
  // The ten frames reuse four sprites in turn, so the checks compare the frame's index; the
  // picture would not tell frame 1 from frame 5.
  for (int i = 0; i < 10; ++i) ten.frames.push_back({demo, i % 4, "", 0, 0.0f});
  lib->clips.push_back(ten);
  // The shadow's animator holds a library of its own, so each animator has to be given the new
  // one.
  for (engine::SpriteAnimator* a : d->animators()) a->SetLibrary(lib);

  // With `convert` a negative time counts back from the end of the one-second clip: -0.25 becomes
  // 0.75, which is frame 7. Without it a negative time shows frame 0. Times past the end wrap
  // either way: 1.55 s is frame 15, and 15 - 10 = 5.
  struct Case {
    float time;
    bool convert;
    int frame;
  } cases[] = {{-0.25f, true, 7}, {-0.25f, false, 0}, {1.55f, true, 5}, {1.55f, false, 5}, {0.0f, false, 0}};
  for (const Case& k : cases) {
    EXPECT_EQ(d->SetAnimationFrame(Anim::CUSTOM, "ten", k.time, k.convert), k.frame) << k.time << " " << k.convert;
    for (engine::SpriteAnimator* a : d->animators()) {
      EXPECT_EQ(a->CurrentFrame(), k.frame);
      EXPECT_FALSE(a->Playing());
    }
  }
  // Scrubbing with a clip name also binds that clip to the animation, which had none before.
  EXPECT_EQ(d->GetAnimationClipName(Anim::CUSTOM, ""), "ten");

  // A clip the library lacks: nothing shown, said once however often the timeline asks.
  runner.log().Clear();
  EXPECT_EQ(d->SetAnimationFrame(Anim::RUN, "missing", 0.5f, true), 0);
  // This call gives no clip name and uses the one the call before bound to RUN. It fails in the
  // same way and must not log a second time.
  EXPECT_EQ(d->SetAnimationFrame(Anim::RUN, 0.7f, true), 0);
  EXPECT_EQ(runner.log().Count("no clip to show"), 1);
}

TEST_F(SpriteDrawerTest, ClipsAreFoundByLogicalNameOrNotAtAll) {
  ASSERT_NE(d->GetClipByCharacterAnimationName("WALK"), nullptr);
  EXPECT_EQ(d->GetClipByCharacterAnimationName("WALK")->name, "walk");
  EXPECT_EQ(d->GetClipByCharacterAnimationName("RUN"), nullptr) << "unbound";
  EXPECT_EQ(d->GetClipByCharacterAnimationName("walk"), nullptr) << "names are spelled exactly";
  EXPECT_EQ(d->GetClipByName("hit"), animator->GetClipByName("hit"));
  // A cutscene clip is named directly: "sway" is not in the drawer's animation table.
  d->PlayCutsceneAnimation("sway");
  EXPECT_TRUE(d->IsCutsceneAnimationIsPlaying("sway"));
  EXPECT_TRUE(shadow()->IsPlaying("sway")) << "every animator plays it";
}

TEST_F(SpriteDrawerTest, StillFrameFreezesForItsFramesOrItsWaitAndASwitchOffNeverLeavesItFrozen) {
  // The freeze counts the drawer's steps: it holds through the first two and ends in the third.
  d->StillFrame(3);
  EXPECT_TRUE(animator->Paused());
  EXPECT_TRUE(shadow()->Paused());
  runner.Step(2);
  EXPECT_TRUE(animator->Paused());
  runner.Step(1);
  EXPECT_FALSE(animator->Paused());

  d->StillFrame(0);
  EXPECT_FALSE(animator->Paused());

  // This constant is taken as a time and not as a number of frames: the freeze still holds after
  // 0.05 s and is over by 0.15 s.
  d->StillFrame(qor::QorCONSTS::WAIT_FOR_SECONDS_010);
  runner.StepSeconds(0.05);
  EXPECT_TRUE(animator->Paused());
  runner.StepSeconds(0.1);
  EXPECT_FALSE(animator->Paused());

  // No step runs between here and the check, so the long freeze cannot have been counted down;
  // switching the fighter off and on has to release it.
  d->StillFrame(1000);
  f.c->gameObject()->SetActive(false);
  f.c->gameObject()->SetActive(true);
  EXPECT_FALSE(animator->Paused());
}

TEST_F(SpriteDrawerTest, AttachPointsMapFramePixelsToTheWorldByFacing) {
  f.c->transform().SetPosition({10, 0, 5});
  const std::string frame = d->GetCurrentSpriteName();
  ASSERT_FALSE(frame.empty());
  auto* tracker = qor::SpriteAnimatorFrameTracker::instance();
  // The tracker keeps its points by point name and sprite name. They are set here for the frame
  // now showing, and the drawer must not change frame before they are read.
  tracker->GetPoint("Hand1", frame).point = {148, 120};
  tracker->GetPoint("Hand0", frame).point = {108, 200};
  tracker->GetPoint("Foot1", frame).point = {128, 220};
  // Pixel (128, 200) is the fighter's position, 20 pixels make a unit and pixel y runs downwards.
  // Hand1 at (148, 120) is thus 1 to the front and 4 up: x 11 facing right, 9 facing left. Index 7
  // reads Hand1 as well, and index 2 reads Foot1.
  struct Case {
    int hand;
    float facing;
    engine::Vector3 expected;
  } cases[] = {{1, 1, {11, 4, 5}}, {1, -1, {9, 4, 5}}, {7, 1, {11, 4, 5}},
               {0, 1, {9, 0, 5}},  {2, 1, {10, -1, 5}}, {2, -1, {10, -1, 5}}};
  for (const Case& k : cases) {
    f.c->SetDirection({k.facing, 0, 0});
    // Starting from a far-off value makes a call that leaves `world` unwritten fail the distance
    // check.
    engine::Vector3 world(-99.0f);
    ASSERT_TRUE(d->GetHandPosition(k.hand, world).has_value());
    EXPECT_NEAR(glm::distance(world, k.expected), 0.0f, 1e-4f) << "hand " << k.hand << " facing " << k.facing;
  }
  // A frame without a body centre gives the fighter's position.
  tracker->GetPoint("midPoint", frame).point = {0, 0};
  EXPECT_EQ(d->GetMidPoint(), engine::Vector3(10, 0, 5));
  tracker->GetPoint("midPoint", frame).point = {128, 180};
  EXPECT_NEAR(glm::distance(d->GetMidPoint(), engine::Vector3(10, 1, 5)), 0.0f, 1e-4f);

  // A frame without the point asked for gives the body centre, not pixel (0, 0) six units aside.
  tracker->GetPoint("Hand0", frame).point = {0, 0};
  engine::Vector3 world(-99.0f);
  ASSERT_TRUE(d->GetHandPosition(0, world).has_value());
  EXPECT_NEAR(glm::distance(world, engine::Vector3(10, 1, 5)), 0.0f, 1e-4f);

  // A drawer whose animator shows no sprite has no current frame: none, at the fighter.
  engine::Object* bare = Child(f.c->gameObject(), "Bare");
  // This object has an animator but no sprite component, so there is no frame name to look a point
  // up by.
  bare->AddComponent<engine::SpriteAnimator>();
  auto* blind = bare->AddComponent<CharacterDrawer_DEFAULT>();
  runner.Step(1);
  world = engine::Vector3(5.0f);
  EXPECT_FALSE(blind->GetPointOfCurrentFrame("Hand0", world).has_value());
  // `world` is written even when no point is returned, so a caller that ignores the empty answer
  // gets the fighter's position and not a stale value.
  EXPECT_EQ(world, engine::Vector3(10, 0, 5));
  EXPECT_EQ(blind->GetMidPoint(), engine::Vector3(10, 0, 5));
}

TEST_F(SpriteDrawerTest, FadesWriteTheFighterMaterialAndGiveTheShadowItsOwnAlphaBack) {
  engine::Material* shared = FighterMaterial("_FadeOut");
  engine::Material* own = sprite->material();
  ASSERT_NE(own, nullptr);
  (void)shared;

  // A fade-in on a fighter that never faded: one pass writes 0 and ends below 0.
  d->FadeIn();
  runner.Step(4);
  // The fade amount runs slightly past its end and stays below 0, while the value in the material
  // stops at 0. A finished fade-in is therefore recognised by a negative amount.
  EXPECT_LT(d->fadeValue(), 0.0f);
  EXPECT_FLOAT_EQ(own->GetFloat("_FadeOut"), 0.0f);

  d->FadeOut();
  runner.StepSeconds(0.3);
  const float midway = d->fadeValue();
  EXPECT_GT(midway, 0.1f);
  EXPECT_LT(midway, 1.0f);
  // The material is written before the amount moves on, so it trails by one step; the tolerance
  // covers that.
  EXPECT_NEAR(own->GetFloat("_FadeOut"), midway, 0.05f);
  EXPECT_FLOAT_EQ(sprite->color().a, 1.0f) << "the fighter material fades, not the tint";
  // The shadow's own alpha is 0.2 and is scaled by what is left of the fighter: at a fade of 0.5
  // it would be 0.1.
  EXPECT_NEAR(shadowSprite()->color().a, 0.2f * (1.0f - midway), 0.02f) << "the shadow fades by its tint";
  d->FadeIn();
  runner.StepSeconds(0.1);
  EXPECT_LT(d->fadeValue(), midway) << "the fade-out stopped at once";
  runner.StepSeconds(1.0);
  EXPECT_LT(d->fadeValue(), 0.0f);
  EXPECT_FLOAT_EQ(own->GetFloat("_FadeOut"), 0.0f);
  EXPECT_FLOAT_EQ(shadowSprite()->color().a, 0.2f);

  // SetFade leaves the fade amount alone: the next fade-in shows the fighter at once.
  d->SetFade(1.0f);
  EXPECT_FLOAT_EQ(own->GetFloat("_FadeOut"), 1.0f);
  d->FadeIn();
  runner.Step(1);
  EXPECT_FLOAT_EQ(own->GetFloat("_FadeOut"), 0.0f);
  d->SetFade(7.0f);
  EXPECT_FLOAT_EQ(own->GetFloat("_FadeOut"), 1.0f) << "clamped";
}

TEST_F(SpriteDrawerTest, AWhiteFlashHoldsThroughPauseAndARestartedFlashLastsItsFullTime) {
  FighterMaterial("_WhiteFlash");
  engine::Material* own = sprite->material();
  d->WhiteFlash();
  EXPECT_FLOAT_EQ(own->GetFloat("_WhiteFlash"), 1.0f);
  EXPECT_FALSE(shadowSprite()->material()->HasProperty("_WhiteFlash")) << "materials without it are skipped";
  // The half second of pause is longer than the whole flash, so a flash timed by the real clock
  // would be over before the game resumes.
  game()->Pause();
  runner.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(own->GetFloat("_WhiteFlash"), 1.0f);
  game()->Resume();
  runner.StepSeconds(0.05);
  EXPECT_FLOAT_EQ(own->GetFloat("_WhiteFlash"), 1.0f);
  runner.StepSeconds(0.15);
  EXPECT_FLOAT_EQ(own->GetFloat("_WhiteFlash"), 0.0f);

  d->WhiteFlash();
  runner.StepSeconds(0.05);
  d->StopWhiteFlash();
  EXPECT_FLOAT_EQ(own->GetFloat("_WhiteFlash"), 0.0f);
  // By the check 0.08 s from here the first flash would be 0.13 s old. If stopping it had left its
  // timer running, that timer could clear the new flash early.
  d->WhiteFlash();
  runner.StepSeconds(0.08);
  EXPECT_FLOAT_EQ(own->GetFloat("_WhiteFlash"), 1.0f) << "the stopped flash did not end the new one";
  runner.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(own->GetFloat("_WhiteFlash"), 0.0f);
}

TEST_F(SpriteDrawerTest, PowerUpGlowsRiseWithPlayTimeAndOnlyTheTimedOneEnds) {
  engine::Material* own = sprite->material();
  d->TimedPowerupFX(3.0f, 5.0f);
  EXPECT_FLOAT_EQ(own->GetFloat("_FXType"), 3.0f);
  // The glow rises evenly over its 5 s: 2.55 / 5 = 0.51.
  runner.StepSeconds(2.55);
  EXPECT_NEAR(own->GetFloat("_TimedFX"), 0.5f, 0.03f);
  game()->Pause();
  // If these 3 s counted, 2.55 + 3 = 5.55 s would have ended the glow and reset its type.
  runner.StepSeconds(3.0);
  game()->Resume();
  engine::Time::SetTimeScale(1.0f);  // resuming sets play's faster pace; the figures below are at 1
  EXPECT_LT(own->GetFloat("_TimedFX"), 0.6f) << "pauses do not count";
  // Play time is now 2.55 + 2.7 = 5.25 s, past the 5 s given, so the timed glow has ended and
  // cleared its values.
  runner.StepSeconds(2.7);
  EXPECT_FLOAT_EQ(own->GetFloat("_FXType"), 0.0f);
  EXPECT_FLOAT_EQ(own->GetFloat("_TimedFX"), 0.0f);
  EXPECT_EQ(own->GetVector("_VSpos").w, 0.0f);
  EXPECT_FALSE(shadowSprite()->material()->HasProperty("_FXType")) << "the main sprite only";

  d->PowerupFX(1.0f);
  runner.StepSeconds(0.55);
  EXPECT_NEAR(own->GetFloat("_HpFlash"), 0.5f, 0.03f);
  runner.StepSeconds(1.0);
  EXPECT_GT(own->GetFloat("_HpFlash"), 0.9f);
  EXPECT_LT(own->GetFloat("_HpFlash"), 1.0f) << "left at its last value";
  // Unlike the timed glow, this one does not reset its type when its rise is over.
  EXPECT_FLOAT_EQ(own->GetFloat("_FXType"), 1.0f);
}

TEST_F(SpriteDrawerTest, SpritesLearnWhetherTheFighterIsOnScreenAndGlowsWhereItStands) {
  // A game camera 32 by 18 units looking at the origin.
  engine::Object* handler = engine::Object::Create("CameraHandler");
  engine::Object* g = Child(handler, "GameCamera", {0, 0, -100});
  auto* cam = g->AddComponent<engine::Camera>();
  // The size is half the height, so the view is 18 units high and, at the fixed aspect, 32 wide.
  // The fighter at the origin stands in its middle, which gives 0.5 and 0.5 below.
  cam->SetOrthographicSize(9.0f);
  cam->SetAspect(qor::CameraManager::FIXED_ASPECTRATIO);
  engine::Object::Create("_CAMERA")->AddComponent<qor::CameraManager>()->gameCamera = cam;

  d->PowerupFX(2.0f);
  runner.StepSeconds(0.1);
  const engine::Vector4 at = sprite->material()->GetVector("_VSpos");
  EXPECT_NEAR(at.x, 0.5f, 1e-3f);
  EXPECT_NEAR(at.y, 0.5f, 1e-3f);
  EXPECT_EQ(at.w, 0.0f);

  // The on-screen check is a routine that the test starts itself. It works at intervals, hence the
  // 0.6 s of waiting after each move.
  d->StartRoutine(d->EnableSpriteOptimizations());
  f.c->transform().SetPosition({100, 0, 0});
  runner.StepSeconds(0.6);
  EXPECT_FALSE(sprite->onScreen());
  EXPECT_FALSE(shadowSprite()->onScreen());
  // The view ends at 32 / 2 = 16 and the border carries it to 17, so 16.5 still counts as on
  // screen.
  f.c->transform().SetPosition({16.5f, 0, 0});  // within the extra border of one unit
  runner.StepSeconds(0.6);
  EXPECT_TRUE(sprite->onScreen());
  EXPECT_TRUE(shadowSprite()->onScreen());
}

TEST_F(SpriteDrawerTest, TogglesHideRenderersTheShadowAndGuardTheMaterial) {
  d->Toggle(false);
  EXPECT_FALSE(sprite->enabled());
  EXPECT_FALSE(shadowSprite()->enabled());
  d->Toggle(true);
  EXPECT_TRUE(sprite->enabled());
  d->ToggleShadow(false);
  // The shadow is switched off as a whole object here, whereas Toggle above only disables the
  // renderers.
  EXPECT_FALSE(shadow()->gameObject()->activeSelf());
  d->ToggleShadow(true);
  EXPECT_TRUE(shadow()->gameObject()->activeInHierarchy());
  // The call answers with the main sprite, so the caller can go on to set its material.
  EXPECT_EQ(d->ToggleChangeMaterialByAnimator(false), sprite);
  EXPECT_FALSE(sprite->allowMaterialChange());
  EXPECT_TRUE(d->ToggleChangeMaterialByAnimator(true)->allowMaterialChange());
}

TEST_F(SpriteDrawerTest, OrientationIsTheSignOfTheMainSpritesScale) {
  // A scale of 0 counts as positive, so the result is 1 or -1 in these cases and can be used as a
  // factor.
  struct Case {
    float x, expected;
  } cases[] = {{2, 1}, {0, 1}, {-0.5f, -1}};
  for (const Case& k : cases) {
    // The scale is set on the sprite directly and no step follows, so the answer is read from the
    // sprite at the time of the call and not from the fighter's facing.
    sprite->SetScale({k.x, 1, 1});
    EXPECT_EQ(d->Orientation(), k.expected) << k.x;
  }
}

}  // namespace
