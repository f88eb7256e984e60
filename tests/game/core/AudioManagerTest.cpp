/*
 * Exercises AudioManager against the null audio device, which records the starts that the tests
 * count by event path. The manager's current music name and instance are static, so they outlive a
 * single test and the fixture stops the music before each one. The music tests follow that name
 * through play, repeat, stop and the destruction of the manager.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/core/AudioManager.h"
#include "tests/game/core/GameFixture.h"

using qor::AudioManager;

namespace {
struct Audio : ::testing::Test {
  engine::testing::Runner runner{qortest::GameConfig()};
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  void SetUp() override {
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    // A name left by an earlier test would make PlayMusic treat the same path as already playing
    // and start nothing.
    AudioManager::StopMusic();
  }
  // Counts from the start of the runner, so a second start of one path reads 2, not 1.
  int Starts(const char* path) { return audio->nullDevice()->Count(engine::audio::AudioRecord::Kind::Started, path); }
};
constexpr const char* kMusic = "event:/MUSIC/DuneBuggy_LOOP";
}  // namespace

TEST_F(Audio, SameMusicTwiceStartsOnceAndStopForgetsTheName) {
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(audio->nullDevice(), nullptr);
  EXPECT_TRUE(AudioManager::PlayMusic(kMusic).IsValid());
  EXPECT_FALSE(AudioManager::PlayMusic(kMusic).IsValid());  // keeps playing
  EXPECT_EQ(Starts(kMusic), 1);
  EXPECT_EQ(AudioManager::_currentMusicName, kMusic);
  // "stop" is a command, not an event path: it clears the name, so the same music can start again
  // below.
  EXPECT_FALSE(AudioManager::PlayMusic("stop").IsValid());
  EXPECT_EQ(AudioManager::_currentMusicName, "");
  runner.Step(5);
  EXPECT_TRUE(AudioManager::PlayMusic(kMusic).IsValid());
  EXPECT_EQ(Starts(kMusic), 2);
}

TEST_F(Audio, EmptyPathsStartNothing) {
  AudioManager* m = AudioManager::instance();
  EXPECT_NE(engine::Object::Find("_AUDIOMANAGER"), nullptr);
  EXPECT_FALSE(m->PlayEvent("", engine::Vector3(1, 0, 0)).IsValid());
  m->PlayOneShot("");
  EXPECT_FALSE(AudioManager::PlayMusic("").IsValid());
  EXPECT_EQ(audio->nullDevice()->Count(engine::audio::AudioRecord::Kind::Started, ""), 0);
}

TEST_F(Audio, PositionAtTheOriginPlaysUnpositioned) {
  AudioManager* m = AudioManager::instance();
  // Both handles are read after the calls, so release after use is off meanwhile. The flag is
  // static and goes back on before the ASSERT, which would leave the test early on failure.
  AudioManager::RELEASE_EVENT_AFTER_USE = false;
  auto at0 = m->PlayEvent("event:/GUI/Select", engine::Vector3(0.0f));
  auto near = m->PlayEvent("event:/GUI/Select", engine::Vector3(0.001f, 0, 0));
  AudioManager::RELEASE_EVENT_AFTER_USE = true;
  ASSERT_TRUE(at0.IsValid() && near.IsValid());
  EXPECT_EQ(at0.Get3DAttributes().position, engine::Vector3(0.0f));
  EXPECT_FLOAT_EQ(near.Get3DAttributes().position.x, 0.001f);
  // A parameter the event lacks is skipped; the event still starts.
  m->PlayEvent("event:/GUI/Select", engine::Vector3(0.0f), 1.0f, {{"NoSuchParam", 3.0f}});
  // The two positioned calls plus the one with the unknown parameter.
  EXPECT_EQ(Starts("event:/GUI/Select"), 3);
}

TEST_F(Audio, DestroyingTheManagerStopsEverySoundUnlessTold) {
  AudioManager::PlayMusic(kMusic);
  engine::Object::Destroy(AudioManager::instance()->gameObject());
  runner.Step();
  EXPECT_EQ(AudioManager::_currentMusicName, "");
  EXPECT_FALSE(AudioManager::_currentMusicInstance.IsPlaying());
}
