// The fun park played headless from its scene start to its end: by one keyboard player on Gorm with
// the computer on Valix (who fetches the rocket and puts it back on the rail), by two keyboard
// players, and lost in the arena, which leads through game over to the restart at the arena's
// checkpoint.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/ScriptedDevice.h"
#include "game/bosses/lunapark/Minigame_LVL_LUNAPARKBOSS.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

LevelPlay Park(const char* script, int humans, long frames) {
  LevelPlay play;
  play.scene = "LVL_LUNAPARK";
  play.script = DataScript(script);
  play.humans = humans;
  play.hero = LevelPlay::CHARACTER::GORM;
  play.maxFrames = frames;
  play.stopAfter = "Scene '";
  return play;
}

// The opening (the crowd, the presenter's talk, the heroes dropping in and knocking four thugs down,
// the presenter running off), the carousel's thugs, its lever worked (while a computer Valix climbs
// over the operator cabin's roof toward it) (the ride slows down and the
// girl gets off her horse), the punching ball smashed, the arcade's and the
// horror house's brawls won and the heroes out again, the bumper cars wasted and the strongman
// finished off, the boss's talk cut short by the first rocket,
// the boss down and his henchmen, the second rocket, the dwarf's escape and the end.
const std::vector<std::string> kParkStory = {story::SceneLoaded("LVL_LUNAPARK"),
                                             story::CutsceneStarted("CS_OPENING"),
                                             "LVL_LUNAPARK_CutsceneScript: CrowdSound_Start",
                                             "LVL_LUNAPARK_CutsceneScript: SpeakerTalk_Start",
                                             "LVL_LUNAPARK_CutsceneScript: GormJump_Start",
                                             "LVL_LUNAPARK_CutsceneScript: ValixJump_Start",
                                             "LVL_LUNAPARK_CutsceneScript: GormAttack_Start",
                                             "LVL_LUNAPARK_CutsceneScript: ValixAttack_Start",
                                             "LVL_LUNAPARK_CutsceneScript: SpeakerEscape_Start",
                                             "LVL_LUNAPARK_CutsceneScript: CrowdSound_End",
                                             story::CutsceneEnded(),
                                             story::WaveBeaten("EG_CAROUSEL"),
                                             "CarouselLever: GoOnPressAction->CS_CAROUSEL_STOP",
                                             "LVL_LUNAPARK_CutsceneScript: StopHorses_Start",
                                             "LVL_LUNAPARK_CutsceneScript: the carousel stands still",
                                             "LVL_LUNAPARK_CutsceneScript: the girl is off the carousel",
                                             story::CutsceneEnded(),
                                             "GORM SPACCATUTTO",
                                             "LVL_LUNAPARK_Pungiball: the ball is smashed",
                                             "MG_ARCADE: the brawl is won",
                                             "LVL_LUNAPARK_CutsceneScript: ArcadeExit_Start",
                                             "MG_HORRORHOUSE: the brawl is won",
                                             "LVL_LUNAPARK_CutsceneScript: HorrorHouseExit_Start",
                                             "MG_BUMPERCARS: the bumper cars are on, 2 cars",
                                             "WASTED",
                                             "WASTED",
                                             "MG_BUMPERCARS: every bumper car is wasted",
                                             story::CutsceneStarted("CS_BUMPERCARS_EXIT"),
                                             "LVL_LUNAPARK_CutsceneScript: TamarroAching_Start",
                                             "LVL_LUNAPARK_CutsceneScript: ExitBumpercars_Start",
                                             "LVL_LUNAPARK_CutsceneScript: GormColpisceKnacks_Start",
                                             story::CutsceneEnded(),
                                             "Minigame_LVL_LUNAPARKBOSS: the fight begins",
                                             "LUNAPARKBOSS: the story begins",
                                             "LVL_LUNAPARK_MiniRocketRail: Gorm punches the rocket",
                                             "LVL_LUNAPARK_MiniRocketRail: the rocket hits the boss",
                                             "LUNAPARKBOSS: the story is cut short",
                                             "LUNAPARKBOSS: down on the floor",
                                             "henchmen called",
                                             "LVL_LUNAPARK_MiniRocketRail: the rocket is back on the rail",
                                             "LUNAPARKBOSS: the rocket hits",
                                             "LUNAPARKBOSS: beaten, the dwarf jumps out",
                                             "Minigame_LVL_LUNAPARKBOSS: the boss has run away",
                                             story::CutsceneStarted("CS_FINALE"),
                                             "LVL_LUNAPARK_CutsceneScript: CrowdSound_Start",
                                             "LVL_LUNAPARK_CutsceneScript: TicketsShow_Start",
                                             "LVL_LUNAPARK_CutsceneScript: CrowdSound_End",
                                             story::CutsceneEnded(),
                                             story::LevelComplete("LVL_LUNAPARK"),
                                             story::NextLevelAsked()};

