#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "tests/engine/audio/AudioFixture.h"

using audiotest::AudioTest;
using engine::EventInstance;
using engine::StopMode;
using engine::Vector3;

TEST_F(AudioTest, StageSelectsSustainLoopsAtTheirEndAndTheClosingPartPlaysOutAfterRelease) {
  EventInstance fight = sys.CreateInstance("event:/Stage");
  fight.SetParameter("Stage", 1);  // set before the first update: the start picks it
  fight.Start();
  runner.Step();
  EXPECT_TRUE(Sounding("fight_stage1_loop"));
  EXPECT_FALSE(Sounding("fight_stage0_loop"));

  runner.StepSeconds(0.5);
  fight.SetParameter("Stage", 0);  // the running loop finishes its pass first
  runner.StepSeconds(0.3);
  EXPECT_TRUE(Sounding("fight_stage1_loop"));
  runner.StepSeconds(0.3);  // past the 1 s loop end
  EXPECT_TRUE(Sounding("fight_stage0_loop"));
  EXPECT_FALSE(Sounding("fight_stage1_loop"));

  // What the brawl's end does: Stage 6, then release without a stop.
  fight.SetParameter("Stage", 6);
  fight.Release();
  runner.StepSeconds(1.05);
  EXPECT_TRUE(Sounding("fanfare"));
  EXPECT_TRUE(fight.IsValid());
  runner.StepSeconds(1.7);  // the fanfare is 1.6 s
  EXPECT_FALSE(Sounding("fanfare"));
  EXPECT_FALSE(fight.IsValid());
}

TEST_F(AudioTest, SustainLoopHoldsWhileNothingElseIsSelected) {
  EventInstance fight = sys.CreateInstance("event:/Stage");
  fight.SetParameter("Stage", 1);
  fight.Start();
  fight.Release();
  runner.Step();
  fight.SetParameter("Stage", 3);  // no segment for 3: the loop goes on
  runner.StepSeconds(3.0);
  EXPECT_TRUE(Sounding("fight_stage1_loop"));
  EXPECT_TRUE(fight.IsValid());
  fight.Stop();
  runner.StepSeconds(0.6);
  EXPECT_FALSE(fight.IsValid());
}

TEST_F(AudioTest, ParameterGatesALayerThatKeepsTime) {
  EventInstance music = Play("event:/Music");
  runner.Step();
  ASSERT_NE(VoiceOf("drums_loop"), nullptr);
  EXPECT_FLOAT_EQ(VoiceOf("drums_loop")->params.gain, 0.0f);
  EXPECT_FLOAT_EQ(VoiceOf("music_a_loop")->params.gain, 1.0f);
  music.GetParameter("Fight").SetValue(1);
  runner.Step();
  EXPECT_FLOAT_EQ(VoiceOf("drums_loop")->params.gain, 1.0f);
  EXPECT_EQ(device().started().size(), 2u);  // gating changed a gain, it started nothing
}

TEST_F(AudioTest, SnapshotChangesItsBusesWhileItRunsAndFadesBack) {
  Play("event:/Loop");
  Play("event:/Music");
  runner.Step();
  EXPECT_FLOAT_EQ(VoiceOf("engine_loop")->params.gain, 1.0f);

  EventInstance pause = sys.CreateInstance("snapshot:/Pause");
  EXPECT_TRUE(pause.IsSnapshot());
  pause.Start();
  runner.Step();
  EXPECT_FLOAT_EQ(VoiceOf("engine_loop")->params.gain, 0.5f);
  EXPECT_FLOAT_EQ(VoiceOf("engine_loop")->params.lowpass, 1000.0f);
  EXPECT_FLOAT_EQ(VoiceOf("music_a_loop")->params.gain, 1.0f);  // music is on another bus

  pause.Stop(StopMode::AllowFadeout);
  runner.StepSeconds(0.25);
  EXPECT_NEAR(VoiceOf("engine_loop")->params.gain, 0.75f, 0.03f);
  runner.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(VoiceOf("engine_loop")->params.gain, 1.0f);
  EXPECT_TRUE(pause.IsValid());  // kept by its owner, stopped
  EXPECT_FALSE(pause.IsPlaying());
  pause.Start();  // a second pause works the same
  runner.Step();
  EXPECT_FLOAT_EQ(VoiceOf("engine_loop")->params.gain, 0.5f);
}

