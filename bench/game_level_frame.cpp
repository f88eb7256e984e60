// One frame of a level as the player sees it, at a chosen moment of it: every component of the loaded
// level (the level logic, the hub, the director, the heroes, the enemies, cameras, the pause and
// level-complete stages switched off) on the null renderer. A case is a level, the input script that
// leads to its moment (tests/data/) and the frame of that moment; the timed frames are the ones after
// it, the script going on (so a fight goes on being fought). Each level's busiest moment is a case.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/Modules.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Runner.h"
#include "game/GameTypes.h"
#include "tests/support/TestData.h"
#include "game/core/LevelLogic.h"

namespace {

struct Moment {
  const char* scene;
  const char* script;  ///< under tests/data/; empty: no input
  int frame;           ///< the frame the timing starts at
  const char* checkpoint = "TR_START";  ///< the level-logic node the level starts at
};

void BM_LevelFrame(benchmark::State& state, Moment moment) {
  const auto dir = std::filesystem::temp_directory_path() / ("qor-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir);
  engine::PlayerPrefs::Reload();
  engine::Log::SetLevel(engine::LogLevel::Error);
  {
    engine::testing::Runner runner(engine::WithAllModules(engine::testing::Runner::DefaultConfig()));
    engine::Log::SetLevel(engine::LogLevel::Error);
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    qor::LevelLogic::currentCheckpoint = moment.checkpoint;
    if (*moment.script) runner.engine().GetService<engine::ScriptedDevice>()->LoadScript(qortest::TestDataText(moment.script));
    if (!runner.engine().scenes().LoadNow(moment.scene)) {
      state.SkipWithError("the level did not load");
      return;
    }
    runner.Step(moment.frame);
    for (auto _ : state) runner.Step();
  }
  qor::LevelLogic::currentCheckpoint = "TR_START";
  std::filesystem::remove_all(dir);
}

// The tutorial: walking through its first part (past the timed intro), and its fight (the player's
// hero and the computer's against the first group, from the first blows on).
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_TUTORIAL_walk, Moment{"LVL_TUTORIAL", "tutorial_walk_bench.script", 150})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_TUTORIAL_fight, Moment{"LVL_TUTORIAL", "tutorial_fight_bench.script", 150})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
// The campfire cutscene, walked into from the checkpoint after the fight: the titles on screen, the
// pan kicked out of the fire in a burst of 500 sparks, the stunned thug led aside.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_TUTORIAL_campfire,
                  Moment{"LVL_TUTORIAL", "tutorial_campfire_bench.script", 540, "TR_AFTER_FIGHT"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
// The harbour: its busiest moment, the four gate guards against both heroes right after the gate
// cutscene (the played-through script beats them with the kill-all chord 140 frames later).
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_HARBOR_gate_fight, Moment{"LVL_HARBOR", "harbour_level.script", 970})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(130);

}  // namespace

// The island boss at its busiest: the bridge sagging, Zoltan whipping down, two pairs of pirates and
// both heroes at the big trunks.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_ISLEBOSS_fight, Moment{"LVL_ISLEBOSS", "isleboss_level.script", 700})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The airport's boss fight at its busiest, from its checkpoint without the kill-all chord: the boss
// riding his motorbike across the field, the first foot enemy and the first enemy biker arrived,
// both heroes fighting.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_AIRPORT_boss, Moment{"LVL_AIRPORT", "airport_boss_bench.script", 420, "TR_BOSS"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);
// The train chase at its busiest: both horses at full gallop with the barrels and crates rolling at
// them, the chase meter climbing.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_TRAINCHASE_ride, Moment{"LVL_TRAINCHASE", "trainchase_level.script", 600})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
// The train boss: the dynamite flying between the boss and the heroes by the crate piles, the
// computer partner fetching the sticks.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_TRAINBOSS_fight, Moment{"LVL_TRAINBOSS", "trainboss_bench.script", 600, "TR_BOSS"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// Miami at its busiest: the street's three thugs against both heroes while the bystanders run off
// and the clouds drift over the bay.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_MIAMI_street_fight, Moment{"LVL_MIAMI", "miami_fight_bench.script", 300})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The highway chase at its busiest: the truck reached in the traffic, the cars, the motorbike and
// the roadside decorations streaming past.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_HIGHWAY_chase, Moment{"LVL_HIGHWAY", "chase_truck.script", 1400})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The laboratory at its busiest: the alarm's guards against both heroes by the window guard's room,
// the screen's red tint pulsing, the laser and the camera casting every physics step and the
// camera's cone laid out (the scripted run beats them with the kill-all chord at frame 2600).
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_LAB_alarm_fight, Moment{"LVL_LAB", "lab_level.script", 2525})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(70);

// The film set's barrel course at its busiest: both heroes under the scaffold in the course's colours,
// the junctions sending barrels along the deck, down and along the floor at them.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_SET_barrel_course,
                  Moment{"LVL_SET", "set_course_bench.script", 400, "TR_COURSE"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The supermarket's door wave at its busiest: the clerks out of the stock-room doors, fought by both
// heroes while the last ones come out.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_SUPERMARKET_doors, Moment{"LVL_SUPERMARKET", "supermarket_level.script", 560})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

// The plane's robot fight at its busiest: walked into from the fight's checkpoint, the robot driving
// its rail and firing pairs of bullets, cans piling up, the sniper aiming, the partner dodging.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_PLANE_robot_fight,
                  Moment{"LVL_PLANE", "plane_fight_bench.script", 600, "TR_BOSS"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The plane chase at full throttle: both bikes, the scrolling runway and the barrels rolling at them.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_PLANECHASE_ride, Moment{"LVL_PLANECHASE", "planechase_level.script", 600})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The western town: the saloon's slap brawl (the thugs flying out of the windows and the door while
// the slap keys are hammered), and the eating contest (both tracks' symbols falling, the computer's
// Gorm eating and drinking, the diners around the table), from the played-through script.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_WESTERN_saloon_brawl, Moment{"LVL_WESTERN", "western_level.script", 2100})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(150);
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_WESTERN_contest, Moment{"LVL_WESTERN", "western_level.script", 4900})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The fun park's boss fight at its busiest: the boss down after the rocket with his henchmen called
// in, the computer Gorm at the rail and the player's Valix among the henchmen.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_LUNAPARK_boss_fight, Moment{"LVL_LUNAPARK", "lunapark_level_valix.script", 4300})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

// The supermarket's boss fight at its busiest, from the stock room's checkpoint: Tango's first group
// felled at once and paid back up, thirty banknotes fluttering down over each man, both heroes fighting.
BENCHMARK_CAPTURE(BM_LevelFrame, LVL_SUPERMARKET_boss_tango,
                  Moment{"LVL_SUPERMARKET", "supermarket_boss_bench.script", 470, "TR_STOCKROOM"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);
