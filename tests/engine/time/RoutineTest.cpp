/*
 * Checks when coroutines started on a component resume, be it after frames, scaled or real
 * seconds, conditions, child routines, asynchronous operations or physics steps, and how they end.
 * A test starts a routine, which runs up to its first wait within the start call, then steps the
 * engine; the routine records frame numbers or counts its steps as it goes. Frames count from 1
 * and last a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Component.h"
#include "engine/testing/Runner.h"
#include "engine/time/Time.h"

using engine::Object;
using engine::Routine;

namespace {

struct Host : engine::Component {};

// Runs `body` as a routine on a fresh host and records the frame numbers at which each step ran.
struct Fixture {
  // Declared first, so the engine exists before the host object is created in it.
  engine::testing::Runner runner;
  Host* host = Object::Create("Host")->AddComponent<Host>();
  std::vector<long> frames;
  void Mark() { frames.push_back(engine::Time::frameCount()); }
};

}  // namespace

TEST(Routines, FirstStepRunsInsideTheStartCall) {
  Fixture f;
  bool ran = false;
  // The pointer is passed as an argument because coroutine parameters are copied into the
  // coroutine's own frame. A capture would live in the lambda object, which is gone once this
  // statement ends, while a suspended routine may resume later.
  f.host->StartRoutine([](bool* r) -> Routine {
    *r = true;
    co_return;
  }(&ran));
  EXPECT_TRUE(ran);
}

struct WaitCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  std::function<Routine(Fixture*)> body;
  std::vector<long> expectedFrames;  // frames (1-based) at which Mark() ran after the start at frame 0
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumesWhenItShould) {
  Fixture f;
  f.host->StartRoutine(GetParam().body(&f));
  // Enough for the longest wait among the cases, which ends in frame 60.
  f.runner.Step(80);
  EXPECT_EQ(f.frames, GetParam().expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RoutineWaits,
    ::testing::Values(
        WaitCase{"NextFrameOncePerFrame",
                 [](Fixture* f) -> Routine {
                   for (int i = 0; i < 3; ++i) {
                     co_await engine::NextFrame();
                     f->Mark();
                   }
                 },
                 {1, 2, 3}},
        WaitCase{"ZeroSecondsMeansNextFrame",
                 [](Fixture* f) -> Routine {
                   // Even a zero wait gives up the frame, so two in a row resume in frames 1 and
                   // 2.
                   co_await engine::WaitForSeconds(0);
                   f->Mark();
                   co_await engine::WaitForSeconds(0);
                   f->Mark();
                 },
                 {1, 2}},
        // One second at 60 frames per second: the first frame whose start time reaches 1 s.
        WaitCase{"ScaledSeconds",
                 [](Fixture* f) -> Routine {
                   co_await engine::WaitForSeconds(1.0f);
                   f->Mark();
                 },
                 {60}},
        WaitCase{"EndOfFrameResumesInTheSameFrame",
                 [](Fixture* f) -> Routine {
                   co_await engine::NextFrame();
                   f->Mark();
                   co_await engine::WaitForEndOfFrame{};
                   f->Mark();
                 },
                 {1, 1}},
        WaitCase{"WaitUntilIsTestedFromTheNextFrame",
                 [](Fixture* f) -> Routine {
                   co_await engine::WaitUntil([] { return engine::Time::frameCount() >= 5; });
                   f->Mark();
                   // The condition holds already, yet it is first tested a frame later: 6, not 5.
                   co_await engine::WaitUntil([] { return true; });
                   f->Mark();
                 },
                 {5, 6}},
        WaitCase{"ChildRoutineResumesTheParentWhenItEnds",
                 [](Fixture* f) -> Routine {
                   // The child gets the fixture as a parameter, not a capture. It ends in frame 2
                   // and the parent goes on within that same frame.
                   co_await [](Fixture* g) -> Routine {
                     co_await engine::NextFrame();
                     co_await engine::NextFrame();
                     g->Mark();
                   }(f);
                   f->Mark();
                 },
                 {2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, CustomWaitObjectHoldsAtLeastOneFrame) {
  struct Never : engine::CustomYieldInstruction {
    bool keepWaiting() const override { return false; }
  };
  // Static storage lets the captureless lambda name it and keeps it alive while the routine is
  // suspended.
  static const Never never;
  Fixture f;
  f.host->StartRoutine([](Fixture* g) -> Routine {
    co_await engine::WaitFor(never);
    g->Mark();
  }(&f));
  EXPECT_TRUE(f.frames.empty());
  f.runner.Step();
  EXPECT_EQ(f.frames, (std::vector<long>{1}));
}

TEST(Routines, RealtimeWaitIgnoresTheTimeScale) {
  Fixture f;
  engine::Time::SetTimeScale(0.5f);
  f.host->StartRoutine([](Fixture* g) -> Routine {
    // Half a real second is 30 frames whatever the scale.
    co_await engine::WaitForSecondsRealtime(0.5f);
    g->Mark();
    co_await engine::WaitForSeconds(0.5f);
    g->Mark();
  }(&f));
  f.runner.Step(120);
  ASSERT_EQ(f.frames.size(), 2u);
  EXPECT_EQ(f.frames[0], 30);
  EXPECT_EQ(f.frames[1], 90);  // half a scaled second takes a whole second at scale 0.5
}

TEST(Routines, AsyncOperationResumesOnceDone) {
  Fixture f;
  auto op = std::make_shared<engine::AsyncOperation>();
  f.host->StartRoutine([](Fixture* g, std::shared_ptr<engine::AsyncOperation> o) -> Routine {
    co_await engine::WaitFor(o);
    g->Mark();
  }(&f, op));
  f.runner.Step(3);
  EXPECT_TRUE(f.frames.empty());
  // Completed between frames 3 and 4, so the routine resumes in frame 4.
  op->Complete();
  f.runner.Step();
  EXPECT_EQ(f.frames, (std::vector<long>{4}));
}

TEST(Routines, OwnerDeathDropsTheRoutineSilently) {
  Fixture f;
  int steps = 0;
  auto owner = std::make_unique<engine::Lifetime>();
  f.host->StartRoutine([](int* s) -> Routine {
    for (;;) {
      ++*s;
      co_await engine::NextFrame();
    }
  }(&steps), *owner);
  f.runner.Step(2);
  // One step inside the start call and one in each of the two frames.
  EXPECT_EQ(steps, 3);
  owner.reset();
  f.runner.Step(2);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(f.host->RoutineCount(), 0u);
  EXPECT_EQ(f.runner.log().CountAtLeast(engine::LogLevel::Warning), 0);
}

TEST(Routines, ThrowingRoutineIsStoppedAndLogged) {
  Fixture f;
  int after = 0;
  f.host->StartRoutine([](int* a) -> Routine {
    co_await engine::NextFrame();
    throw std::runtime_error("routine failed");
    ++*a;
  }(&after));
  f.runner.Step(3);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(f.runner.log().Contains("routine failed", engine::LogLevel::Error));
  EXPECT_EQ(f.host->RoutineCount(), 0u);
}

TEST(Routines, StopRoutineFromInsideItself) {
  Fixture f;
  int steps = 0;
  // Filled in when the start call returns, which is after the first step has run, so the routine
  // reads it only past its first wait.
  engine::RoutineHandle self;
  self = f.host->StartRoutine([](int* s, engine::RoutineHandle* h, Host* host) -> Routine {
    for (;;) {
      ++*s;
      co_await engine::NextFrame();
      host->StopRoutine(*h);
    }
  }(&steps, &self, f.host));
  f.runner.Step(3);
  EXPECT_EQ(steps, 2);  // a routine that stops itself runs on to its next wait, then ends
  EXPECT_FALSE(self.Running());
}

TEST(Routines, FixedStepWaitRunsWithThePhysicsStep) {
  Fixture f;
  int fixedSteps = 0;
  f.host->StartRoutine([](int* n) -> Routine {
    for (;;) {
      co_await engine::WaitForFixedUpdate{};
      EXPECT_TRUE(engine::Time::inFixedTimeStep());
      ++*n;
    }
  }(&fixedSteps));
  f.runner.Step(60);
  // About 50 physics steps fit in one second; one either way is allowed for where the steps fall
  // against the frames.
  EXPECT_NEAR(fixedSteps, 50, 1);
}