TEST_F(AudioTest, SnapshotCanScaleAVolumeGroup) {
  Play("event:/Music");
  Play("snapshot:/Quiet");
  runner.Step();
  EXPECT_FLOAT_EQ(VoiceOf("music_a_loop")->params.gain, 0.2f);
}

TEST_F(AudioTest, SnapshotPitchSlowsTheTimelineToo) {
  Play("snapshot:/Slow");
  EventInstance shot = Play("event:/Shot");
  shot.Release();
  runner.Step();
  EXPECT_FLOAT_EQ(VoiceOf("click")->params.pitch, 0.5f);
  runner.StepSeconds(0.12);  // 0.08 s of sound at half speed lasts 0.16 s
  EXPECT_TRUE(shot.IsValid());
  runner.StepSeconds(0.1);
  EXPECT_FALSE(shot.IsValid());
}

TEST_F(AudioTest, VolumeGroupScalesItsBusesOnly) {
  Play("event:/Loop");
  Play("event:/Music");
  engine::VCA sfx = sys.GetVCA("vca:/SFX");
  ASSERT_TRUE(sfx.IsValid());
  EXPECT_FLOAT_EQ(sfx.GetVolume(), 1.0f);
  sfx.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(sfx.GetVolume(), 0.25f);
  runner.Step();
  EXPECT_FLOAT_EQ(VoiceOf("engine_loop")->params.gain, 0.25f);
  EXPECT_FLOAT_EQ(VoiceOf("music_a_loop")->params.gain, 1.0f);

  struct Case {
    float in, stored;
  };
  for (Case c : {Case{10.0f, 10.0f}, Case{-1.0f, 0.0f}, Case{std::nanf(""), 0.0f}, Case{0.0f, 0.0f}}) {
    sfx.SetVolume(c.in);
    EXPECT_FLOAT_EQ(sfx.GetVolume(), c.stored) << c.in;
  }
  EXPECT_EQ(device().Count(engine::audio::AudioRecord::Kind::GroupVolume, "vca:/SFX"), 5);

  EXPECT_FALSE(sys.GetVCA("vca:/VOICES").IsValid());
  EXPECT_FALSE(sys.GetVCA("vca:/VOICES").IsValid());
  EXPECT_EQ(runner.log().Count("vca:/VOICES", engine::LogLevel::Warning), 1);
  sys.GetVCA("vca:/VOICES").SetVolume(1);  // harmless
}

TEST_F(AudioTest, DistanceAttenuatesThreeDimensionalEvents) {
  struct Case {
    float x, gain;
  };
  // Linear from 1 at the minimum distance (10) to 0 at the maximum (30); the listener is at the origin.
  for (Case c : {Case{0, 1}, Case{5, 1}, Case{10, 1}, Case{20, 0.5f}, Case{25, 0.25f}, Case{30, 0}, Case{80, 0}}) {
    EventInstance far = sys.CreateInstance("event:/Far");
    far.Set3DAttributes(Vector3(c.x, 0, 0));
    far.Start();
    runner.Step();
    const auto* v = VoiceOf("engine_loop");
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->params.gain, c.gain, 1e-4) << "at x " << c.x;
    EXPECT_TRUE(v->params.spatial);
    EXPECT_FLOAT_EQ(v->params.position.x, c.x);
    far.Stop(StopMode::Immediate);
    far.Release();
  }
  // A 3D event given no position plays unpositioned, at full level.
  sys.SetBank(engine::audio::Bank::Parse(
      R"({"events": {"event:/Near": {"spatial": "3D", "maxDistance": 5, "sound": "audio/sounds/click"}}})",
      "near.json"));
  sys.SetListenerAttributes(Vector3(0, 0, -50), engine::Quaternion(1, 0, 0, 0));
  sys.PlayOneShot("event:/Near");
  runner.Step();
  ASSERT_NE(VoiceOf("click"), nullptr);
  EXPECT_FLOAT_EQ(VoiceOf("click")->params.gain, 1.0f);
  EXPECT_FALSE(VoiceOf("click")->params.spatial);
  runner.StepSeconds(0.2);
  sys.PlayOneShot("event:/Near", Vector3(0.0f));  // positioned at the origin: 50 away, out of range
  runner.Step();
  ASSERT_NE(VoiceOf("click"), nullptr);
  EXPECT_FLOAT_EQ(VoiceOf("click")->params.gain, 0.0f);
}

