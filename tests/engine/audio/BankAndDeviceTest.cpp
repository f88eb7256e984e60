/*
 * Checks how a bank is read, how components drive the audio system, and how the system picks its
 * output device. The shipped-bank tests run the game's own bank and make its events sound one
 * after another, while the parse tests feed small JSON texts to Bank::Parse and look at the
 * resulting structures and the log. The component and device tests build objects or install a
 * device, step the runner, and then read the voices. Start only marks an event as playing; its
 * voice appears with the next audio update, so a Step comes between a start and a look at the
 * voices.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

#include "engine/audio/AudioEventEmitter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/base/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/audio/AudioFixture.h"

using audiotest::AudioTest;
using engine::EventInstance;
using engine::StopMode;

namespace {

/// A shipped-bank engine (what the game runs).
class ShippedBank : public ::testing::Test {
 protected:
  // Must be declared before sys: members are initialised in this order, and the next line needs
  // the engine that the runner sets up.
  engine::testing::Runner runner{audiotest::Config()};
  engine::AudioSystem& sys = *engine::Engine::Current()->GetService<engine::AudioSystem>();
};

}  // namespace

TEST_F(ShippedBank, LoadsCleanlyWithTheGroupsSnapshotsAndMusicParameterTheGameNames) {
  // Checked before the lookups below, because a lookup that finds nothing logs a warning itself.
  // At this point the count covers start-up and the loading of the bank alone.
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Warning), 0);
  EXPECT_TRUE(sys.GetBus("bus:/").IsValid());
  EXPECT_TRUE(sys.GetVCA("vca:/MUSIC").IsValid());
  EXPECT_TRUE(sys.GetVCA("vca:/SFX").IsValid());
  for (const char* s : {"snapshot:/Pause", "snapshot:/Slowmotion"}) {
    EventInstance snap = sys.CreateInstance(s);
    EXPECT_TRUE(snap.IsSnapshot()) << s;
  }
  for (const char* m : {"event:/MUSIC/DuneBuggy_LOOP", "event:/MUSIC/Virido_LOOP"})
    EXPECT_TRUE(sys.CreateInstance(m).HasParameter("Fight")) << m;
  EXPECT_TRUE(sys.CreateInstance("event:/LEVELS/LUNAPARK/ENVIROMENT/Game_Fight_EXP").HasParameter("Stage"));
  EXPECT_TRUE(sys.CreateInstance("event:/VEHICLE/Dunebuggy/BuggyEnemies").HasParameter("RPM"));
}

TEST_F(ShippedBank, EveryEventOfTheBankSoundsFromAGeneratedFile) {
  // Read the bank's paths back from the file, so an event whose sound file is missing shows here.
  auto file = engine::Resources::FindFile("audio/bank", {".json"});
  ASSERT_TRUE(file);
  const std::string text = *engine::Resources::ReadText(*file);
  std::set<std::string> paths;
  // Matches the raw text rather than the parsed bank, so an event that the parser drops still ends
  // up in the list and fails the IsValid check below. Group 1 is the path without its quotes, and
  // the set folds paths that are mentioned more than once.
  const std::regex re("\"(event:/[^\"]+)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    paths.insert((*it)[1]);
  // Without this floor, a pattern that matched nothing would leave the loop empty and the test
  // would pass without playing a sound.
  ASSERT_GT(paths.size(), 150u);
  for (const std::string& p : paths) {
    EventInstance inst = sys.CreateInstance(p);
    ASSERT_TRUE(inst.IsValid()) << p;
    inst.Start();
    runner.Step();
    EXPECT_FALSE(sys.nullDevice()->voices().empty()) << p << " plays no sound";
    // An immediate stop takes the voices away before the next path is tried. With a fade, a voice
    // left over from this event could satisfy the check for the next one and hide a missing sound.
    inst.Stop(StopMode::Immediate);
    inst.Release();
  }
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Warning), 0);
}

TEST(AudioBankParse, BrokenDocumentsAndEntriesAreLoggedAndFallBack) {
  engine::LogCapture log;
  auto bank = engine::audio::Bank::Parse("{ not json", "broken.json");
  EXPECT_TRUE(bank->events.empty());
  EXPECT_TRUE(bank->buses.contains("bus:/"));
  // The second argument of Parse is the name that log lines carry, which is how this check ties
  // the error to its document.
  EXPECT_TRUE(log.Contains("broken.json", engine::LogLevel::Error));

  // Drops the line from the first parse, so the count at the end belongs to the second document
  // only.
  log.Clear();
  bank = engine::audio::Bank::Parse(R"({
    "buses": {"bus:/SFX": {"parent": "bus:/NOWHERE"}},
    "events": {
      "event:/A": {"sound": "click", "volume": "loud", "bus": "bus:/MISSING"},
      "event:/B": 7,
      "event:/C": {"preset": "none", "sound": "click", "pitchBy": {"P": "x"}},
      "event:/D": {"sound": "click", "when": {"P": "high"}}
    }})",
                                    "entries.json");
  // An assertion, not an expectation: at() on a missing key would throw in the lines that follow.
  ASSERT_TRUE(bank->events.contains("event:/A"));
  // "loud" is not a number, so the volume stays at its default of 1. The unknown bus likewise
  // becomes the master bus, and the event itself survives both.
  EXPECT_FLOAT_EQ(bank->events.at("event:/A")->volume, 1.0f);
  EXPECT_EQ(bank->events.at("event:/A")->bus, "bus:/");
  // An entry that is not an object has nothing to fall back on and is left out, whereas event:/C
  // only loses its unknown preset and its bad curve.
  EXPECT_FALSE(bank->events.contains("event:/B"));
  EXPECT_TRUE(bank->events.contains("event:/C"));
  EXPECT_EQ(bank->buses.at("bus:/SFX").parent, "bus:/");
  // The document holds seven faults: the parent, the volume, the bus, the bare 7, the preset, the
  // pitch curve and the "when" range. The check asks for at least six lines, so it does not pin
  // the exact number of messages.
  EXPECT_GE(log.Count("entries.json", engine::LogLevel::Error), 6);
}

TEST(AudioBankParse, ValuesOfTheWrongKindAreLoggedAndTheRestOfTheBankLoads) {
  engine::LogCapture log;
  auto bank = engine::audio::Bank::Parse(R"({
    "soundFolder": 3,
    "buses": {"bus:/SFX": {"parent": 1, "volume": 1e300}},
    "snapshots": {"snapshot:/S": {"vcas": {"vca:/V": 1e300, "vca:/W": "x"}}},
    "events": {
      "event:/A": {"sound": "click", "bus": 2, "loop": "yes", "rolloff": []},
      "event:/D": {"layers": [{"sound": "click", "when": {"P": 1e300}}]},
      "event:/B": {"sounds": [1, "click"], "volumeBy": {"P": [[0, 1e300], [1, 1]]}},
      "event:/C": {"sound": "click"}
    }})",
                                         "types.json");
  for (const char* e : {"event:/A", "event:/B", "event:/C", "event:/D"}) EXPECT_TRUE(bank->events.contains(e)) << e;
  const auto& a = *bank->events.at("event:/A");
  EXPECT_EQ(a.bus, "bus:/");
  // The "sound" shorthand still yields one layer with one segment, and "yes" is not taken as true.
  EXPECT_FALSE(a.layers.at(0).segments.at(0).loop);
  // 1e300 is a valid double but lies far above the largest float, about 3.4e38. The layer is kept
  // and its condition is left unset.
  EXPECT_FALSE(bank->events.at("event:/D")->layers.at(0).when) << "a range beyond a float is refused";
  // Lists are filtered item by item: of [1, "click"] the string remains, and of the two curve
  // points only [1, 1] does.
  EXPECT_EQ(bank->events.at("event:/B")->layers.at(0).segments.at(0).sounds.size(), 1u);
  EXPECT_EQ(bank->events.at("event:/B")->volumeBy.at(0).points.size(), 1u);
  // A level is treated differently from a range or a curve point: the oversized number is clamped
  // to 16 instead of being refused. The snapshot's group level below follows the same rule.
  EXPECT_FLOAT_EQ(bank->buses.at("bus:/SFX").volume, 16.0f);
  EXPECT_EQ(bank->buses.at("bus:/SFX").parent, "bus:/");
  EXPECT_FLOAT_EQ(bank->snapshots.at("snapshot:/S")->vcas.at("vca:/V"), 16.0f);
  EXPECT_TRUE(log.Contains("types.json: \"event:/A\" has a bad \"bus\"", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("\"event:/A\" has a bad \"loop\"", engine::LogLevel::Error));
  // A top-level value belongs to no named entry, so its key stands in both places of the message.
  EXPECT_TRUE(log.Contains("\"soundFolder\" has a bad \"soundFolder\"", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("volume group \"vca:/W\" has a bad level", engine::LogLevel::Error));
  EXPECT_FALSE(log.Contains("read only up to there", engine::LogLevel::Error)) << "no entry is cut short";
}

TEST(AudioBankParse, PresetsAndShorthandsExpand) {
  auto bank = engine::audio::Bank::Parse(R"({
    "soundFolder": "audio/sounds",
    "presets": {"hit": {"spatial": "3D", "minDistance": 5, "maxDistance": 50, "fadeOut": 0.3}},
    "events": {"event:/Hit": {"preset": "hit", "sounds": ["punch_l", "extra/punch"], "maxDistance": 70}}})",
                                         "presets.json");
  const auto& ev = *bank->events.at("event:/Hit");
  EXPECT_TRUE(ev.spatial);
  EXPECT_FLOAT_EQ(ev.minDistance, 5.0f);
  // The event's own value wins over the preset's 50, while the minimum distance and the fade-out,
  // which the event does not give, come from the preset.
  EXPECT_FLOAT_EQ(ev.maxDistance, 70.0f);
  EXPECT_FLOAT_EQ(ev.fadeOut, 0.3f);
  ASSERT_EQ(ev.layers.size(), 1u);
  ASSERT_EQ(ev.layers[0].segments.size(), 1u);
  // A bare name gets the sound folder in front, so "punch_l" becomes "audio/sounds/punch_l". A
  // name that already has a slash is used as written. Both land in one segment as alternatives,
  // not in two layers.
  EXPECT_EQ(ev.layers[0].segments[0].sounds, (std::vector<std::string>{"audio/sounds/punch_l", "extra/punch"}));
}

TEST_F(AudioTest, MissingSoundFileIsLoggedOnceAndTheEventStillEnds) {
  sys.SetBank(engine::audio::Bank::Parse(
      R"({"events": {"event:/Ghost": {"sound": "audio/sounds/no_such"},
                     "event:/GhostLoop": {"sound": "audio/sounds/no_such", "loop": true}}})",
      "ghost.json"));
  EventInstance ghost = Play("event:/Ghost");
  // Released while playing, so the handle turns invalid once the event ends. That is how the check
  // below tells that an event without sound data does end.
  ghost.Release();
  EventInstance loop = Play("event:/GhostLoop");  // a silent sustain loop: waits, never spins
  runner.Step(3);
  EXPECT_FALSE(ghost.IsValid());
  EXPECT_TRUE(loop.IsPlaying());
  // Both events name the same file, yet the warning is tied to the file and appears once.
  EXPECT_EQ(runner.log().Count("no_such", engine::LogLevel::Warning), 1);
}

TEST_F(AudioTest, EmitterPlaysItsEventWithNamedParametersAndStopsWhenDestroyed) {
  engine::Object* plane = engine::Object::Create("BossPlane");
  auto* emitter = plane->AddComponent<engine::AudioEventEmitter>();
  // The fields must be filled in before the first Step, since that is when the component starts
  // and plays its event with them.
  emitter->eventPath = "event:/Loop";
  emitter->parameters.push_back({"RPM", 50});
  runner.Step();  // Start plays it; the audio update starts its voice
  ASSERT_TRUE(emitter->IsPlaying());
  // In the fixture's bank an RPM of 50 gives pitch 1.5 and an RPM of 100 gives 2.0.
  EXPECT_NEAR(VoiceOf("engine_loop")->params.pitch, 1.5f, 1e-4);
  emitter->SetParameter("RPM", 100);
  emitter->SetParameter("Missing", 1);  // skipped by the event, kept by the emitter
  runner.Step();
  EXPECT_NEAR(VoiceOf("engine_loop")->params.pitch, 2.0f, 1e-4);

  // The handle is copied out first because the emitter goes away with its object, while the
  // instance lives on through its fade.
  EventInstance inst = emitter->instance();
  engine::Object::Destroy(plane);
  runner.Step();
  EXPECT_TRUE(inst.IsValid());  // fading out
  // Longer than the event's fade-out of 0.5 s. The handle then reads invalid, which shows that the
  // emitter released the instance as well as stopping it.
  runner.StepSeconds(0.6);
  EXPECT_FALSE(inst.IsValid());
  EXPECT_FALSE(Sounding("engine_loop"));
}

TEST_F(AudioTest, ListenerComponentTakesTheListenerWhileEnabled) {
  engine::Object* camera = engine::Object::Create("Camera");
  camera->transform().SetPosition(engine::Vector3(5, 6, 7));
  auto* listener = camera->AddComponent<engine::AudioListener>();
  // The component registers as soon as it is added, without a Step. The position is read during
  // the update, which is why the next check needs one.
  EXPECT_EQ(sys.listener(), camera);
  runner.Step();
  EXPECT_FLOAT_EQ(sys.listenerPosition().y, 6.0f);
  listener->SetEnabled(false);
  EXPECT_EQ(sys.listener(), nullptr);
}

namespace {
// Reports itself as not open and starts no voices. A voice seen in the test below therefore has to
// come from the device that replaced it.
class ClosedDevice final : public engine::audio::AudioDevice {
 public:
  std::string_view name() const override { return "closed"; }
  bool isOpen() const override { return false; }
  engine::audio::BufferId CreateBuffer(const engine::audio::SoundData&) override { return 0; }
  engine::audio::VoiceId StartVoice(engine::audio::BufferId, const engine::audio::SoundData&,
                                    const engine::audio::VoiceParams&, double) override {
    return 0;
  }
  void UpdateVoice(engine::audio::VoiceId, const engine::audio::VoiceParams&) override {}
  void StopVoice(engine::audio::VoiceId) override {}
};
}  // namespace

TEST(AudioDevices, ADeviceThatDoesNotOpenFallsBackToTheNullDevice) {
  auto cfg = audiotest::Config();
  cfg.install = [](engine::Engine& e) { engine::audio::InstallWith(e, std::make_unique<ClosedDevice>()); };
  engine::testing::Runner runner(cfg);
  auto* sys = engine::Engine::Current()->GetService<engine::AudioSystem>();
  // nullDevice() is non-null only while the null device is in use, so it doubles as the sign that
  // the fallback took place.
  EXPECT_NE(sys->nullDevice(), nullptr);
  EXPECT_TRUE(runner.log().Contains("closed device did not open", engine::LogLevel::Warning));
  sys->PlayOneShot("event:/GUI/Select", engine::Vector3(0.0f));
  runner.Step();
  EXPECT_FALSE(sys->nullDevice()->voices().empty());
}

TEST(AudioDevices, OpenALOpensPlaysAGeneratedSoundAndCloses) {
  // OpenAL Soft's silent output, so nothing is heard. CTest should set this already; a run by hand
  // or a lost environment entry must not reach for a real sound card either.
  setenv("ALSOFT_DRIVERS", "null", 0);
  auto cfg = audiotest::Config();
  cfg.install = [](engine::Engine& e) {
    engine::audio::InstallWith(e, std::make_unique<engine::audio::OpenALDevice>());
  };
  engine::testing::Runner runner(cfg);
  auto* sys = engine::Engine::Current()->GetService<engine::AudioSystem>();
  // A null device here means OpenAL did not open and the system fell back, so there is nothing to
  // test on this machine.
  if (sys->nullDevice()) GTEST_SKIP() << "no OpenAL output here";
  EXPECT_EQ(sys->device().name(), "OpenAL");
  EventInstance music = sys->CreateInstance("event:/MUSIC/Virido_LOOP");
  music.Start();
  sys->PlayOneShot("event:/GUI/Select", engine::Vector3(0.0f));
  engine::Object* car = engine::Object::Create("Car");
  EventInstance engineLoop = sys->CreateInstance("event:/VEHICLE/Dunebuggy/BuggyEnemies");
  engineLoop.AttachTo(car);
  engineLoop.Start();
  EventInstance pause = sys->CreateInstance("snapshot:/Pause");
  pause.Start();
  runner.Step(10);
  music.SetPaused(true);
  engineLoop.SetParameter("RPM", 3000);
  runner.Step(5);
  music.SetPaused(false);
  sys->GetBus("bus:/").StopAllEvents(StopMode::AllowFadeout);
  runner.StepSeconds(2.0);
  EXPECT_FALSE(engineLoop.IsPlaying());
  // Only errors count here, so a warning does not fail the test, unlike in the shipped-bank tests.
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Error), 0);
}

TEST_F(AudioTest, EmitterFromASceneFileTakesItsFieldsByName) {
  nlohmann::json doc;
  ASSERT_TRUE(engine::SceneLoader::Parse(R"({"objects": [{"name": "BossPlane", "position": [15, 0, 0],
      "components": [{"type": "AudioEventEmitter", "eventPath": "event:/Far", "volume": 0.5,
                      "parameters": [{"name": "Speed", "value": 1}]}]}]})",
                                         "emitter.json", doc));
  auto roots = engine::SceneLoader::Build(doc, "emitter.json", false);
  // Build only creates the objects; they are activated here, before the Step that starts the
  // emitter.
  engine::SceneLoader::Activate(roots);
  ASSERT_EQ(roots.size(), 1u);
  auto* emitter = roots[0]->GetComponent<engine::AudioEventEmitter>();
  ASSERT_NE(emitter, nullptr);
  ASSERT_EQ(emitter->parameters.size(), 1u);
  EXPECT_EQ(emitter->parameters[0].name, "Speed");
  runner.Step();
  ASSERT_NE(VoiceOf("engine_loop"), nullptr);
  // The falloff is linear, so (30 - 15) / (30 - 10) = 0.75, and with the emitter's volume of 0.5
  // the gain is 0.375.
  EXPECT_NEAR(VoiceOf("engine_loop")->params.gain, 0.5f * 0.75f, 1e-4);  // its volume, 15 away (10..30)
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Warning), 0);
}
