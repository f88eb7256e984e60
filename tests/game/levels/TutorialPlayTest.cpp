// The tutorial played headless from its scene start to its end: by one keyboard player with the
// computer on the other hero, by two keyboard players, and lost, which leads through game over to the
// restart.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/GameState_LEVELCOMPLETE.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/levels/tutorial/LVL_TUTORIAL_Dawn.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

LevelPlay Tutorial(const char* script, int humans) {
  LevelPlay play = ScriptedPlay("LVL_TUTORIAL", script, humans, 4000);
  play.stopAfter = "Scene 'LVL_HARBOR' loaded";
  return play;
}

// The level's story, whoever plays it: the first group met and beaten, the campfire with the opening
// titles, the two lessons won, the ride-off at sunrise, the end, and the next level asked for: the
// harbour loads.
const std::vector<std::string> kTutorialStory = {story::SceneLoaded("LVL_TUTORIAL"),
                                                 story::NodeExit("TR_WALK", "GoOnEnter"),
                                                 story::WaveBeaten("EG_FIRST"),
                                                 story::CutsceneStarted("CS_CAMPFIRE"),
                                                 "LVL_TUTORIAL_CutsceneScript: Titoli_Start",
                                                 story::CutsceneEnded(),
                                                 story::LessonWon("MG_TUTORIAL"),
                                                 story::LessonWon("MG_TUTORIAL2"),
                                                 story::CutsceneStarted("CS_RIDEOFF"),
                                                 "LVL_TUTORIAL_CutsceneScript: ExitHorses_Start",
                                                 story::CutsceneEnded(),
                                                 story::LevelComplete("LVL_TUTORIAL"),
                                                 story::NextLevelAsked(),
                                                 story::SceneLoaded("LVL_HARBOR")};

TEST(TutorialPlay, OnePlayerWithTheComputerPartnerReachesTheEnd) {
  float dawnAtTheEnd = 0.0f, horseStart = 0.0f, horseAtTheEnd = 0.0f;
  bool panLanded = false;
  const LevelRun run = Play(Tutorial("tutorial_level.script", 1), [&](engine::testing::Runner&) {
    panLanded = panLanded || engine::Object::Find("Pan_1");  // the kicked pan, now an item
    auto* dawn = engine::Object::FindObjectOfType<qor::LVL_TUTORIAL_Dawn>();
    engine::Object* horse = engine::Object::Find("HorseGorm");
    if (!dawn || !horse) return;
    if (horseStart == 0.0f) horseStart = horse->transform().position().x;
    if (qor::Game::instance() && qor::Game::instance()->IsState<qor::GameState_LEVELCOMPLETE>() &&
        dawnAtTheEnd == 0.0f) {
      dawnAtTheEnd = dawn->dawnValue;
      horseAtTheEnd = horse->transform().position().x;
    }
  });
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_EQ(story::ErrorLines(run), std::vector<std::string>{}) << "a clean play-through logs no error";
  EXPECT_TRUE(story::Told(run, kTutorialStory));
  // The campfire's and the ride-off's callbacks in timeline order, each window's end after its start.
  EXPECT_TRUE(story::Told(run, {story::CutsceneStarted("CS_CAMPFIRE"), "LookFire_Start", "Sorvane_Start", "Sorvane_End",
                                "LookFire_End", "Titoli_Start", "Titoli_End", "NemicoRovesciaPadella_Start",
                                "NemicoRovesciaPadella_End", "NemicoScemo_Start", "NemicoScemo_End", "GormLeft_Start",
                                "GormLeft_End", story::CutsceneEnded(), "MG_TUTORIAL: the lesson starts"}));
  EXPECT_TRUE(story::Told(run, {story::CutsceneStarted("CS_RIDEOFF"), "LookFirePartenza_Start", "BugAudiomanager_Start",
                                "BugAudiomanager_End", "LookFirePartenza_End", "ExitHorses_Start", "ExitHorses_End",
                                story::CutsceneEnded()}));
  // The night has turned to dawn and the horses have galloped off by the level's end.
  EXPECT_GT(dawnAtTheEnd, 0.3f);
  EXPECT_GT(horseAtTheEnd, horseStart + 5.0f);
  EXPECT_TRUE(panLanded) << "the pan kicked out of the fire lands as an item";
  ReportLength(run, "the tutorial");
}