TEST_F(AudioTest, ListenerFollowsItsObjectAndAttachedInstancesFollowTheirs) {
  engine::Object* camera = engine::Object::Create("Camera");
  camera->transform().SetPosition(Vector3(100, 0, -10));
  sys.SetListener(camera);
  engine::Object* car = engine::Object::Create("Car");
  car->transform().SetPosition(Vector3(100, 0, 0));
  EventInstance engineSound = sys.CreateInstance("event:/Far");
  engineSound.AttachTo(car);
  engineSound.Start();
  runner.Step();
  EXPECT_FLOAT_EQ(VoiceOf("engine_loop")->params.gain, 1.0f);
  EXPECT_NEAR(VoiceOf("engine_loop")->params.position.z, 10.0f, 1e-4);  // ahead of the listener

  car->transform().SetPosition(Vector3(120, 0, -10));  // 20 to the listener's right
  runner.Step();
  EXPECT_NEAR(engineSound.Get3DAttributes().position.x, 120.0f, 1e-4);
  // Moved 20 in one frame: read as a speed, capped so that a warp is not a Doppler shriek.
  EXPECT_NEAR(glm::length(engineSound.Get3DAttributes().velocity), 150.0f, 0.5f);
  EXPECT_GT(engineSound.Get3DAttributes().velocity.x, 0.0f);
  EXPECT_NEAR(VoiceOf("engine_loop")->params.gain, 0.5f, 1e-4);
  EXPECT_GT(VoiceOf("engine_loop")->params.position.x, 0.0f);

  engine::Object::Destroy(car);
  runner.Step(2);  // the sound stays where its object was last
  EXPECT_NEAR(engineSound.Get3DAttributes().position.x, 120.0f, 1e-4);
  EXPECT_TRUE(engineSound.IsPlaying());
  engine::Object::Destroy(camera);
  runner.Step(2);
  EXPECT_EQ(sys.listener(), nullptr);
  EXPECT_NEAR(sys.listenerPosition().x, 100.0f, 1e-4);
}

TEST_F(AudioTest, AttachedOneShotFollowsItsObject) {
  engine::Object* hero = engine::Object::Create("Hero");
  hero->transform().SetPosition(Vector3(25, 0, 0));
  sys.PlayOneShot("event:/Shot", hero);
  runner.Step();
  ASSERT_NE(VoiceOf("click"), nullptr);
  EXPECT_EQ(sys.InstanceCount(), 1u);
  runner.StepSeconds(0.2);
  EXPECT_EQ(sys.InstanceCount(), 0u);
}

TEST_F(AudioTest, MasterBusStopsEveryEventButNotSnapshots) {
  EventInstance kept = Play("event:/Loop");
  EventInstance released = Play("event:/Music");
  released.Release();
  EventInstance pause = Play("snapshot:/Pause");
  runner.Step();
  ASSERT_EQ(device().voices().size(), 3u);

  engine::Bus master = sys.GetBus("bus:/");
  ASSERT_TRUE(master.IsValid());
  master.StopAllEvents(StopMode::Immediate);
  EXPECT_TRUE(device().voices().empty());  // at once, no fade-out
  EXPECT_TRUE(kept.IsValid());
  EXPECT_FALSE(kept.IsPlaying());
  EXPECT_FALSE(released.IsValid());  // released and stopped: gone
  EXPECT_TRUE(pause.IsPlaying());
}

TEST_F(AudioTest, BusStopWithFadeAndSubBusScope) {
  EventInstance loop = Play("event:/Loop");
  EventInstance music = Play("event:/Music");
  runner.Step();
  sys.GetBus("bus:/MUSIC").StopAllEvents(StopMode::AllowFadeout);
  EXPECT_TRUE(loop.IsPlaying());
  EXPECT_FALSE(music.IsPlaying());  // the music event has no fade-out time: it stops at once
  sys.GetBus("bus:/SFX").StopAllEvents(StopMode::AllowFadeout);
  EXPECT_TRUE(loop.IsPlaying());  // fading over 0.5 s
  runner.StepSeconds(0.6);
  EXPECT_FALSE(loop.IsPlaying());
  EXPECT_FALSE(sys.GetBus("bus:/NOPE").IsValid());
}
