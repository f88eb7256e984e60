// The developers' key chords, struck on the scripted keyboard: which chords fire in which frames,
// and the pollers that act on them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/input/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Object.h"
#include "game/core/HintManager.h"
#include "game/services/GameConfig.h"
#include "game/tools/Cheats.h"
#include "game/ui/MainMenu.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using engine::KeyCode;
using K = engine::KeyCode;

// Plays scripted key presses and releases into the engine one frame at a time and checks what the
// chord predicates report. Two probes poll the predicates in the same frames, which shows that
// asking does not use up a stroke. The predicate table and the expected counts are indexed by this
// enum, so all three must keep the same order. The switches for cheats and hints are static, and
// the fixture puts them back after a test. Two further tests follow a stroke through to its effect
// on the hint switch and on the saved level unlocks.
enum Chord { ZoomOut, LogEnemies, Log, KillAll, UnlockAll, SkipLevel, HideGUI, HideHUD, kChords };
// The array takes its size from kChords, so an enumerator added without its function leaves a null
// entry that the probe would call.
constexpr bool (*kPredicates[kChords])() = {
    &qor::Cheats::OnCameraZoomOut, &qor::Cheats::OnLogEnemies, &qor::Cheats::OnLog,     &qor::Cheats::OnKillAllEnemies,
    &qor::Cheats::OnUnlockAll,     &qor::Cheats::OnSkipLevel,  &qor::Cheats::OnHideGUI, &qor::Cheats::OnHideHUD};

// Counts the frames in which each chord fires, as a poller would ask.
struct ChordProbe : engine::Component {
  std::array<int, kChords> fired{};
  qor::HintManager hints;
  void Update() override {
    for (int i = 0; i < kChords; ++i)
      if (kPredicates[i]()) ++fired[i];
    // The hint manager is run by hand from here, so an active probe also acts on the hint chord.
    // Two active probes mean two managers working on one static switch.
    hints.Update();
  }
};

// One frame of key changes: keys pressed (+) or released (-).
struct KeyOp {
  KeyCode key;
  bool down;
};
using Frames = std::vector<std::vector<KeyOp>>;
KeyOp P(KeyCode k) { return {k, true}; }
KeyOp R(KeyCode k) { return {k, false}; }

struct ChordCase {
  const char* name;
  bool enabled;
  // An empty inner list is a frame without key changes: keys already down stay held through it.
  Frames frames;
  std::array<int, kChords> expected;  // ZoomOut, LogEnemies, Log, KillAll, UnlockAll, SkipLevel, HideGUI, HideHUD
};
// GoogleTest finds this overload by its name and prints the case name in failures instead of the
// raw bytes of the struct.
void PrintTo(const ChordCase& c, std::ostream* os) { *os << c.name; }

// Kept free of parameters so that plain TEST_F tests can share it; Chords adds the parameter on
// top.
struct ChordFixture : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  ChordProbe* probe = nullptr;
  ChordProbe* second = nullptr;
  void SetUp() override {
    probe = engine::Object::Create("Probe")->AddComponent<ChordProbe>();
    second = engine::Object::Create("Probe2")->AddComponent<ChordProbe>();
    qor::HintManager::toggle = true;
  }
  void TearDown() override {
    // SetUp does not set this switch, so without the reset a case that turns the gate off would
    // carry over into later tests.
    qor::Cheats::enabled = true;
    qor::HintManager::toggle = true;
  }
  void Play(const Frames& frames) {
    auto* dev = runner.engine().GetService<engine::ScriptedDevice>();
    for (const auto& frame : frames) {
      // All changes of a frame are applied before its single step, so keys listed together go down
      // in the same frame, while keys in separate lists have an order.
      for (const KeyOp& op : frame) op.down ? dev->PressKey(op.key) : dev->ReleaseKey(op.key);
      runner.Step();
    }
  }
};

struct Chords : ChordFixture, ::testing::WithParamInterface<ChordCase> {};

TEST_P(Chords, FireInTheFramesOfTheirStrokes) {
  const ChordCase& c = GetParam();
  // Must be set before the strokes are played, since the probes count while the frames run.
  qor::Cheats::enabled = c.enabled;
  Play(c.frames);
  for (int i = 0; i < kChords; ++i) {
    EXPECT_EQ(probe->fired[i], c.expected[i]) << "chord " << i;
    EXPECT_EQ(second->fired[i], probe->fired[i]) << "every poller of a frame sees the same stroke; chord " << i;
  }
}

