/*
 * Runs the tween engine frame by frame under a test runner and checks what the tweens write, when
 * their callbacks fire and how they end. A test starts tweens through the factories, advances time
 * with the runner, then reads the target, the event string or the handle. Step counts rest on a
 * frame of 1/60 s, so a 0.5 s tween needs 30 frames, and the tests step somewhat further to leave
 * room for the last one. The runner, one object and the event string are made anew for each test,
 * while the time scale is reached through static calls and must be put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Modules.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"


namespace {

using namespace engine;

class TweenTest : public ::testing::Test {
 protected:
  // Static because it runs inside the initializer of the runner member, before the fixture is
  // fully built. It keeps the runner's defaults and adds the two tween hooks.
  static EngineConfig Config() {
    auto cfg = engine::testing::Runner::DefaultConfig();
    cfg.install = &engine::tween::Install;
    cfg.registerTypes = &engine::tween::RegisterTypes;
    return cfg;
  }
  // Some tests leave the time scale at 0, which would hold back scaled tweens that run after them.
  void TearDown() override { Time::SetTimeScale(1.0f); }
  // Members are initialized in this order: the object is created once the runner exists, and the
  // transform reference binds to an object that is already there.
  engine::testing::Runner runner{Config()};
  Object* obj = Object::Create("Tweened");
  Transform& tr = obj->transform();
  std::string events;

  /// Records callbacks: U for update, S for step complete, C for complete.
  void Record(Tween t) {
    // The tween is passed by value, yet the callbacks reach the running tween, since the copy is a
    // handle to it. The lambdas capture the fixture and append to its shared string, so a test
    // that reuses the string must clear it between cases.
    t.OnUpdate([this] { events += 'U'; }).OnStepComplete([this] { events += 'S'; }).OnComplete([this] { events += 'C'; });
  }
};

// Compares component by component with an absolute tolerance and no wrapping of angles: a rotation
// to -90 must be expected as 270.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// One row of the table below: make starts a tween on a transform placed at (1, 2, 0), and check
// tests where that transform ends up.
struct KindCase {
  const char* name;
  std::function<Tween(Transform&)> make;
  std::function<void(Transform&)> check;
};

// Punches and shakes are expected to end exactly where they began, and moves on their target.
// MoveTowards is capped at 2 units: from (1, 2, 0) towards (1, 12, 0) the distance is 10, so it
// stops at (1, 4, 0).
TEST_F(TweenTest, EachKindLandsOnItsEndWithCallbacksInOrder) {
  const std::vector<KindCase> cases = {
      {"Move", [](Transform& t) { return Tweens::Move(t, {3, 4, 5}, 0.5f); },
       [](Transform& t) { EXPECT_EQ(t.position(), Vector3(3, 4, 5)); }},
      {"MoveX keeps y", [](Transform& t) { return Tweens::MoveX(t, 7.25f, 0.5f); },
       [](Transform& t) { EXPECT_EQ(t.position(), Vector3(7.25f, 2, 0)); }},
      {"LocalMoveY snapped", [](Transform& t) { return Tweens::LocalMoveY(t, 300, 0.5f, true); },
       [](Transform& t) { EXPECT_EQ(t.localPosition().y, 300.0f); }},
      {"Scale", [](Transform& t) { return Tweens::Scale(t, 2.5f, 0.5f); },
       [](Transform& t) { EXPECT_EQ(t.localScale(), Vector3(2.5f)); }},
      {"ScaleX", [](Transform& t) { return Tweens::ScaleX(t, 0.0f, 0.5f); },
       [](Transform& t) { EXPECT_EQ(t.localScale(), Vector3(0, 1, 1)); }},
      {"LocalRotate", [](Transform& t) { return Tweens::LocalRotate(t, {0, 0, -90}, 0.5f); },
       [](Transform& t) { ExpectNear(t.localEulerAngles(), {0, 0, 270}, 1e-3f); }},
      {"LocalRotateBy", [](Transform& t) { return Tweens::LocalRotateBy(t, {15, 0, 0}, 0.5f); },
       [](Transform& t) { ExpectNear(t.localEulerAngles(), {15, 0, 0}, 1e-3f); }},
      {"Jump", [](Transform& t) { return Tweens::Jump(t, {5, 2, 0}, 3.0f, 2, 0.5f); },
       [](Transform& t) { EXPECT_EQ(t.position(), Vector3(5, 2, 0)); }},
      {"PunchPosition", [](Transform& t) { return Tweens::PunchPosition(t, {1, 1, 0}, 0.5f); },
       [](Transform& t) { EXPECT_EQ(t.localPosition(), Vector3(1, 2, 0)); }},
      {"PunchScale", [](Transform& t) { return Tweens::PunchScale(t, {-0.5f, -0.5f, -0.5f}, 0.5f); },
       [](Transform& t) { EXPECT_EQ(t.localScale(), Vector3(1)); }},
      {"PunchRotation", [](Transform& t) { return Tweens::PunchRotation(t, {0, 0, 30}, 0.5f); },
       [](Transform& t) { ExpectNear(t.localEulerAngles(), {0, 0, 0}, 1e-3f); }},
      {"ShakePosition", [](Transform& t) { return Tweens::ShakePosition(t, 0.5f, 0.3f, 10, 90, false, true); },
       [](Transform& t) { EXPECT_EQ(t.localPosition(), Vector3(1, 2, 0)); }},
      {"ShakeScale", [](Transform& t) { return Tweens::ShakeScale(t, 0.5f, 0.2f); },
       [](Transform& t) { EXPECT_EQ(t.localScale(), Vector3(1)); }},
      {"ShakeRotation", [](Transform& t) { return Tweens::ShakeRotation(t, 0.5f, 20.0f); },
       [](Transform& t) { ExpectNear(t.localEulerAngles(), {0, 0, 0}, 1e-3f); }},
      {"MoveTowards at most", [](Transform& t) { return Tweens::MoveTowards(t, {1, 12, 0}, 2.0f, 0.5f); },
       [](Transform& t) { ExpectNear(t.position(), {1, 4, 0}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case keeps the scale, rotation and position of one kind from leaking
    // into the next.
    Object* o = Object::Create(c.name);
    o->transform().SetPosition({1, 2, 0});
    Tween t = c.make(o->transform());
    Record(t);
    events.clear();
    EXPECT_TRUE(t.IsActive());
    // The tweens last 0.5 s, or 30 frames, so 40 frames run past the end.
    runner.Step(40);
    c.check(o->transform());
    EXPECT_FALSE(t.IsActive());
    // The substr below needs at least three events; a shorter string would make its start index
    // wrap around.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.substr(events.size() - 3), "USC");
    // The first letter other than U must be the S just before the last one. For "UUUSC" that is
    // index 3 with size 5, so no step or completion came early or twice.
    EXPECT_EQ(events.find_first_not_of('U'), events.size() - 2);
    Object::Destroy(o);
    // Destruction is flushed at the end of a frame, so one more step clears the object before the
    // next case.
    runner.Step();
  }
}

TEST_F(TweenTest, ValueTweensThroughGetterAndSetter) {
  float f = 0;
  int height = 64;
  std::vector<int> heights;
  Vector2 v2(0);
  Color colour(1, 1, 1, 1);
  Color faded(1, 0.5f, 0.25f, 1);
  // Declared after the variables that the lambdas capture by reference, so it is destroyed before
  // them and its tweens end while those variables still exist.
  Lifetime owner;
  Tweens::To([&] { return f; }, [&](float x) { f = x; }, 2.5f, 0.3f, owner).SetEase(Ease::Linear);
  // The assignment inside push_back stores the value and logs it at once, so the list holds the
  // integers exactly as the setter received them.
  Tweens::To([&] { return height; }, [&](int x) { heights.push_back(height = x); }, 0, 1.0f, owner)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return v2; }, [&](const Vector2& x) { v2 = x; }, Vector2(4, -4), 0.3f, owner);
  Tweens::To([&] { return colour; }, [&](const Vector4& c) { colour = c; }, Color(0, 0, 0, 0), 0.3f, owner);
  Tweens::Fade([&] { return faded; }, [&](const Color& c) { faded = c; }, 0.0f, 0.3f, owner);
  runner.Step(70);
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(v2, Vector2(4, -4));
  EXPECT_EQ(colour, Color(0, 0, 0, 0));
  EXPECT_EQ(faded, Color(1, 0.5f, 0.25f, 0));
  // Whole units: the whole part of the tweened value, never a fraction, never below the end.
  ASSERT_FALSE(heights.empty());
  EXPECT_EQ(heights.front(), 62);  // 64 - 64/60 = 62.93
  // Equal neighbours are allowed; the check is that the value never rises on its way down to 0.
  for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_LE(heights[i], heights[i - 1]);
}

// Offers the by-name colour getter and setter that the material tween calls, with no base class
// needed. Reading a name that was not stored throws from at(), so the test fills in the property
// first.
struct MaterialStub {
  std::map<std::string, Color> colours;
  [[nodiscard]] Color GetColor(const std::string& n) const { return colours.at(n); }
  void SetColor(const std::string& n, const Color& c) { colours[n] = c; }
};

TEST_F(TweenTest, MaterialColourPropertyByNameDiesWithItsOwner) {
  MaterialStub mat;
  mat.colours["_TintColor"] = Color(1, 1, 1, 1);
  Object* renderer = Object::Create("Crack");
  Tweens::MaterialColor(mat, "_TintColor", Color(0, 0, 0, 0), 0.5f, renderer);
  runner.Step(10);
  Object::Destroy(renderer);
  runner.Step();  // the owner reads as alive until the destroy flush at the end of this frame
  const Color mid = mat.colours["_TintColor"];
  // An alpha strictly between the two ends shows that the tween was cut off midway, which gives
  // the later equality check its meaning.
  EXPECT_GT(mid.a, 0.0f);
  EXPECT_LT(mid.a, 1.0f);
  runner.Step(40);
  EXPECT_EQ(mat.colours["_TintColor"], mid);  // stopped with its owner, no further write
}

// Gives the component colour tweens the color() and SetColor() pair they work through.
struct TintedComponent : Component {
  Color tint{1, 1, 1, 1};
  [[nodiscard]] Color color() const { return tint; }
  void SetColor(const Color& c) { tint = c; }
};

TEST_F(TweenTest, ColourOfAComponentTargetsIt) {
  auto* sprite = obj->AddComponent<TintedComponent>();
  Tweens::ColorOf(*sprite, Color(1, 0, 0, 1), 0.2f);
  runner.Step(20);
  EXPECT_EQ(sprite->tint, Color(1, 0, 0, 1));
  Tween fade = Tweens::FadeOf(*sprite, 0.0f, 1.0f);
  runner.Step(5);
  EXPECT_TRUE(fade.IsActive());
  // The colour tween ran its 0.2 s within the 20 frames and no longer counts, so the kill by
  // target finds just the fade.
  EXPECT_EQ(Tweens::Kill(LifeToken(sprite)), 1);
  EXPECT_GT(sprite->tint.a, 0.0f);
  EXPECT_EQ(sprite->tint.r, 1.0f);
}

// Killing by target ends both tweens on the transform. Without completion the position stays where
// the kill found it and no callback runs; with completion x jumps to 10, y scale to 3, and the
// completions run in creation order, giving "Cc".
TEST_F(TweenTest, KillByTargetWithAndWithoutComplete) {
  struct Case {
    bool complete;
    const char* expectedEvents;
    float expectedX;
  };
  for (Case c : {Case{false, "", -1.0f}, Case{true, "C", 10.0f}}) {
    SCOPED_TRACE(c.complete);
    tr.SetPosition({0, 0, 0});
    Tween a = Tweens::MoveX(tr, 10, 1.0f);
    Tween b = Tweens::ScaleY(tr, 3, 1.0f);
    runner.Step(3);
    a.OnUpdate({}).OnComplete([this] { events += 'C'; });
    b.OnComplete([this] { events += 'c'; });
    events.clear();
    const float before = tr.position().x;
    EXPECT_EQ(Tweens::Kill(tr, c.complete), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // Runs past the full 1 s, so a tween that survived the kill would show up as movement or a
    // late callback.
    runner.Step(70);
    EXPECT_EQ(tr.position().x, c.complete ? c.expectedX : before);
    EXPECT_EQ(events, c.complete ? "Cc" : "");
    EXPECT_EQ(tr.localScale().y, c.complete ? 3.0f : tr.localScale().y);
    // The next case must start from unit scale again.
    tr.SetLocalScale(Vector3(1));
  }
}

TEST_F(TweenTest, KillByHandleLeavesTheOthers) {
  Tween a = Tweens::MoveX(tr, 10, 0.5f);
  Tween b = Tweens::MoveY(tr, 10, 0.5f);
  runner.Step(2);
  a.Kill();
  runner.Step(40);
  EXPECT_LT(tr.position().x, 10.0f);
  EXPECT_EQ(tr.position().y, 10.0f);
  EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, DestroyedTargetOrLinkOwnerKillsSilently) {
  Object* target = Object::Create("Doomed");
  Tween t = Tweens::Move(target->transform(), {5, 5, 5}, 1.0f);
  Record(t);
  bool linkedCalled = false;
  float v = 0;
  // Declared outside the block so that the handle can still be asked after its owner has died.
  Tween linked;
  {
    Lifetime owner;
    linked = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f, owner)
                 .OnComplete([&] { linkedCalled = true; });
    runner.Step(5);
  }  // the owner dies here
  Object::Destroy(target);
  runner.Step(80);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(events.find('C'), std::string::npos);
  EXPECT_FALSE(linkedCalled);
  // The value stays short of its end: a dying owner stops the tween and does not complete it.
  EXPECT_LT(v, 1.0f);
  EXPECT_EQ(TweenManager::Current()->ActiveCount(), 0u);
}

TEST_F(TweenTest, InactiveTargetStillTweens) {
  obj->SetActive(false);
  Tweens::MoveX(tr, 4, 0.2f);
  runner.Step(20);
  EXPECT_EQ(tr.position().x, 4.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
  Object* other = Object::Create("Unscaled");
  Tween scaled = Tweens::MoveX(tr, 10, 0.5f);
  Tween unscaled = Tweens::MoveX(other->transform(), 10, 0.5f).SetUnscaled();
  Time::SetTimeScale(0.0f);
  runner.Step(60);
  EXPECT_EQ(tr.position().x, 0.0f);
  // A tween held by a zero time scale still reports that it is playing, unlike one stopped with
  // Pause().
  EXPECT_TRUE(scaled.IsPlaying());
  EXPECT_EQ(other->transform().position().x, 10.0f);
  EXPECT_FALSE(unscaled.IsActive());
  Time::SetTimeScale(1.0f);
  // No scaled time passed during the freeze, so the full 30 frames are still to run.
  runner.Step(40);
  EXPECT_EQ(tr.position().x, 10.0f);
}

TEST_F(TweenTest, TimeScaleTweenRunsOnTheClockItChanges) {
  float scale = 1;
  Lifetime owner;
  auto get = [] { return Time::timeScale(); };
  auto set = [&](float s) { Time::SetTimeScale(scale = s); };
  // The scale falls as 1 - x/2 over the tween's progress x, and progress itself runs at that
  // scale. Reaching the end takes 2 ln 2, about 1.39 s of real time, so after 1.05 s the scale is
  // still near 0.59.
  Tween scaled = Tweens::To(get, set, 0.5f, 1.0f, owner).SetEase(Ease::Linear);
  runner.StepSeconds(1.05);
  EXPECT_TRUE(scaled.IsActive());  // it slowed itself down
  EXPECT_GT(scale, 0.5f);
  scaled.Kill();
  Time::SetTimeScale(1.0f);
  // Has to be unscaled: on the scaled clock, a linear run to 0 would slow down without ever
  // arriving.
  Tween unscaled = Tweens::To(get, set, 0.0f, 1.0f, owner).SetEase(Ease::Linear).SetUnscaled();
  runner.StepSeconds(1.05);
  EXPECT_FALSE(unscaled.IsActive());
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TweenTest, ZeroLengthTweenAppliesItsEndAtTheNextUpdate) {
  Tween t = Tweens::MoveX(tr, 9, 0.0f);
  Record(t);
  EXPECT_EQ(tr.position().x, 0.0f);  // not at creation
  Time::SetTimeScale(0.0f);         // and not held back by a paused clock
  runner.Step();
  EXPECT_EQ(tr.position().x, 9.0f);
  EXPECT_EQ(events, "USC");
}

TEST_F(TweenTest, CallbacksChainFurtherTweensThroughMinus360) {
  // The frying-pan flip: four half turns, each started by the previous one's completion.
  std::vector<float> targets = {-180, -360, -180, -360};
  std::vector<float> midZ;
  int legs = 0;
  // Captures itself by reference and is handed on as the completion callback, so it and the
  // counter must outlive the whole chain. The counter check also keeps the index inside the four
  // targets.
  std::function<void()> next = [&] {
    if (legs == 4) return;
    float z = targets[static_cast<std::size_t>(legs++)];
    Tweens::LocalRotate(tr, {0, 0, z}, 0.2f).SetEase(Ease::Linear).OnComplete(next);
  };
  next();
  runner.Step(6);  // half of the first leg: -90 written
  ExpectNear(tr.localEulerAngles(), {0, 0, 270}, 0.1f);
  runner.Step(6 + 1 + 6);  // into the second leg, which turns on the same way (through -270 = 90)
  const float z = tr.localEulerAngles().z;
  // A leg turns 180 degrees in 12 frames, 15 per frame, so six frames into the second leg z is
  // near 90. The bounds tolerate a few frames of shift, while a turn the other way would give more
  // than 180.
  EXPECT_GT(z, 45.0f);
  EXPECT_LT(z, 180.0f);
  runner.Step(60);
  EXPECT_EQ(legs, 4);
  ExpectNear(tr.localEulerAngles(), {0, 0, 0}, 1e-2f);
  EXPECT_EQ(TweenManager::Current()->ActiveCount(), 0u);
}

TEST_F(TweenTest, EaseEndpointsAndDefault) {
  // Relies on the enum values running without gaps from 0 to InOutFlash; an ease numbered above
  // that is not checked here.
  for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
    const auto e = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
    // Input outside 0 to 1 is clamped to the nearer end.
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
    // Close to the ends the curve must already be near the end value, so the exact results at 0
    // and 1 cannot hide a jump.
    EXPECT_NEAR(EvaluateEase(e, 0.999f), 1.0f, 0.1f);
    EXPECT_NEAR(EvaluateEase(e, 0.001f), 0.0f, 0.1f);
  }
  // Out-quad at one half: 1 - 0.5 * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::Unset, 0.5f), 0.75f);  // out-quad
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutCubic, 0.5f), 0.5f);
  // The back eases leave the 0 to 1 range on purpose, so results must not be clamped.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
  // Flash peaks before its end, falls back, and is at 1 again when it finishes.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.6f), 1.0f, 1e-5f);
  EXPECT_LT(EvaluateEase(Ease::Flash, 0.8f), 0.75f);
}

TEST_F(TweenTest, ShakeMovesThenReturnsToStart) {
  tr.SetLocalPosition({2, 3, 0});
  Tween t = Tweens::ShakePosition(tr, 0.5f, Vector3(0, 0.3f, 0), 6, 90, false, true);
  int steps = 0;
  t.OnStepComplete([&] { ++steps; });
  float maxDy = 0;
  for (int i = 0; i < 40; ++i) {
    runner.Step();
    // Keeps the largest distance from the start height, because the final position alone would
    // also match a shake that never moved.
    maxDy = std::max(maxDy, std::abs(tr.localPosition().y - 3.0f));
    EXPECT_EQ(tr.localPosition().x, 2.0f);  // strength 0 on x
  }
  EXPECT_GT(maxDy, 0.05f);
  EXPECT_LE(maxDy, 0.3f + 1e-5f);
  EXPECT_EQ(tr.localPosition(), Vector3(2, 3, 0));
  EXPECT_EQ(steps, 1);
}

TEST_F(TweenTest, LoopsRestartYoyoIncremental) {
  struct Case {
    LoopType type;
    int loops;
    float end;
  };
  // Moving by 2 per loop: Restart ends at 2 whatever the count, Yoyo is back at 0 after two loops
  // and at 2 after three, and Incremental adds up to 2 + 2 + 2 = 6.
  for (Case c : {Case{LoopType::Restart, 3, 2.0f}, Case{LoopType::Yoyo, 2, 0.0f}, Case{LoopType::Yoyo, 3, 2.0f},
                 Case{LoopType::Incremental, 3, 6.0f}}) {
    // Joins type and count into one number, so that the two Yoyo cases can be told apart in a
    // failure.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    tr.SetPosition({0, 0, 0});
    events.clear();
    Tween t = Tweens::MoveX(tr, 2, 0.25f).SetLoops(c.loops, c.type).SetEase(Ease::Linear);
    Record(t);
    runner.Step(80);
    EXPECT_EQ(tr.position().x, c.end);
    // One step completion per loop, the last one included, followed by the single completion.
    EXPECT_EQ(std::count(events.begin(), events.end(), 'S'), c.loops);
    EXPECT_EQ(events.back(), 'C');
  }
}

TEST_F(TweenTest, DelayRelativeAndSpeed) {
  Tween t = Tweens::MoveX(tr, 3, 0.5f).SetDelay(0.5f).SetRelative();
  runner.Step(10);
  tr.SetPosition({10, 0, 0});  // moved during the delay: the start is read when the delay ends
  // That makes 35 frames, five beyond the 30 of the delay, so the move has begun but not finished.
  runner.Step(25);
  EXPECT_TRUE(t.IsActive());
  EXPECT_GT(tr.position().x, 10.0f);
  runner.Step(30);
  // Relative: the target 3 is added to the start of 10 read after the delay.
  EXPECT_EQ(tr.position().x, 13.0f);

  Tween fast = Tweens::MoveY(tr, 1, 1.0f).SetSpeed(2.0f);
  // At speed 2 the 1 s tween is done in about 30 frames.
  runner.Step(31);
  EXPECT_FALSE(fast.IsActive());
  EXPECT_EQ(tr.position().y, 1.0f);
}

TEST_F(TweenTest, OverlappingTweensWriteInCreationOrder) {
  Tweens::MoveX(tr, 10, 1.0f).SetEase(Ease::Linear);
  Tween later = Tweens::MoveX(tr, -10, 1.0f).SetEase(Ease::Linear);
  runner.Step(30);
  // Both tweens write x in the same frame and the later one writes last, so its value, around -5
  // at half time, is what remains.
  EXPECT_LT(tr.position().x, 0.0f);
  EXPECT_TRUE(later.IsActive());
}

// The two failures end differently: a throwing setter kills its tween, while a throwing update
// callback is logged and its tween still reaches its end and completes.
TEST_F(TweenTest, ThrowingSetterOrCallbackIsLoggedAndContained) {
  float v = 0;
  Lifetime owner;
  Tween bad = Tweens::To([&] { return v; }, [](float) { throw std::runtime_error("boom"); }, 1.0f, 0.5f, owner);
  bool completed = false;
  Tweens::MoveX(tr, 2, 0.2f).OnUpdate([] { throw std::runtime_error("update"); }).OnComplete([&] {
    completed = true;
  });
  EXPECT_NO_THROW(runner.Step(30));
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(runner.log().Contains("boom", LogLevel::Error));
  EXPECT_TRUE(runner.log().Contains("update", LogLevel::Error));
  EXPECT_TRUE(completed);
  EXPECT_EQ(tr.position().x, 2.0f);
}

TEST_F(TweenTest, PauseAndPlay) {
  Tween t = Tweens::MoveX(tr, 1, 0.5f);
  runner.Step(5);
  t.Pause();
  const float x = tr.position().x;
  // Far longer than the rest of the tween, so x would change if pausing did not hold it. The
  // paused tween stays active, which lets Play() resume it.
  runner.Step(60);
  EXPECT_EQ(tr.position().x, x);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  runner.Step(60);
  EXPECT_EQ(tr.position().x, 1.0f);
}

}  // namespace
