/*
 * Checks the animation module from single curves up to state machines. Curves and clips are
 * sampled directly at chosen times, while AnimationPlayer and Animator are driven by stepping a
 * headless engine at 60 steps a second, so step counts stand for clip time. Clips come mostly from
 * inline JSON, and some players and animators load sample content by path. Broken input is
 * expected to leave a log entry and a usable fallback or a null result, which the tests read
 * through the runner's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Modules.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/base/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"

namespace {

using namespace engine;

// Each test gets its own engine, with the animation module installed through the config.
class AnimTest : public ::testing::Test {
 protected:
  static EngineConfig Config() {
    auto cfg = engine::testing::Runner::DefaultConfig();
    cfg.install = &engine::anim::Install;
    cfg.registerTypes = &engine::anim::RegisterTypes;
    return cfg;
  }
  // Colour accessors and loaded resources are reached through static functions, so they are
  // cleared here to keep one test from affecting the next. TearDown runs before the members are
  // destroyed, so the runner still exists at this point.
  void TearDown() override {
    AnimationClip::ClearColorAccessors();
    Resources::UnloadAll();
  }
  engine::testing::Runner runner{Config()};
};

// The second argument is the source name that error messages carry; the broken-clip test looks for
// it in the log.
std::shared_ptr<AnimationClip> Clip(const std::string& json) { return AnimationClip::FromJson(json, "test.json"); }

TEST(KeyframeCurveTest, InterpolationModes) {
  struct Case {
    CurveInterpolation mode;
    float t;
    float expected;
  };
  // Smooth with flat tangents follows 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625,
  // times 10 gives 1.5625. Constant holds the old value up to the next key and takes the new one
  // exactly on it. Times outside the keys give the nearest end value, so -1 reads 0 and 9 reads 5.
  const std::vector<Case> cases = {
      {CurveInterpolation::Linear, 0.5f, 5.0f},    {CurveInterpolation::Linear, 1.5f, 7.5f},
      {CurveInterpolation::Constant, 0.99f, 0.0f}, {CurveInterpolation::Constant, 1.0f, 10.0f},
      {CurveInterpolation::Smooth, 0.5f, 5.0f},    {CurveInterpolation::Smooth, 0.25f, 1.5625f},
      {CurveInterpolation::Linear, -1.0f, 0.0f},   {CurveInterpolation::Smooth, 9.0f, 5.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << " at " << c.t);
    KeyframeCurve curve;
    curve.interpolation = c.mode;
    curve.keys = {{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 5, 0, 0}};
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f);
  }
  // Tangents shape the span: a steep out-tangent overshoots early.
  KeyframeCurve steep;
  // The fourth number of a key is its out-tangent. At 0.25 the tangent adds 0.140625 * 40 = 5.625
  // to the 0.15625 from the values, far above the end value of 1.
  steep.keys = {{0, 0, 0, 40}, {1, 1, 0, 0}};
  EXPECT_GT(steep.Evaluate(0.25f), 1.0f);
}

TEST_F(AnimTest, ClipSamplesTransformActiveColourAndMaterial) {
  struct Tinted : Component {
    Color c{1, 1, 1, 1};
  };
  // Draws nothing; it exists only to hold a material for the material curves.
  struct Quad : Renderer {
    bool AppendGeometry(std::vector<Vertex>&, std::vector<std::uint32_t>&) const override { return false; }
  };
  // An accessor is a getter and a setter that each return whether the object has the component.
  // That lets a colour curve reach a type the animation module does not know.
  AnimationClip::AddColorAccessor({[](Object& o, Color& out) {
                                     auto* t = o.GetComponent<Tinted>();
                                     if (t) out = t->c;
                                     return t != nullptr;
                                   },
                                   [](Object& o, const Color& in) {
                                     auto* t = o.GetComponent<Tinted>();
                                     if (t) t->c = in;
                                     return t != nullptr;
                                   }});
  Object* root = Object::Create("Prop");
  Object* child = Object::Create("Lid");
  child->transform().SetParent(&root->transform());
  // The lid starts inactive, so its later activity can only come from the clip; its curves must be
  // found and applied on an inactive child too.
  child->SetActive(false);
  auto* tint = root->AddComponent<Tinted>();
  auto* quad = child->AddComponent<Quad>();
  quad->SetMaterial(std::make_shared<Material>());
  // No length is given, so it comes from the last key, at 1 s. The last curve names a child that
  // does not exist and must not disturb the others.
  auto clip = Clip(R"({"curves": [
      {"property": "position.x", "interpolation": "linear", "keys": [[0, 0], [1, 4]]},
      {"property": "rotation.z", "interpolation": "linear", "keys": [[0, 0], [1, 90]]},
      {"property": "scale.y", "interpolation": "linear", "keys": [[0, 1], [1, 3]]},
      {"property": "color.a", "interpolation": "linear", "keys": [[0, 1], [1, 0]]},
      {"path": "Lid", "property": "active", "keys": [[0, 0], [0.5, 1]]},
      {"path": "Lid", "property": "material._Glow", "interpolation": "linear", "keys": [[0, 0], [1, 2]]},
      {"path": "Lid", "property": "material._TintColor.g", "interpolation": "linear", "keys": [[0, 1], [1, 0]]},
      {"path": "Missing/Path", "property": "position.y", "keys": [[0, 5]]}
    ]})");
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length, 1.0f);
  // At 0.25 the position is a quarter of 4, and the active curve still holds its first key,
  // because its switch comes at 0.5.
  clip->Sample(*root, 0.25f);
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 1.0f);
  EXPECT_FALSE(child->activeSelf());
  // Halfway through, each linear curve gives its midpoint: 2 of 4, 45 of 90 degrees, and 2 between
  // 1 and 3. The x scale has no curve and keeps its 1.
  clip->Sample(*root, 0.5f);
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 2.0f);
  EXPECT_NEAR(root->transform().localEulerAngles().z, 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(root->transform().localScale().y, 2.0f);
  EXPECT_FLOAT_EQ(root->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(tint->c.a, 0.5f);
  EXPECT_TRUE(child->activeSelf());
  ASSERT_TRUE(quad->material());
  EXPECT_FLOAT_EQ(quad->material()->GetFloat("_Glow"), 1.0f);
  EXPECT_FLOAT_EQ(quad->material()->GetColor("_TintColor").g, 0.5f);
}

TEST_F(AnimTest, ColourCurvesReachSpriteAndMeshRenderers) {
  // No accessor is registered here, so both renderers must be handled without one. Red falls from
  // 1 to 0, giving 0.5 and 0.25 at the two sample times; alpha has a single key and stays 0.25;
  // green and blue have no curve and keep 1.
  auto clip = Clip(R"({"curves": [{"property": "color.r", "interpolation": "linear", "keys": [[0, 1], [1, 0]]},
                                  {"property": "color.a", "keys": [[0, 0.25]]}]})");
  ASSERT_TRUE(clip);
  Object* a = Object::Create("SpriteQuad");
  auto* sprite = a->AddComponent<SpriteRenderer>();
  Object* b = Object::Create("Mesh");
  auto* mesh = b->AddComponent<MeshRenderer>();
  clip->Sample(*a, 0.5f);
  clip->Sample(*b, 0.75f);
  EXPECT_EQ(sprite->color(), Color(0.5f, 1, 1, 0.25f));
  EXPECT_EQ(mesh->color(), Color(0.25f, 1, 1, 0.25f));
}

TEST_F(AnimTest, BrokenClipsAreRefusedWithAClearError) {
  // Text that is not JSON gives no clip at all, whereas a bad curve inside valid JSON costs only
  // that curve.
  EXPECT_EQ(Clip("{not json"), nullptr);
  EXPECT_TRUE(runner.log().Contains("test.json", LogLevel::Error));
  auto partial = Clip(R"({"curves": [{"property": "wobble", "keys": [[0, 1]]},
                                      {"property": "position.q", "keys": [[0, 1]]},
                                      {"property": "position.y", "keys": []},
                                      {"property": "position.z", "keys": [[0, 1]]}]})");
  ASSERT_TRUE(partial);
  // The unknown property, the unknown axis and the empty key list are dropped, leaving position.z.
  EXPECT_EQ(partial->curves.size(), 1u);
  EXPECT_TRUE(runner.log().Contains("wobble", LogLevel::Warning));
  EXPECT_EQ(AnimationClip::Load("animations/NoSuchClip"), nullptr);
  EXPECT_TRUE(runner.log().Contains("NoSuchClip", LogLevel::Error));
}

TEST_F(AnimTest, WrapModes) {
  struct Case {
    AnimationWrapMode mode;
    float t;
    float expected;
  };
  // With a length of 2, Once and ClampForever stop at 2 and Loop turns 2.5 into 0.5. PingPong runs
  // back after 2 and repeats every 4: 2.5 becomes 4 - 2.5 = 1.5, and 4.5 becomes 0.5 on the way
  // forward again.
  for (Case c : {Case{AnimationWrapMode::Once, 2.5f, 2.0f}, Case{AnimationWrapMode::Loop, 2.5f, 0.5f},
                 Case{AnimationWrapMode::PingPong, 2.5f, 1.5f}, Case{AnimationWrapMode::PingPong, 4.5f, 0.5f},
                 Case{AnimationWrapMode::ClampForever, 9.0f, 2.0f}}) {
    AnimationClip clip;
    clip.length = 2;
    clip.wrapMode = c.mode;
    EXPECT_FLOAT_EQ(clip.WrapTime(c.t), c.expected);
  }
}

TEST_F(AnimTest, PlayerPlaysDefaultAndNamedClips) {
  Object* o = Object::Create("Bridge");
  auto* player = o->AddComponent<AnimationPlayer>();
  // Has to be off before the first step, or the player would start by itself and the IsPlaying
  // check after that step would fail.
  player->playAutomatically = false;
  auto fall = Clip(R"({"name": "fall", "curves": [{"property": "position.y", "interpolation": "linear",
                       "keys": [[0, 0], [0.5, -5]]}]})");
  auto shake = Clip(R"({"name": "shake", "wrapMode": "Loop", "curves": [{"property": "position.x",
                        "interpolation": "linear", "keys": [[0, 0], [0.5, 1]]}]})");
  player->AddClip(fall);
  player->AddClip(shake);
  runner.Step();
  EXPECT_FALSE(player->IsPlaying());
  // Play without a name takes the default clip, here the first one added.
  EXPECT_TRUE(player->Play());
  EXPECT_TRUE(player->IsPlaying("fall"));
  // 15 steps are 0.25 s, half of the fall; the next 20 bring it to 35 steps, past the 30 that the
  // 0.5 s clip needs.
  runner.Step(15);
  EXPECT_TRUE(player->IsPlaying());
  runner.Step(20);
  EXPECT_FALSE(player->IsPlaying());  // Once: stops on the last pose
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, -5.0f);

  EXPECT_TRUE(player->Play("shake"));
  player->speed = 2.0f;
  runner.Step(45);  // 1.5 s of clip time: looped three times
  EXPECT_TRUE(player->IsPlaying("shake"));
  // The player's time keeps counting over the loops instead of wrapping at 0.5.
  EXPECT_NEAR(player->time(), 1.5f, 1e-3f);
  const float x = o->transform().localPosition().x;
  player->Play("shake");  // the running clip goes on
  EXPECT_NEAR(player->time(), 1.5f, 1e-3f);
  player->Stop();
  runner.Step(10);
  // Stop leaves the object in the pose it had reached.
  EXPECT_EQ(o->transform().localPosition().x, x);
  EXPECT_FALSE(player->Play("nope"));
  EXPECT_TRUE(runner.log().Contains("nope", LogLevel::Error));
}

TEST_F(AnimTest, PlayerPlaysItsDefaultClipFromContentAutomatically) {
  Object* o = Object::Create("Door");
  auto* player = o->AddComponent<AnimationPlayer>();
  player->clip = "animations/Sample_DoorOpen";
  // The second clip is listed without its folder, yet must be found by the same short name.
  player->clips = {"Sample_DoorClosed"};
  runner.Step();
  EXPECT_TRUE(player->IsPlaying("Sample_DoorOpen"));
  EXPECT_FLOAT_EQ(player->defaultClip()->length, 0.5f);
  ASSERT_TRUE(player->GetClip("Sample_DoorClosed"));
  // 40 steps are about 0.67 s, more than the 0.5 s clip, so the door rests at its final 90
  // degrees.
  runner.Step(40);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_NEAR(o->transform().localEulerAngles().y, 90.0f, 1e-2f);
  player->Play();  // a finished clip starts again
  EXPECT_TRUE(player->IsPlaying());
  // No step lies between Play and this check, so Play itself must put the door back in its first
  // pose.
  EXPECT_NEAR(o->transform().localEulerAngles().y, 0.0f, 1e-2f);
}

TEST_F(AnimTest, AnimatorTriggersAndExitTimeMoveBetweenStates) {
  Object* door = Object::Create("Door");
  Object* light = Object::Create("Light");
  light->transform().SetParent(&door->transform());
  light->SetActive(false);
  auto* animator = door->AddComponent<Animator>();
  animator->controller = "animations/Sample_Door.controller";
  runner.Step();
  ASSERT_TRUE(animator->runtimeController());
  EXPECT_EQ(animator->currentStateName(), "Closed");
  EXPECT_FLOAT_EQ(animator->ClipLength("Sample_DoorOpen"), 0.5f);
  EXPECT_EQ(animator->clips().size(), 2u);
  runner.Step(30);
  EXPECT_TRUE(animator->IsInState("Closed"));  // no trigger, no move

  animator->SetTrigger("Open");
  runner.Step();
  EXPECT_TRUE(animator->IsInState("Opening"));
  EXPECT_FALSE(animator->IsTriggerSet("Open"));  // used up
  runner.Step(16);
  // The step that took the trigger entered the state at time 0, so exactly 16 steps count: 16 / 60
  // = 0.267 s of a 0.5 s clip, about 0.533.
  EXPECT_NEAR(animator->normalizedTime(), 16.0f / 60.0f / 0.5f, 1e-3f);
  EXPECT_TRUE(light->activeSelf());
  // 34 steps in all are about 0.57 s, beyond the end of the clip, so the transition fires without
  // a trigger.
  runner.Step(18);
  EXPECT_TRUE(animator->IsInState("Open"));  // exit time 1
  EXPECT_NEAR(door->transform().localEulerAngles().y, 90.0f, 1e-2f);

  animator->SetTrigger("Close");  // from any state
  runner.Step();
  EXPECT_TRUE(animator->IsInState("Closed"));
  EXPECT_TRUE(animator->Play("Opening", 0.5f));
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
  EXPECT_FALSE(animator->Play("Ajar"));
  EXPECT_TRUE(runner.log().Contains("Ajar", LogLevel::Error));
}

TEST_F(AnimTest, ValuesOfTheWrongKindInClipsAndChartsAreLoggedAndSkipped) {
  // Each wrong value falls back by itself: the name to the source name, the speed to 1, the
  // default state to the first state. 1e39 does not fit in a float, so the first transition is
  // left with neither trigger nor exit time and is dropped.
  auto chart = AnimatorController::FromJson(R"({"name": 3, "states": [{"name": "A", "speed": "fast", "clip": 5}, 7],
      "defaultState": 1, "transitions": [{"from": "A", "to": "A", "trigger": 7, "exitTime": 1e39}, "x"]})",
                                            "c.json");
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->name, "c.json");
  ASSERT_EQ(chart->states.size(), 1u);
  EXPECT_FLOAT_EQ(chart->states[0].speed, 1.0f);
  EXPECT_EQ(chart->defaultState, "A");
  EXPECT_TRUE(chart->transitions.empty());
  for (const char* logged :
       {"c.json: name: expected a string", "c.json: states[0].speed: expected a number",
        "c.json: states[1]: expected an object", "c.json: transitions[0].trigger: expected a string",
        "c.json: transitions[0].exitTime: expected a number", "c.json: transitions[1]: expected an object"})
    EXPECT_TRUE(runner.log().Contains(logged, LogLevel::Error)) << logged;

  auto clip = AnimationClip::FromJson(R"({"name": 1, "wrapMode": 2, "frameRate": 1e39, "curves": [
      {"path": 3, "property": "position.x", "interpolation": 4, "keys": [[0, 1e39], [1, 2]]}]})",
                                      "anims/c.json");
  ASSERT_TRUE(clip);
  // The fallback name is the file name without folder and extension.
  EXPECT_EQ(clip->name, "c");
  EXPECT_FLOAT_EQ(clip->frameRate, 60.0f);
  ASSERT_EQ(clip->curves.size(), 1u);
  EXPECT_EQ(clip->curves[0].curve.keys.size(), 1u) << "the key beyond a float is dropped";
  EXPECT_TRUE(runner.log().Contains("anims/c.json: curves[0].path: expected a string", LogLevel::Error));
}

TEST_F(AnimTest, AnimatorWithBrokenControllerLogsAndIdles) {
  // The first transition leads to an unknown state, and the second has neither trigger nor exit
  // time, so neither is kept. A chart without states is refused as a whole.
  auto bad = AnimatorController::FromJson(R"({"states": [{"name": "A"}], "transitions": [
      {"from": "A", "to": "B", "trigger": "go"}, {"from": "A", "to": "A"}]})", "c.json");
  ASSERT_TRUE(bad);
  EXPECT_TRUE(bad->transitions.empty());
  EXPECT_EQ(AnimatorController::FromJson(R"({"states": []})", "empty.json"), nullptr);
  Object* o = Object::Create("Prop");
  auto* a = o->AddComponent<Animator>();
  a->controller = "animations/Missing";
  EXPECT_NO_THROW(runner.Step(3));
  EXPECT_TRUE(runner.log().Contains("Missing", LogLevel::Error));
  // Without a controller there is no current state, and the name is empty rather than an error.
  EXPECT_EQ(a->currentStateName(), "");
}

}  // namespace
