/*
 * Drives an input buffer frame by frame and checks which frames land in its recorded burst, then
 * checks how an input state compares, copies and resets. The buffer tests go through Frame, which
 * steps the engine before it hands the state over.
 */
#include <gtest/gtest.h>

#include "engine/testing/Runner.h"
#include "engine/time/Time.h"
#include "game/core/InputState.h"

using qor::InputBuffer;
using qor::InputState;
using B = InputState::ButtonState;

namespace {
// Feeds one frame through a buffer the way a human input source does.
void Frame(engine::testing::Runner& r, InputState& s, const std::shared_ptr<InputBuffer>& buf, B attack0) {
  r.Step();
  s.attack0 = attack0;
  // A held button (PRESSING) leaves both flags false, so it can carry a burst on but counts
  // neither as a press nor as idle.
  const bool down = attack0 == B::DOWN;
  const bool none = attack0 == B::OFF || attack0 == B::UP;
  buf->ProcessBuffers(s, down, none, buf);
}
}  // namespace

TEST(InputBuffer, AHeldButtonAtPlaySpeedRecordsSevenFrames) {
  engine::testing::Runner r;
  engine::Time::SetTimeScale(1.4f);
  InputState s;
  auto buf = std::make_shared<InputBuffer>();
  Frame(r, s, buf, B::DOWN);
  for (int i = 0; i < 10; ++i) Frame(r, s, buf, B::PRESSING);
  // Eleven frames go in and seven stay: the press and the first six held ones.
  EXPECT_EQ(buf->inputStates()->size(), 7u);
  EXPECT_EQ(buf->state(), InputBuffer::STATE::OFF);
  EXPECT_EQ(&s.buffer(), buf.get());
}

TEST(InputBuffer, ReleasingEndsTheBurstOnThatFrameAndAPressDuringItJoins) {
  engine::testing::Runner r;
  InputState s;
  auto buf = std::make_shared<InputBuffer>();
  Frame(r, s, buf, B::DOWN);
  Frame(r, s, buf, B::DOWN);  // another press while ON: same burst
  Frame(r, s, buf, B::UP);
  ASSERT_EQ(buf->inputStates()->size(), 3u);
  EXPECT_EQ(buf->inputStates()->back().attack0, B::UP);
  EXPECT_EQ(buf->state(), InputBuffer::STATE::OFF);
  auto old = buf->inputStates();
  Frame(r, s, buf, B::DOWN);  // a new burst replaces the list; holders of the old one keep it
  // The three old entries survive because the new burst starts its own list instead of clearing
  // the shared one.
  EXPECT_EQ(old->size(), 3u);
  EXPECT_EQ(buf->inputStates()->size(), 1u);
  buf->Empty();
  EXPECT_TRUE(buf->isEmpy());
}

TEST(InputState, ResetMatchCopyAndAFreshBuffer) {
  InputState a;
  EXPECT_TRUE(a.buffer().isEmpy());
  EXPECT_EQ(a.buffer().state(), InputBuffer::STATE::OFF);
  a.attack0 = B::DOWN;
  a.block = B::PRESSING;
  a.moveVector = {1, 0, 1};
  InputState b;
  b.attack0 = B::DOWN;
  b.grab = B::DOWN;
  EXPECT_TRUE(a.Match(b));  // block, grab and vectors do not count
  b.run = B::PRESSING;
  EXPECT_FALSE(a.Match(b));
  InputState c;
  c.CopyFrom(a, true);
  EXPECT_EQ(&c.buffer(), &a.buffer());
  EXPECT_EQ(c.moveVector, a.moveVector);
  // Taken before Reset, to show that buttons and vectors are cleared while the buffer object stays
  // the same.
  InputBuffer* kept = &a.buffer();
  a.Reset();
  EXPECT_EQ(a.attack0, B::OFF);
  EXPECT_EQ(a.moveVector, engine::Vector3(0));
  EXPECT_EQ(&a.buffer(), kept);
}