TEST(LunaParkPlay, OnePlayerWithTheComputerPartnerReachesTheEnd) {
  const LevelRun run = Play(Park("lunapark_level.script", 1, 9000));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kParkStory));
  // The computer Valix takes the carousel's chart and climbs over the operator cabin toward the lever,
  // which the player reaches first.
  EXPECT_TRUE(story::Told(run, {"EG_CAROUSEL: GoOnKillAll->CarouselLever", "Cabina: Valix is up on the cabin's roof",
                                "Cabina: Valix drops down behind the cabin",
                                "CarouselLever: GoOnPressAction->CS_CAROUSEL_STOP"}));
  // The computer Valix takes the fight's chart and brings a fallen rocket back to the rail.
  // In the bumper-car arena he runs the arena's own chart, and fights the thrown-out drivers.
  EXPECT_TRUE(story::Told(run, {"MG_BUMPERCARS: Valix on Valix/MG_BumperAI", "MG_BUMPERCARS: every bumper car is wasted"}));
  EXPECT_TRUE(story::Told(run, {"Minigame_LVL_LUNAPARKBOSS: Valix on Valix/MG_LunaParkBossAI", "Rocket picked by Valix",
                                "LVL_LUNAPARK_MiniRocketRail: the rocket is back on the rail"}));
  RecordProperty("frames", static_cast<int>(run.completeFrame));
  std::printf("the fun park played to level complete in %ld frames (%.1f s)\n", run.completeFrame, run.seconds());
}

TEST(LunaParkPlay, TwoPlayersReachTheEnd) {
  const LevelRun run = Play(Park("lunapark_level_two.script", 2, 9000));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kParkStory));
  EXPECT_FALSE(story::Told(run, {"Valix on Valix/MG_LunaParkBossAI"})) << "a human hero is never re-charted";
  EXPECT_FALSE(story::Told(run, {"on Valix/MG_BumperAI"})) << "nor in the bumper-car arena";
}

// The player's hero goes down in the arena while the boss talks: game over, Restart, and the level
// starts again at the arena's checkpoint, the boss's story told again and the punching ball not met.
TEST(LunaParkPlay, ALossInTheArenaRestartsAtItsCheckpoint) {
  LevelPlay play = Park("lunapark_level.script", 1, 8500);
  play.script = DataScript("lunapark_level.script").substr(0, DataScript("lunapark_level.script").find("frame 5352 "));
  play.stopAfter.clear();
  bool downed = false;
  int loads = 0;
  long sinceGameOver = -1, sinceRestart = -1, inArena = 0;
  float restartedAt = 0.0f;
  std::size_t seen = 0;
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    const auto& lines = runner.log().Lines();
    for (; seen < lines.size(); ++seen) {
      const std::string& text = lines[seen].text;
      if (text.find(story::SceneLoaded("LVL_LUNAPARK")) != std::string::npos) ++loads;
      if (text.find(story::GameOver()) != std::string::npos && sinceGameOver < 0) sinceGameOver = 0;
    }
    if (sinceGameOver >= 0 && loads < 2) {  // Restart, pressed each second until the menu takes it
      auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
      if (++sinceGameOver % 60 == 0) keys->Next("press Space");
      if (sinceGameOver % 60 == 3) keys->Next("release Space");
    }
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (!hub || !hub->gorm || !hub->gorm->stats() || !hub->valix || !hub->valix->stats()) return;
    if (loads >= 2 && ++sinceRestart == 5) restartedAt = hub->gorm->GetPosition().x;
    const auto* fight = qor::Minigame_LVL_LUNAPARKBOSS::instance.Get();
    if (downed || !fight || !fight->running() || ++inArena < 60) return;
    hub->gorm->stats()->health = 0.0f;  // the henchmen's blows, all at once, on both heroes
    hub->valix->stats()->health = 0.0f;
    downed = true;
  });
  ASSERT_TRUE(downed) << "the fight began " << story::Errors(run);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {"Minigame_LVL_LUNAPARKBOSS: the fight begins", story::GameOver(),
                                story::SceneLoaded("LVL_LUNAPARK"), "LUNAPARKBOSS: the story begins"}))
      << story::Errors(run);
  EXPECT_FALSE(story::Told(run, {story::SceneLoaded("LVL_LUNAPARK"), story::SceneLoaded("LVL_LUNAPARK"),
                                 "the ball is smashed"}))
      << "the punching ball is behind the checkpoint";
  EXPECT_GT(restartedAt, 50.0f) << "at the arena's checkpoint (x 56), far from the start";
}

// The player on Valix, the computer on Gorm: Valix's punches at the rail fail, and once the rail
// has been used the computer Gorm takes the fight's chart and launches the rocket himself.
TEST(LunaParkPlay, OnePlayerOnValixWithTheComputerGormLaunchingReachesTheEnd) {
  LevelPlay play = Park("lunapark_level_valix.script", 1, 9000);
  play.hero = LevelPlay::CHARACTER::VALIX;
  const LevelRun run = Play(play);
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, {"Minigame_LVL_LUNAPARKBOSS: the fight begins", "Valix punches the rocket",
                                "Minigame_LVL_LUNAPARKBOSS: Gorm on Gorm/MG_LunaParkBossAI", "Gorm punches the rocket",
                                "the rocket hits the boss", "LUNAPARKBOSS: beaten, the dwarf jumps out",
                                story::LevelComplete("LVL_LUNAPARK")}));
}

}  // namespace
