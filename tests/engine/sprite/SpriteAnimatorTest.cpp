/*
 * Drives an animator over a small demo library and records what it reports: frame events,
 * completions and the order between them. Most tests advance the clock by hand with exact times,
 * and one lets the engine's own frames do it. Time multiplied by the clip's rate gives a position
 * in frames, and each whole step passed shows a frame and delivers its event, if it has one.
 * Playing a clip that is already running doesn't restart it, and the other rules for starting,
 * pausing, stopping and replacing clips build on that.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAnimator.h"
#include "SpriteTestSupport.h"

using namespace engine;

namespace {

// The demo collection: "walk" loops 4 frames at 8 fps with STEP0 on frame 1 and STEP1 on frame 3;
// "hit" runs 3 frames once at 12 fps with HIT on frame 1 and STOP on frame 2; "idle" is Single.
struct Animated {
  Object* obj = nullptr;
  Sprite* sprite = nullptr;
  SpriteAnimator* anim = nullptr;
  std::vector<std::string> events;  // "clip:frame:text" in delivery order
  // Completion is announced in two ways, through a single callback and through an event with
  // subscribers. Each has its own counter, so neither can be missed or sent twice unnoticed.
  int completedSlot = 0;
  int completedEvent = 0;
  std::vector<std::string> order;  // events and completions interleaved

  // Needs a running engine, so the runner must exist first. The callbacks capture this object's
  // address, so it must stay where it is after the call.
  void Make() {
    obj = Object::Create("hero");
    sprite = obj->AddComponent<Sprite>();
    sprite->SetSprite(SpriteCollection::Load("sprites/demo"), "walk_0");
    anim = obj->AddComponent<SpriteAnimator>();
    anim->SetLibrary(SpriteAnimationLibrary::LoadFromResources("sprites/demo"));
    anim->SetFrameEventCallback([this](SpriteAnimator&, const SpriteAnimationClip& c, int f) {
      std::string e = c.name + ":" + std::to_string(f) + ":" + c.frames[static_cast<std::size_t>(f)].eventInfo;
      events.push_back(e);
      order.push_back(e);
    });
    anim->SetCompletedCallback([this](SpriteAnimator&, const SpriteAnimationClip& c) {
      ++completedSlot;
      order.push_back("completed:" + c.name);
    });
    anim->completed.Subscribe([this](SpriteAnimator&, const SpriteAnimationClip&) { ++completedEvent; });
  }
};

TEST(SpriteAnimatorLoop, AnimationPhaseAdvancesWithScaledFrameTime) {
  // 0.3 s at 8 frames per second is 2.4 steps, so a single engine frame passes more than one
  // animation frame.
  engine::testing::Runner slow{spritetest::Config(0.3)};  // 2.4 frames of the walk per engine frame
  Animated b;
  b.Make();
  b.anim->Play("walk");
  slow.Step(2);  // 0.6 s: steps 1..4 -> frames 1, 2, 3, 0
  // Two engine frames make 0.6 x 8 = 4.8 steps, of which four are complete. Frames 2 and 0 are
  // passed too but have no event text, so they aren't listed.
  EXPECT_EQ(b.events, (std::vector<std::string>{"walk:1:STEP0", "walk:3:STEP1"}));
  EXPECT_EQ(b.anim->CurrentFrame(), 0);
  b.anim->SetEnabled(false);
  slow.Step(2);
  EXPECT_EQ(b.events.size(), 2u) << "a disabled animator does not advance";
}

class SpriteAnimatorTest : public ::testing::Test {
 protected:
  // Declared before the animated object, so the engine is up before anything is created in it and
  // is torn down after it.
  engine::testing::Runner runner{spritetest::Config()};
  Animated a;
  void SetUp() override {
    a.Make();
    // A failed assert in SetUp keeps the test body from running, so the tests can use the library
    // and its clips without checking again.
    ASSERT_NE(a.anim->library(), nullptr);
    ASSERT_TRUE(a.anim->HasClip("walk"));
  }
};

TEST_F(SpriteAnimatorTest, LongFrameDeliversEveryPassedEventOnceInOrder) {
  a.anim->Play("walk");
  // 0.7 s at 8 fps passes steps 1..5: frames 1, 2, 3, 0, 1 -> STEP0, STEP1, STEP0.
  a.anim->Advance(0.7f);
  // 0.7 x 8 = 5.6, so five steps are complete and the last lands on 5 mod 4 = 1. STEP0 appears
  // twice because the loop passes frame 1 twice.
  EXPECT_EQ(a.events, (std::vector<std::string>{"walk:1:STEP0", "walk:3:STEP1", "walk:1:STEP0"}));
  EXPECT_EQ(a.anim->CurrentFrame(), 1);
  EXPECT_EQ(a.sprite->CurrentSpriteName(), "walk_1");
  // A frame inside the same step delivers nothing again.
  a.anim->Advance(0.01f);
  // 0.71 x 8 = 5.68 is still within step 5, so no new frame is entered.
  EXPECT_EQ(a.events.size(), 3u);
}

TEST_F(SpriteAnimatorTest, OnceClipCompletesOnceAfterItsLastEvent) {
  a.anim->Play("hit");
  a.anim->Advance(1.0f);  // far past the 0.25 s clip in one update
  EXPECT_EQ(a.order, (std::vector<std::string>{"hit:1:HIT", "hit:2:STOP", "completed:hit"}));
  EXPECT_EQ(a.completedSlot, 1);
  EXPECT_EQ(a.completedEvent, 1);
  EXPECT_FALSE(a.anim->Playing());
  EXPECT_FALSE(a.anim->IsPlaying("hit"));
  EXPECT_EQ(a.anim->CurrentFrame(), 2) << "the last frame stays shown";
  // The clip has ended, so more time must neither move it nor announce the end again.
  a.anim->Advance(1.0f);
  EXPECT_EQ(a.completedSlot, 1);
  EXPECT_EQ(a.completedEvent, 1);
}

TEST_F(SpriteAnimatorTest, CompletionNeedsTheLastFrameToRunOut) {
  a.anim->Play("hit");
  // The position is 2.5, halfway through the last of three frames. The next twelfth of a second
  // takes it to 3.5, past the end at 3, and only then is the clip complete.
  a.anim->Advance(2.5f / 12.0f);  // on the last frame, not past it
  EXPECT_EQ(a.anim->CurrentFrame(), 2);
  EXPECT_TRUE(a.anim->IsPlaying("hit"));
  EXPECT_EQ(a.completedSlot, 0);
  a.anim->Advance(1.0f / 12.0f);
  EXPECT_EQ(a.completedSlot, 1);
}

TEST_F(SpriteAnimatorTest, PlayOfTheRunningClipFromZeroOnlyChangesTheRate) {
  a.anim->Play("walk");
  a.anim->Advance(0.3f);  // frame 2, 0.3 s in
  const float before = a.anim->ClipTimeSeconds();
  a.events.clear();
  a.anim->Play("walk", 0.0f, 16.0f);
  EXPECT_EQ(a.anim->CurrentFrame(), 2);
  // At 0.3 s and 8 fps the position is 2.4. To stay there at 16 fps the clip time must become 0.15
  // s, so changing the rate rescales the time and doesn't make the picture jump.
  EXPECT_FLOAT_EQ(a.anim->ClipTimeSeconds() * 16.0f, before * 8.0f) << "same frame position, new rate";
  EXPECT_FLOAT_EQ(a.anim->ClipFps(), 16.0f);
  EXPECT_TRUE(a.events.empty());
  a.anim->Play("walk", 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(a.anim->ClipFps(), 8.0f) << "0 or less keeps the clip's own rate";
}

TEST_F(SpriteAnimatorTest, PlayRulesTable) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the setup lambdas capture nothing and get the
    // animator as an argument.
    void (*before)(SpriteAnimator&);
    const char* clip;
    float startTime;
    int expectFrame;
    bool expectPlaying;
  };
  // A start of 0.3 s at 8 fps is position 2.4, hence frame 2. A start of 5 s is far beyond the
  // 0.25 s of the once clip, so it shows its last frame and is no longer playing.
  const Case cases[] = {
      {"start time above 0 jumps there", [](SpriteAnimator& s) { s.Play("walk"); s.Advance(0.1f); }, "walk", 0.3f, 2, true},
      {"a finished once clip restarts", [](SpriteAnimator& s) { s.Play("hit"); s.Advance(1.0f); }, "hit", 0.0f, 0, true},
      {"stop then play restarts", [](SpriteAnimator& s) { s.Play("walk"); s.Advance(0.3f); s.Stop(); }, "walk", 0.0f, 0, true},
      {"another clip starts from its beginning", [](SpriteAnimator& s) { s.Play("walk"); s.Advance(0.3f); }, "sway", 0.0f, 0, true},
      {"a start past a once clip's end completes it", [](SpriteAnimator&) {}, "hit", 5.0f, 2, false},
      {"a single-frame clip shows and does not run", [](SpriteAnimator& s) { s.Play("walk"); }, "idle", 0.0f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each row, so no clip or time carries over from the one before.
    Animated b;
    b.Make();
    c.before(*b.anim);
    b.anim->Play(c.clip, c.startTime);
    EXPECT_EQ(b.anim->CurrentFrame(), c.expectFrame);
    EXPECT_EQ(b.anim->Playing(), c.expectPlaying);
    EXPECT_EQ(b.anim->CurrentClip()->name, c.clip);
  }
}

TEST_F(SpriteAnimatorTest, PlayAskedEveryFrameDeliversEventsOnce) {
  // Callers that play their idle clip every frame (the barman, a dragged crate) must not re-fire it.
  auto lib = std::make_shared<SpriteAnimationLibrary>(*a.anim->library());
  // The library was copied first, so the added event changes only the copy that is set on this
  // animator.
  for (auto& c : lib->clips)
    if (c.name == "idle") c.frames[0].eventInfo = "POSE";
  a.anim->SetLibrary(lib);
  for (int i = 0; i < 5; ++i) {
    a.anim->Play("idle");
    a.anim->Play("walk");
    a.anim->Play("walk");
  }
  // No time passes in the loop, and the first frame of the walk has no event, so only the switches
  // to idle are recorded, one per round.
  EXPECT_EQ(a.events, (std::vector<std::string>{"idle:0:POSE", "idle:0:POSE", "idle:0:POSE", "idle:0:POSE", "idle:0:POSE"}))
      << "each switch back to idle shows it anew";
  a.events.clear();
  for (int i = 0; i < 5; ++i) a.anim->Play("idle");
  // The walk was running last, so the first call switches clips and delivers the event. The other
  // four find idle already shown and do nothing.
  EXPECT_EQ(a.events, (std::vector<std::string>{"idle:0:POSE"}));
  a.anim->Stop();
  a.anim->Play("idle");
  EXPECT_EQ(a.events.size(), 2u) << "stop then play shows it again";
}

TEST_F(SpriteAnimatorTest, EndlessTimesAreIgnored) {
  const float inf = std::numeric_limits<float>::infinity();
  a.anim->Play("walk", inf);
  EXPECT_EQ(a.anim->CurrentFrame(), 0);
  a.anim->Advance(inf);
  a.anim->Advance(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(a.anim->CurrentFrame(), 0);
  EXPECT_TRUE(a.anim->IsPlaying("walk"));
  // An eighth of a second is exactly one step at 8 fps. Reaching frame 1 shows that the ignored
  // times left the position at 0.
  a.anim->Advance(0.125f);
  EXPECT_EQ(a.anim->CurrentFrame(), 1);
}

TEST_F(SpriteAnimatorTest, PingPongTurnsAtBothEnds) {
  a.anim->Play("sway");
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    a.anim->Advance(1.0f / 6.0f);
    frames.push_back(a.anim->CurrentFrame());
  }
  // Each advance moves one frame. The end frames are shown once per turn and not twice, so three
  // frames repeat after four steps: 0, 1, 2, 1.
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 1, 0, 1, 2}));
}

TEST_F(SpriteAnimatorTest, FrameEventCallbackIsOneSlotReplacedOnSet) {
  int first = 0, second = 0;
  a.anim->SetFrameEventCallback([&](SpriteAnimator&, const SpriteAnimationClip&, int) { ++first; });
  a.anim->SetFrameEventCallback([&](SpriteAnimator&, const SpriteAnimationClip&, int) { ++second; });
  a.anim->Play("walk");
  // 0.5 x 8 = 4 steps, a full loop back to frame 0, so the next half second would pass both events
  // again if the slot weren't empty.
  a.anim->Advance(0.5f);  // STEP0 and STEP1
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  // Setting null empties the slot, and passing frames with events must then work without a
  // handler.
  a.anim->SetFrameEventCallback(nullptr);
  a.anim->Advance(0.5f);
  EXPECT_EQ(second, 2);
}

TEST_F(SpriteAnimatorTest, CallbackThatPlaysAnotherClipEndsTheOldOnesDelivery) {
  a.anim->SetFrameEventCallback([&](SpriteAnimator& s, const SpriteAnimationClip& c, int f) {
    a.events.push_back(c.name + ":" + std::to_string(f));
    if (c.name == "walk") s.Play("hit");
  });
  a.anim->Play("walk");
  a.anim->Advance(0.4f);  // would pass STEP0 and STEP1; STEP0's handler switches to "hit"
  EXPECT_EQ(a.events, (std::vector<std::string>{"walk:1"}));
  EXPECT_TRUE(a.anim->IsPlaying("hit"));
  // The time left over from the walk isn't spent on the new clip, which begins at its first frame.
  EXPECT_EQ(a.anim->CurrentFrame(), 0);
}

TEST_F(SpriteAnimatorTest, ThrowingHandlerIsLoggedAndPlayGoesOn) {
  a.anim->SetFrameEventCallback([](SpriteAnimator&, const SpriteAnimationClip&, int) { throw std::runtime_error("boom"); });
  a.anim->Play("walk");
  a.anim->Advance(0.5f);
  EXPECT_TRUE(runner.log().Contains("boom", LogLevel::Error));
  // 0.5 s is four steps, from 0 round to 0 again. An exception from the handler must not stop the
  // steps that remain.
  EXPECT_EQ(a.anim->CurrentFrame(), 0);
}

TEST_F(SpriteAnimatorTest, PauseResumeAndDirectFrame) {
  a.anim->Play("walk");
  a.anim->Pause();
  a.anim->Advance(1.0f);
  EXPECT_EQ(a.anim->CurrentFrame(), 0);
  EXPECT_TRUE(a.anim->IsPlaying("walk")) << "paused still counts as running";
  a.anim->Play("walk");  // the running clip from 0: stays paused
  EXPECT_TRUE(a.anim->Paused());
  a.anim->Resume();
  a.anim->Advance(0.125f);
  EXPECT_EQ(a.anim->CurrentFrame(), 1);

  a.anim->Stop();
  a.events.clear();
  // Chooses the clip without running it, so that frames can be shown by hand.
  a.anim->SetClip(a.anim->GetClipByName("hit"));
  // The clip has three frames, so 7 mod 3 = 1.
  a.anim->SetFrame(7);  // wraps into 0..2
  EXPECT_EQ(a.anim->CurrentClip()->name, "hit");
  EXPECT_EQ(a.anim->CurrentFrame(), 1);
  // A clip's frame number is not a sprite number: frame 1 of this clip shows the sprite walk_2.
  EXPECT_EQ(a.sprite->CurrentSpriteName(), "walk_2");
  EXPECT_TRUE(a.events.empty()) << "showing a frame directly delivers no event unless asked";
  a.anim->SetFrame(1, true);
  EXPECT_EQ(a.events, (std::vector<std::string>{"hit:1:HIT"}));
}

TEST_F(SpriteAnimatorTest, LibraryQueriesAndRunTimeReplacement) {
  EXPECT_EQ(a.anim->ClipNames(), (std::vector<std::string>{"walk", "idle", "hit", "sway"}));
  // With no default name set, the first clip in the library is used.
  EXPECT_EQ(a.anim->DefaultClip()->name, "walk");
  a.anim->defaultClipName = "sway";
  EXPECT_EQ(a.anim->DefaultClip()->name, "sway");
  // The id is the clip's position in the list of names above, counted from 0.
  EXPECT_EQ(a.anim->GetClipIdByName("hit"), 2);
  EXPECT_FALSE(a.anim->HasClip("nope"));
  a.anim->Play("nope");
  EXPECT_TRUE(runner.log().Contains("no clip named 'nope'", LogLevel::Warning));

  a.anim->Play("walk");
  // Works on a copy, so taking out the clip doesn't change the library the animator is still
  // playing from.
  auto other = std::make_shared<SpriteAnimationLibrary>(*a.anim->library());
  other->clips.erase(other->clips.begin());  // no "walk" any more
  a.anim->SetLibrary(other);
  // The new library has no clip of the running name, so the animator must let go of it and not
  // keep pointing into the old library.
  EXPECT_EQ(a.anim->CurrentClip(), nullptr);
  EXPECT_FALSE(a.anim->Playing());
  a.anim->Play("hit");
  EXPECT_TRUE(a.anim->IsPlaying("hit"));
}

TEST_F(SpriteAnimatorTest, DestroyedAnimatorLeavesTheRegistry) {
  const auto before = SpriteAnimator::All().size();
  Object::DestroyImmediate(a.obj);
  // Immediate destruction takes the animator off the list at once, with no engine step in between.
  EXPECT_EQ(SpriteAnimator::All().size(), before - 1);
  runner.Step(2);  // the Animation phase must not touch it
}

}  // namespace