TEST(TutorialPlay, TwoPlayersReachTheEnd) {
  const LevelRun run = Play(Tutorial("tutorial_level_two.script", 2));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_EQ(story::ErrorLines(run), std::vector<std::string>{}) << "a clean play-through logs no error";
  EXPECT_TRUE(story::Told(run, kTutorialStory));
}

// The player's hero goes down in the fight: game over, the game-over menu's first button (Restart,
// confirmed with Space) loads the level again.
TEST(TutorialPlay, ALossReachesGameOverAndTheRestart) {
  LevelPlay play = Tutorial("tutorial_level.script", 1);
  play.script = "frame 5 press D\nframe 150 release D\nframe 700 press Space\nframe 702 release Space\n";
  play.maxFrames = 800;
  bool downed = false;
  const LevelRun run = Play(play, [&](engine::testing::Runner&) {
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (downed || !hub || !hub->valix || hub->valix->GetPosition().x < 10.0f) return;
    hub->valix->stats()->health = 0.0f;  // the thugs' blows, all at once
    downed = true;
  });
  ASSERT_TRUE(downed);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(
      story::Told(run, {story::SceneLoaded("LVL_TUTORIAL"), story::GameOver(), story::SceneLoaded("LVL_TUTORIAL")}));
}

// Beaten after the checkpoint: the first group is down (the node after it, the camp's trigger, is the
// checkpoint from then on) when the hero falls; the restart puts both heroes at that trigger, not
// back at the start, and the beaten group stays behind them.
TEST(TutorialPlay, ARestartAfterALossStartsAtTheLastCheckpoint) {
  LevelPlay play = Tutorial("tutorial_level.script", 1);
  play.script = "frame 5 press D\nframe 150 release D\nframe 230 press Z\nframe 234 press M\nframe 236 release M\n"
                "frame 238 release Z\nframe 900 press Space\nframe 902 release Space\n";
  play.maxFrames = 1000;
  bool downed = false;
  int loads = 0;
  long framesSinceRestart = 0;
  std::size_t seen = 0;
  float restartedAt = 0.0f;
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    const auto& lines = runner.log().Lines();
    for (; seen < lines.size(); ++seen)
      if (lines[seen].text.find(story::SceneLoaded("LVL_TUTORIAL")) != std::string::npos) ++loads;
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (!hub || !hub->valix) return;
    if (loads >= 2 && ++framesSinceRestart == 30) restartedAt = hub->valix->GetPosition().x;
    if (downed || qor::LevelLogic::currentCheckpoint != "TR_AFTER_FIGHT") return;
    hub->valix->stats()->health = 0.0f;
    downed = true;
  });
  ASSERT_TRUE(downed) << "the fight's end makes the camp's trigger the checkpoint";
  EXPECT_TRUE(story::Told(run, {story::WaveBeaten("EG_FIRST"), story::GameOver(), story::SceneLoaded("LVL_TUTORIAL")}))
      << story::Errors(run);
  EXPECT_FALSE(story::Told(run, {story::SceneLoaded("LVL_TUTORIAL"), story::SceneLoaded("LVL_TUTORIAL"),
                                 story::NodeExit("TR_WALK", "GoOnEnter")}))
      << "the first group is not met again";
  EXPECT_GT(restartedAt, 20.0f) << "beside the checkpoint at x 30, far from the start";
}

}  // namespace

namespace {

// The development menu's tutorial draft, made of the same prefabs: its one thug, the ride-off, the end.
TEST(TutorialPlay, TheDraftPlaysToItsEnd) {
  LevelPlay play;
  play.scene = "LVL_TUTORIAL_draft";
  play.script = DataScript("tutorial_draft.script");
  play.maxFrames = 1300;
  const LevelRun run = Play(play);
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_EQ(story::ErrorLines(run), std::vector<std::string>{}) << "a clean play-through logs no error";
  EXPECT_TRUE(
      story::Told(run, {story::WaveBeaten("EG_FIRST"), story::CutsceneStarted("CS_RIDEOFF"), story::CutsceneEnded(),
                        story::LevelComplete("LVL_TUTORIAL_draft"), story::NextLevelAsked()}));
}

}  // namespace