// The counts tell the kinds of trigger apart. Z then X gives one Log, while X then Z gives none
// even though X is later released with Z held, so Log needs the press of X under Z. V is down in
// frames 2 to 5 and zooms 4 times; M is down equally long and fires once. With Control, Shift and
// C all held, one H stroke fires all three H chords, so an extra modifier does not block a chord.
// With the gate off those three still fire.
INSTANTIATE_TEST_SUITE_P(
    Strokes, Chords,
    ::testing::Values(
        ChordCase{"ZThenX", true, {{P(K::Z)}, {P(K::X)}, {R(K::X)}, {R(K::Z)}}, {0, 0, 1, 0, 0, 0, 0, 0}},
        ChordCase{"XThenZDoesNothing", true, {{P(K::X)}, {P(K::Z)}, {R(K::X)}, {R(K::Z)}}, {0, 0, 0, 0, 0, 0, 0, 0}},
        ChordCase{
            "MHeldFiresOnce", true, {{P(K::Z)}, {P(K::M)}, {}, {}, {}, {R(K::M)}, {R(K::Z)}}, {0, 0, 0, 1, 0, 0, 0, 0}},
        ChordCase{"VHeldFiresEveryFrame",
                  true,
                  {{P(K::C)}, {P(K::V)}, {}, {}, {}, {R(K::V)}, {R(K::C)}},
                  {4, 0, 0, 0, 0, 0, 0, 0}},
        ChordCase{"BFiresOnRelease", true, {{P(K::C)}, {P(K::B)}, {}, {R(K::B)}, {R(K::C)}}, {0, 1, 0, 0, 0, 0, 0, 0}},
        ChordCase{"UThenN", true, {{P(K::U)}, {P(K::N)}, {R(K::N)}, {R(K::U)}}, {0, 0, 0, 0, 1, 0, 0, 0}},
        ChordCase{"HReleasedUnderThreeModifiers",
                  true,
                  {{P(K::LeftControl), P(K::LeftShift), P(K::C)},
                   {P(K::H)},
                   {R(K::H)},
                   {R(K::LeftControl), R(K::LeftShift), R(K::C)}},
                  {0, 0, 0, 0, 0, 1, 1, 1}},
        ChordCase{"GateOffLeavesOnlyTheHChords",
                  false,
                  {{P(K::Z), P(K::C), P(K::U), P(K::LeftControl), P(K::LeftShift)},
                   {P(K::X), P(K::M), P(K::V), P(K::B), P(K::N), P(K::H)},
                   {R(K::X), R(K::M), R(K::V), R(K::B), R(K::N), R(K::H)}},
                  {0, 0, 0, 0, 0, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChordFixture, HideGuidesFlipsTheHintSwitchAtEachStroke) {
  // Both probes would otherwise answer the same stroke, and two flips of the shared switch cancel
  // out.
  second->gameObject()->SetActive(false);  // one hint manager, as in a level
  const Frames stroke = {{P(K::LeftControl)}, {P(K::H)}, {R(K::H)}, {R(K::LeftControl)}};
  Play({{P(K::H)}, {R(K::H)}});
  EXPECT_TRUE(qor::HintManager::toggle) << "H alone is no chord";
  Play(stroke);
  EXPECT_FALSE(qor::HintManager::toggle);
  Play(stroke);
  EXPECT_TRUE(qor::HintManager::toggle);
}

TEST_F(ChordFixture, UnlockAllOnTheMainMenuUnlocksEveryLevelAndSaves) {
  for (auto& l : qor::GameConfig::instance().levels) l.unlocked = false;
  // Guards the loops below, which would pass without checking anything if the configuration held
  // no levels.
  ASSERT_GT(qor::GameConfig::instance().levels.size(), 2u);
  engine::Object::Create("Menu")->AddComponent<qor::MainMenu>();
  // Gives the new menu a frame of its own before the first key goes down.
  runner.Step();
  Play({{P(K::U)}, {P(K::N)}, {R(K::N)}, {R(K::U)}});
  for (const auto& l : qor::GameConfig::instance().levels) EXPECT_TRUE(l.unlocked) << l.ID;
  // What was saved is what a new run reads.
  qor::GameConfig::Empty();
  // Together with emptying the configuration this forces a fresh read. Otherwise the loop could
  // look at the levels still unlocked in memory and pass even if nothing had been saved.
  engine::PlayerPrefs::Reload();
  for (const auto& l : qor::GameConfig::instance().levels) EXPECT_TRUE(l.unlocked) << "saved: " << l.ID;
}

}  // namespace
