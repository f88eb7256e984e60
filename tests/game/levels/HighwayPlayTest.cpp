// The highway chase played headless from its scene start on into the next level of the list: by one
// keyboard player (at the wheel and on the horns, the computer beside him), by two (the first at the
// wheel, the second on the horns), and lost (the truck gets away), which leads through game over to
// the restart. The next level, the plane, shows its not-shipped notice until its scene exists.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/ScriptedDevice.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/Restarter.h"

using namespace qortest;

namespace {

LevelPlay Highway(const char* script, int humans, long frames) {
  LevelPlay play;
  play.scene = "LVL_HIGHWAY";
  play.script = DataScript(script);
  play.humans = humans;
  play.hero = LevelPlay::CHARACTER::GORM;  // the chase's driver
  play.seed = 7;
  play.maxFrames = frames;
  return play;
}

/// The frame in which `text` was first logged; -1 when it was not.
long FrameOf(const LevelRun& run, const std::string& text, const std::vector<long>& frames) {
  for (std::size_t i = 0; i < run.lines.size() && i < frames.size(); ++i)
    if (run.lines[i].text.find(text) != std::string::npos) return frames[i];
  return -1;
}

// The opening, the truck reached, the second phase to the exit, the guide off the road and the
// next level asked for.
const std::vector<std::string> kChaseStory = {story::SceneLoaded("LVL_HIGHWAY"), "Chase: reach the truck",
                                              "Chase: truck reached", "Chase: the heroes' car leaves the road",
                                              story::NextLevelAsked()};

/// After the next level is asked for: the plane's scene, or, while it is not shipped, its notice
/// over the menu.
::testing::AssertionResult WentOn(const LevelRun& run) {
  if (story::Told(run, {story::NextLevelAsked(), story::SceneLoaded("LVL_PLANE")})) return ::testing::AssertionSuccess();
  return story::Told(run, {story::NextLevelAsked(), "Level LVL_PLANE has no scene in this build", story::SceneLoaded("MENU")});
}

struct FrameLog {
  std::vector<long>* frames;
  long frame = 0;
  void operator()(engine::testing::Runner& runner) {
    ++frame;
    while (frames->size() < runner.log().Lines().size()) frames->push_back(frame);
  }
};

TEST(HighwayPlay, OnePlayerChasesTheTruckToTheExitAndGoesOn) {
  std::vector<long> frames;
  const LevelRun run = Play(Highway("chase_truck.script", 1, 2900), FrameLog{&frames});
  EXPECT_TRUE(story::Told(run, kChaseStory)) << story::Errors(run);
  EXPECT_TRUE(WentOn(run));
  const long end = FrameOf(run, story::NextLevelAsked(), frames);
  RecordProperty("frames", static_cast<int>(end));
  std::printf("the highway played to the next level in %ld frames (%.1f s)\n", end, static_cast<double>(end) / 60.0);
}

TEST(HighwayPlay, TwoPlayersChaseTheTruckToTheExitAndGoOn) {
  const LevelRun run = Play(Highway("chase_truck_two.script", 2, 2900));
  EXPECT_TRUE(story::Told(run, kChaseStory)) << story::Errors(run);
  EXPECT_TRUE(WentOn(run));
}

// The driver lets the car roll to a stop: the truck passes the road works, game over, and the
// game-over menu's Restart loads the chase again from its opening.
TEST(HighwayPlay, ALossReachesGameOverAndTheRestart) {
  LevelPlay play = Highway("chase_escape.script", 1, 2600);
  const LevelRun run = Play(play, Restarter{});  // Restart pressed on for the rest of the run
  EXPECT_TRUE(story::Told(run, {story::SceneLoaded("LVL_HIGHWAY"), "Chase: reach the truck", "Chase: the truck escaped",
                                story::GameOver(), story::SceneLoaded("LVL_HIGHWAY"), "Chase: reach the truck"}))
      << story::Errors(run);
}

}  // namespace
