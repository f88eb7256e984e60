// The paddock and the ending played headless: the paddock's intro chosen by where the players come
// from and its last dialogue by whether the computer plays, on into the race; the ending's closing
// scene in its steps, the credits and, with a press, the main menu.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/cutscenes/LVL_PADDOCK_ShowIntroDialogue.h"
#include "game/levels/ending/LVL_ENDING_Animation.h"
#include "game/services/GameConfig.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

LevelPlay Paddock(int humans) {
  LevelPlay play;
  play.scene = "LVL_PADDOCK";
  play.script = "frame 1500 press Space\nframe 1502 release Space\nframe 1700 press Space\nframe 1702 release Space\n";
  play.humans = humans;
  play.maxFrames = 2400;
  play.stopAfter = "Race: GO";  // the race starts
  return play;
}

struct FromTheSet {  // the flag outlives scenes: every case puts it back
  explicit FromTheSet(bool on) { qor::LVL_PADDOCK_ShowIntroDialogue::fromLVLSET = on; }
  ~FromTheSet() { qor::LVL_PADDOCK_ShowIntroDialogue::fromLVLSET = false; }
};

TEST(PaddockPlay, TheIntroAndTheLastWordsFollowWhereThePlayersComeFromAndWhoPlays) {
  struct Case {
    bool fromSet;
    int humans;
    std::vector<std::string> story;
  };
  const std::vector<Case> cases = {
      {false, 1, {story::CutsceneStarted("CS_MGBEER"), "LVL_PADDOCK_SelectCutscene: CS_SINGLE", story::CutsceneStarted("CS_SINGLE")}},
      {false, 2, {story::CutsceneStarted("CS_MGBEER"), "LVL_PADDOCK_SelectCutscene: CS_MULTI", story::CutsceneStarted("CS_MULTI")}},
      {true, 1, {"LVL_PADDOCK_ShowIntroDialogue: TR_CS01", story::CutsceneStarted("CS_FROMSET"), story::CutsceneStarted("CS_MGBEER"),
                 story::CutsceneStarted("CS_SINGLE")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fromSet ? "from the film set, " : "from elsewhere, ") + std::to_string(c.humans) + " human(s)");
    FromTheSet flag(c.fromSet);
    const LevelRun run = Play(Paddock(c.humans));
    EXPECT_TRUE(run.completed) << story::Errors(run);
    EXPECT_TRUE(story::Told(run, c.story));
    EXPECT_TRUE(story::Told(run, {story::LevelComplete("LVL_PADDOCK"), story::NextLevelAsked(), "Race: GO"}));
    if (!c.fromSet) {
      EXPECT_FALSE(story::Told(run, {story::CutsceneStarted("CS_FROMSET")})) << "the film set's intro is only for who comes from it";
    }
    if (c.humans == 1) std::printf("the paddock played to level complete in %ld frames (%.1f s)\n", run.completeFrame, run.seconds());
  }
}

// The closing scene runs on its own: the camera glides for 20 s, then the eight lines by turns, the
// achievements, the blend and the credits; a press in the credits leads back to the menu.
TEST(EndingPlay, TheClosingSceneTellsItsLinesThenTheCreditsAndTheMenu) {
  LevelPlay play;
  play.scene = "LVL_ENDING";
  play.script = "frame 3900 press Space\nframe 3902 release Space\n";
  play.maxFrames = 4100;
  long firstLine = -1, credits = -1;
  long frame = 0;
  std::size_t seen = 0;
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    ++frame;
    const auto& lines = runner.log().Lines();
    for (; seen < lines.size(); ++seen) {
      if (firstLine < 0 && lines[seen].text.find("CS_FINAL_01") != std::string::npos) firstLine = frame;
      if (credits < 0 && lines[seen].text.find("the credits roll") != std::string::npos) credits = frame;
    }
  });
  std::vector<std::string> lines = {story::SceneLoaded("LVL_ENDING"), "LVL_ENDING_Animation: the closing scene begins"};
  for (int i = 1; i <= 8; ++i) lines.push_back("LVL_ENDING_Animation: CS_FINAL_0" + std::to_string(i));
  for (const char* step : {"TRY TO UNLOCK TO_BE_CONTINUED", " N LEVELS WON IN HARD MODE: 0", "LVL_ENDING_Animation: the picture blends out",
                           "LVL_ENDING_Animation: the credits", "LVL_ENDING: the credits roll"})
    lines.emplace_back(step);
  lines.push_back(story::SceneLoaded("CREDITS"));
  lines.push_back(story::SceneLoaded("MENU"));
  EXPECT_TRUE(story::Told(run, lines)) << story::Errors(run);
  EXPECT_FALSE(story::Told(run, {"TRY TO UNLOCK TO_BE_CONTINUED_HARD"})) << "no level was won in hard mode";
  // The first balloon opens when the glide ends, 20 s in; the lines and waits take 39.5 s more and
  // the blend one second.
  EXPECT_NEAR(static_cast<double>(firstLine), 20.0 * 60.0, 3.0);
  EXPECT_NEAR(static_cast<double>(credits), (20.0 + 39.5 + 1.0) * 60.0, 6.0);
  std::printf("the ending reaches the credits in %ld frames (%.1f s)\n", credits, static_cast<double>(credits) / 60.0);
}

// The end-of-game achievements: the hard one only from twelve levels won in hard mode.
TEST(EndingAchievements, TheHardOneNeedsTwelveLevelsWonInHardMode) {
  for (const int won : {11, 12}) {
    SCOPED_TRACE(std::to_string(won) + " levels won in hard mode");
    Services services;
    std::vector<qor::GameConfig::Level>& levels = qor::GameConfig::instance().levels;
    ASSERT_GE(levels.size(), 12u);
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i].wonInHardMode = static_cast<int>(i) < won;
    EXPECT_EQ(qor::LVL_ENDING_Animation::EndOfGameAchievements(), won);
    LevelRun run;
    run.lines = services.runner.log().Lines();
    EXPECT_TRUE(story::Told(run, {"TRY TO UNLOCK TO_BE_CONTINUED", " N LEVELS WON IN HARD MODE: " + std::to_string(won)}));
    EXPECT_EQ(story::Told(run, {"TRY TO UNLOCK TO_BE_CONTINUED_HARD"}), won == 12);
  }
}

}  // namespace
