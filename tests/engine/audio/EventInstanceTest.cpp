/*
 * Pins down the life of an event instance as seen through its handles: create, start, pause, stop,
 * release, and what a handle does once its instance is gone. Handles are plain values that refer
 * to a slot in the audio system, so several can outlive the instance they name and must then do
 * nothing. Release gives up ownership without stopping the sound: a playing instance is freed when
 * it ends, an idle one immediately. Most tests use the fixture's small bank and advance time
 * through the runner, because voices and timelines move only when it steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/audio/AudioFixture.h"

using audiotest::AudioTest;
using engine::EventInstance;
using engine::PlaybackState;
using engine::StopMode;

TEST_F(AudioTest, ReleasedInstanceStaysUsableUntilItEndsThenReadsInvalid) {
  EventInstance shot = Play("event:/Shot");
  shot.Release();
  EXPECT_TRUE(shot.IsValid());
  EXPECT_TRUE(shot.IsPlaying());
  runner.Step();
  EXPECT_TRUE(Sounding("click"));
  EXPECT_TRUE(shot.SetParameter("x", 1) == false);  // still usable: calls reach it, it just has no "x"
  shot.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(shot.GetVolume(), 0.5f);
  runner.StepSeconds(0.15);  // the click is 0.08 s long
  EXPECT_FALSE(shot.IsValid());
  EXPECT_FALSE(Sounding("click"));
  // A dead handle answers queries with neutral values, here Stopped, instead of failing.
  EXPECT_EQ(shot.GetPlaybackState(), PlaybackState::Stopped);
  shot.Release();  // twice: harmless
  shot.Start();    // on an invalid handle: nothing
  runner.Step();
  EXPECT_FALSE(Sounding("click"));
  EXPECT_EQ(sys.InstanceCount(), 0u);
}

TEST_F(AudioTest, ReleaseOfAnInstanceThatIsNotPlayingFreesItAtOnce) {
  EventInstance never = sys.CreateInstance("event:/Loop");
  EXPECT_TRUE(never.IsValid());
  EXPECT_FALSE(never.IsPlaying());  // created, not started
  // Nothing is playing, so there is no end to wait for and the slot is freed inside this call.
  never.Release();
  EXPECT_FALSE(never.IsValid());
  never.Release();
  EXPECT_EQ(sys.InstanceCount(), 0u);
}

TEST_F(AudioTest, UnreleasedInstanceThatEndedStaysValidAndCanStartAgain) {
  EventInstance shot = Play("event:/Shot");
  runner.StepSeconds(0.2);
  // Nobody released it, so the instance stays with its owner after the sound has ended and can be
  // started again.
  EXPECT_TRUE(shot.IsValid());
  EXPECT_FALSE(shot.IsPlaying());
  shot.Start();
  runner.Step();
  EXPECT_TRUE(Sounding("click"));
}

TEST_F(AudioTest, SlotReuseDoesNotReviveOldHandles) {
  EventInstance a = sys.CreateInstance("event:/Shot");
  a.Release();
  EventInstance b = sys.CreateInstance("event:/Loop");  // takes a's slot
  EXPECT_FALSE(a.IsValid());
  EXPECT_TRUE(b.IsValid());
  // The old handle points at the slot that b now holds. Had the slot alone been compared, this
  // call would start b.
  a.Start();
  runner.Step();
  EXPECT_FALSE(b.IsPlaying());
}

TEST_F(AudioTest, ParametersByNameSkipMissingOnesAndClampToTheirRange) {
  EventInstance loop = sys.CreateInstance("event:/Loop");
  EXPECT_TRUE(loop.HasParameter("RPM"));
  EXPECT_TRUE(loop.HasParameter("rpm"));  // a case slip still finds it
  EXPECT_FALSE(loop.HasParameter("Fight"));
  EXPECT_FALSE(loop.SetParameter("Fight", 1));
  EXPECT_FALSE(loop.GetParameter("Fight").IsValid());
  EXPECT_FALSE(loop.GetParameterValue("Fight").has_value());
  // Set before Start, so the first voice already has the pitch for RPM 50.
  EXPECT_TRUE(loop.SetParameter("RPM", 50));
  loop.Start();
  runner.Step();
  ASSERT_NE(VoiceOf("engine_loop"), nullptr);
  EXPECT_NEAR(VoiceOf("engine_loop")->params.pitch, 1.5f, 1e-4);

  engine::ParameterHandle rpm = loop.GetParameter("RPM");
  ASSERT_TRUE(rpm.IsValid());
  rpm.SetValue(500);  // beyond the range: clamped to 100
  EXPECT_FLOAT_EQ(rpm.GetValue(), 100.0f);
  rpm.SetValue(std::nanf(""));  // not a number: back to the default
  EXPECT_FLOAT_EQ(rpm.GetValue(), 0.0f);
  rpm.SetValue(100);
  runner.Step();
  EXPECT_NEAR(VoiceOf("engine_loop")->params.pitch, 2.0f, 1e-4);

  loop.Stop(StopMode::Immediate);
  loop.Release();
  // A parameter handle depends on its instance: freeing the instance makes it invalid too, and a
  // later SetValue does nothing.
  EXPECT_FALSE(rpm.IsValid());
  rpm.SetValue(3);  // harmless
}

TEST_F(AudioTest, MissingPathLogsOnceAndPlaysNothing) {
  EventInstance a = sys.CreateInstance("event:/Nowhere");
  EventInstance b = sys.CreateInstance("event:/Nowhere");
  sys.PlayOneShot("event:/Nowhere", engine::Vector3(1, 2, 3));
  EXPECT_FALSE(a.IsValid());
  EXPECT_FALSE(b.IsValid());
  // Three requests for the same unknown path, one of them a one-shot, share a single warning.
  EXPECT_EQ(runner.log().Count("event:/Nowhere", engine::LogLevel::Warning), 1);
  // Every call on the empty handle is a no-op.
  a.Start();
  a.SetParameter("Fight", 1);
  a.Set3DAttributes(engine::Vector3(1, 0, 0));
  a.Stop();
  a.Release();
  EXPECT_FALSE(a.HasParameter("Fight"));
  EXPECT_EQ(a.path(), "");
  runner.Step();
  EXPECT_TRUE(device().voices().empty());
  EXPECT_FALSE(sys.CreateInstance("").IsValid());  // an empty path is not even worth a line
  // Still the one warning from above, so neither the calls on the empty handle nor the empty path
  // added a line.
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Warning), 1);
}

TEST_F(AudioTest, StopWithFadeFadesOverTheEventsFadeOutTime) {
  EventInstance loop = Play("event:/Loop");
  loop.Release();
  runner.Step();
  loop.Stop(StopMode::AllowFadeout);
  // A fading instance counts as playing, so IsPlaying alone does not tell Stopping from a normal
  // run.
  EXPECT_EQ(loop.GetPlaybackState(), PlaybackState::Stopping);
  EXPECT_TRUE(loop.IsPlaying());
  runner.StepSeconds(0.25);
  ASSERT_NE(VoiceOf("engine_loop"), nullptr);
  // Half of the 0.5 s fade has passed, so the gain is near 0.5. The tolerance allows for time that
  // advances in whole frames.
  EXPECT_NEAR(VoiceOf("engine_loop")->params.gain, 0.5f, 0.05f);
  runner.StepSeconds(0.3);
  EXPECT_FALSE(Sounding("engine_loop"));
  // The release came before the stop, so the end of the fade also frees the instance.
  EXPECT_FALSE(loop.IsValid());
}

TEST_F(AudioTest, ImmediateStopSilencesAtOnce) {
  EventInstance loop = Play("event:/Loop");
  runner.Step();
  loop.Stop(StopMode::Immediate);
  // No Step since the stop: the voice is removed within the call itself, not at the next update.
  EXPECT_FALSE(Sounding("engine_loop"));
  EXPECT_TRUE(loop.IsValid());  // not released
  EXPECT_EQ(loop.GetPlaybackState(), PlaybackState::Stopped);
}

TEST_F(AudioTest, PauseFreezesTheTimelineAndResumeGoesOn) {
  EventInstance shot = Play("event:/Shot");
  shot.Release();
  runner.Step();
  shot.SetPaused(true);
  // Many times the click's 0.08 s. If the timeline ran on during the pause, the released instance
  // would be gone by now.
  runner.StepSeconds(0.5);
  EXPECT_TRUE(shot.IsValid());
  EXPECT_TRUE(shot.GetPaused());
  ASSERT_NE(VoiceOf("click"), nullptr);
  EXPECT_TRUE(VoiceOf("click")->params.paused);
  shot.SetPaused(false);
  runner.StepSeconds(0.15);
  EXPECT_FALSE(shot.IsValid());
}

TEST_F(AudioTest, StartOnAPlayingInstanceRestartsIt) {
  EventInstance loop = Play("event:/Loop");
  runner.StepSeconds(0.5);
  // started() keeps a record of voice starts, including those that have ended, so one more entry
  // means a new voice and not the old one carried on.
  const std::size_t before = device().started().size();
  loop.Start();
  runner.Step();
  EXPECT_EQ(device().started().size(), before + 1);
  ASSERT_NE(VoiceOf("engine_loop"), nullptr);
  // An offset of 0 shows that the loop began again instead of resuming from 0.5 s.
  EXPECT_DOUBLE_EQ(VoiceOf("engine_loop")->startOffset, 0.0);
}

TEST(AudioHandles, HandlesFromAnEngineThatIsGoneAreInert) {
  static EventInstance kept;  // like the music statics that survive scene and engine changes
  {
    // The inner block destroys this engine, and its audio system with it, while the static handle
    // stays.
    engine::testing::Runner first(audiotest::Config());
    auto* sys = engine::Engine::Current()->GetService<engine::AudioSystem>();
    sys->SetBank(engine::audio::Bank::Parse(audiotest::kBank, "test-bank.json"));
    kept = sys->CreateInstance("event:/Loop");
    kept.Start();
    EXPECT_TRUE(kept.IsValid());
  }
  EXPECT_FALSE(kept.IsValid());  // no engine at all
  engine::testing::Runner second(audiotest::Config());
  auto* sys = engine::Engine::Current()->GetService<engine::AudioSystem>();
  sys->SetBank(engine::audio::Bank::Parse(audiotest::kBank, "test-bank.json"));
  EventInstance fresh = sys->CreateInstance("event:/Loop");  // same slot and generation in a new system
  EXPECT_TRUE(fresh.IsValid());
  EXPECT_FALSE(kept.IsValid());
  // These calls would stop and free the fresh instance if slot and generation were all that a
  // handle compared, since both match here.
  kept.Stop(StopMode::Immediate);
  kept.Release();
  EXPECT_TRUE(fresh.IsValid());
  // The static outlives the test, so it is emptied here and carries no stale handle further.
  kept = {};
}

TEST_F(AudioTest, LeakedInstancesAreCappedAndReleasingMakesRoomAgain) {
  std::vector<EventInstance> leaked;
  // Created but not started or released, so each one keeps its slot. The 4096th still succeeds and
  // the next is refused, whichever event it asks for.
  for (int i = 0; i < 4096; ++i) leaked.push_back(sys.CreateInstance("event:/Shot"));
  EXPECT_TRUE(leaked.back().IsValid());
  EXPECT_FALSE(sys.CreateInstance("event:/Shot").IsValid());
  EXPECT_FALSE(sys.CreateInstance("event:/Loop").IsValid());
  EXPECT_EQ(runner.log().Count("instances alive", engine::LogLevel::Warning), 1);
  // An idle instance is freed at once, so one release makes room for one new instance without a
  // Step.
  leaked.front().Release();
  EXPECT_TRUE(sys.CreateInstance("event:/Loop").IsValid());
}
