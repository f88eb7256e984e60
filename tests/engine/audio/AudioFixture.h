/*
 * Gives audio tests a headless engine whose sound goes to a null device, so a test can ask which
 * voices are playing instead of listening. The fixture starts the engine, takes its audio system
 * and replaces the bank with the small one defined here. Tests then start events by path and look
 * up the resulting voices by sound name.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/testing/Runner.h"

namespace audiotest {

// Lengths of the generated sounds used here: click 0.08 s, engine_loop and fight_stage*_loop 1 s,
// fanfare 1.6 s, music_a_loop and drums_loop 4 s.
inline constexpr const char* kBank = R"({
  "soundFolder": "audio/sounds",
  "buses": {"bus:/": {}, "bus:/SFX": {"parent": "bus:/"}, "bus:/MUSIC": {"parent": "bus:/"}},
  "vcas": {"vca:/SFX": {"buses": ["bus:/SFX"]}, "vca:/MUSIC": {"buses": ["bus:/MUSIC"]}},
  "snapshots": {
    "snapshot:/Pause": {"fadeIn": 0, "fadeOut": 0.5, "buses": {"bus:/SFX": {"volume": 0.5, "lowpass": 1000}}},
    "snapshot:/Quiet": {"vcas": {"vca:/MUSIC": 0.2}},
    "snapshot:/Slow": {"buses": {"bus:/SFX": {"pitch": 0.5}}}
  },
  "events": {
    "event:/Shot": {"bus": "bus:/SFX", "sound": "click"},
    "event:/Loop": {"bus": "bus:/SFX", "sound": "engine_loop", "loop": true, "fadeOut": 0.5,
                    "parameters": {"RPM": {"min": 0, "max": 100}}, "pitchBy": {"RPM": [[0, 1], [100, 2]]}},
    "event:/Far": {"bus": "bus:/SFX", "spatial": "3D", "minDistance": 10, "maxDistance": 30,
                   "sound": "engine_loop", "loop": true},
    "event:/Music": {"bus": "bus:/MUSIC", "parameters": {"Fight": {"min": 0, "max": 1}},
                     "layers": [{"sound": "music_a_loop", "loop": true},
                                {"sound": "drums_loop", "loop": true, "when": {"Fight": [0.5, 1]}, "gateFade": 0}]},
    "event:/Stage": {"bus": "bus:/SFX", "fadeOut": 0.5, "parameters": {"Stage": {"min": 0, "max": 6}},
                     "segments": [
                       {"sound": "fight_stage0_loop", "loop": true, "when": {"Stage": [0, 0.5]}},
                       {"sound": "fight_stage1_loop", "loop": true, "when": {"Stage": [0.5, 1.5]}},
                       {"sound": "fanfare", "when": {"Stage": [5.5, 6]}}]}
  }
})";

// Builds the path under which the device lists a voice; the prefix must match soundFolder in the
// bank.
inline std::string Sound(const char* name) { return std::string("audio/sounds/") + name; }

inline engine::EngineConfig Config() {
  auto c = engine::testing::Runner::DefaultConfig();
  c.install = &engine::audio::Install;
  c.registerTypes = &engine::audio::RegisterTypes;
  return c;
}

/// A headless engine with the audio module on the null device and the small bank above.
class AudioTest : public ::testing::Test {
 protected:
  // The service is dereferenced without a check, so it depends on Config installing the audio
  // module.
  AudioTest() : runner(Config()), sys(*engine::Engine::Current()->GetService<engine::AudioSystem>()) {
    sys.SetBank(engine::audio::Bank::Parse(kBank, "test-bank.json"));
  }

  engine::audio::NullAudioDevice& device() { return *sys.nullDevice(); }
  /// The one voice playing `sound`; fails the test when there is not exactly one.
  const engine::audio::NullAudioDevice::Voice* VoiceOf(const char* sound) {
    // EXPECT lets the test go on after a miss, so a caller has to handle the null returned for
    // none or several voices.
    auto v = device().VoicesOf(Sound(sound));
    EXPECT_EQ(v.size(), 1u) << "voices of " << sound;
    return v.size() == 1 ? v.front() : nullptr;
  }
  [[nodiscard]] bool Sounding(const char* sound) { return !device().VoicesOf(Sound(sound)).empty(); }
  // Each call creates and starts a new instance, so playing a path twice gives two.
  engine::EventInstance Play(const char* path) {
    engine::EventInstance i = sys.CreateInstance(path);
    i.Start();
    return i;
  }

  // Members are initialised in the order they are declared: runner must stay above sys, which
  // refers to a service of the engine that runner creates.
  engine::testing::Runner runner;
  engine::AudioSystem& sys;
};

}  // namespace audiotest
