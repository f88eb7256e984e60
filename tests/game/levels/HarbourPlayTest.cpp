// The harbour played headless from its scene start to its end: by one keyboard player with the
// computer on the other hero, by two keyboard players, and lost, which leads through game over to
// the restart at the last checkpoint.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/characters/Character.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/cutscenes/Cutscene.h"
#include "engine/sprite/SpriteAnimator.h"
#include "game/cutscenes/LVL_HARBOR_CutsceneScript.h"
#include "game/core/SceneAudio.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/levels/harbour/GateHarbor.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

LevelPlay Harbour(const char* script, int humans) {
  LevelPlay play = ScriptedPlay("LVL_HARBOR", script, humans, 13000);
  play.stopAfter = "Scene 'LVL_ISLE' loaded";  // the next level, the island
  return play;
}

std::string Cb(const char* action) { return std::string("LVL_HARBOR_CutsceneScript: ") + action; }

// The level's story, whoever plays it, in the order of its three scripts.
const std::vector<std::string> kHarbourStory = {story::SceneLoaded("LVL_HARBOR"),
                                                story::CutsceneStarted("CS_GATE"),
                                                "SlidingGate: the gate opens",
                                                story::CutsceneEnded(),
                                                story::WaveBeaten("EG_GATE"),
                                                // the forklift driven to the yard wall, the forks up,
                                                // a hero over the wall and the lever behind it
                                                "Forklift: in place, the way over the gate is open",
                                                story::NodeExit("TR_YARDGATE", "GoOnPressAction"),
                                                "YardGate: the gate opens",
                                                story::CutsceneStarted("CS_STORAGE"),
                                                story::NodeExit("TR_STORAGE", "GoOnEnter"),
                                                story::CutsceneEnded(),
                                                story::WaveBeaten("EG_STORAGE"),
                                                // the crane steered over the barricade and dropped on it
                                                "steers the crane",
                                                "HB_BARRICADE: smashed by the hook",
                                                // the storage levers pulled together lift the shutter,
                                                // the way out to the port
                                                ": the shutter opens",
                                                story::CutsceneStarted("CS_TOPORT"),
                                                story::NodeExit("TR_TOPORT", "GoOnEnter"),
                                                story::CutsceneEnded(),
                                                "MG_FLYING_CONTAINER: GoOnLeave->TR_LIFT",
                                                story::CutsceneStarted("CS_PORT"),
                                                story::CutsceneStarted("CS_JUMPDOWN"),
                                                story::CutsceneEnded(),
                                                story::WaveBeaten("EG_SHIP"),
                                                "MG_SLAPS_CONTAINER: the brawl is won",
                                                story::CutsceneStarted("CS_SHIP"),
                                                story::CutsceneStarted("CS_FINALE"),
                                                story::CutsceneEnded(),
                                                story::LevelComplete("LVL_HARBOR"),
                                                story::NextLevelAsked(),
                                                story::SceneLoaded("LVL_ISLE")};

// Every start callback the timelines call, in the order the scripts tell the story, each end after
// its start.
const std::vector<std::string> kCallbacks = {
    Cb("ArrivoFurgone_Start"),        Cb("ArrivoFurgone_End"),          Cb("IngressoFurgone_Start"),
    Cb("AperturaCancello_Start"),     Cb("AperturaCancello_End"),       Cb("ArrivoGV_Start"),
    Cb("EnemiesLookGandV_Start"),     Cb("EnterStorage_Start"),         Cb("CentroArenaMagazzino_Start"),
    Cb("AIGangio_Start"),             Cb("StorageToPort_Start"),        Cb("NemiciGuardanoValix_Start"),
    Cb("BobPrendeRagazza_Start"),     Cb("SollevaContainer_Start"),     Cb("ArrivaFakeValix_Start"),
    Cb("K2SullaNave_Start"),          Cb("ArrivaFakeValix_End"),        Cb("SaltoDaContainerValix_Start"),
    Cb("SaltoDaContainerGorm_Start"), Cb("ValixLeft_Start"),            Cb("ValixJumpOnCrate_Start"),
    Cb("ValixJumpOffCrate_Start"),    Cb("ValixCabina_Start"),          Cb("SeNeVannoNemiciSullaNave_Start"),
    Cb("Schiaffi_Start"),             Cb("FadeOut_Start"),              Cb("InitCutsceneFinale_Start"),
    Cb("InitCutsceneFinale_End"),     Cb("RomeoEGiulietta_Start"),      Cb("RomeoEGiulietta_End")};

TEST(HarbourPlay, OnePlayerWithTheComputerPartnerReachesTheEnd) {
  float liftTop = 0.0f, docksAtTheShip = 0.0f;
  bool gateOpenAfterTheVan = false, tuneBeforeTheShip = true, tuneStoppedAtTheFinale = false;
  int shipFrames = 0, shipFramesOffView = 0;
  const LevelRun run = Play(Harbour("harbour_level.script", 1), [&](engine::testing::Runner&) {
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (!hub || !hub->valix) return;
    // The harbour's tune plays from the start until the fight behind the ship's door is over.
    const std::string& node = qor::LevelLogic::currentLogicItemName;
    const bool tune = qor::AudioManager::_currentMusicName == "event:/MUSIC/Harbour_LOOP";
    if (node.rfind("EG_", 0) == 0 || node.rfind("MG_", 0) == 0) tuneBeforeTheShip = tuneBeforeTheShip && tune;
    if (node == "CS_FINALE") tuneStoppedAtTheFinale = qor::AudioManager::_currentMusicName.empty();
    // The docks' wash follows the camera along the quay.
    if (auto* docks = engine::Object::FindObjectOfType<qor::CameraAudioBackground>())
      docksAtTheShip = std::max(docksAtTheShip, docks->position);
    liftTop = std::max(liftTop, hub->valix->GetPosition().y);
    // Once both heroes stand on the deck, the ship's cutscene shows them and the ship's door.
    const qor::Cutscene* cutscene = qor::Cutscene::currentCutscene.Get();
    if (node == "CS_SHIP" && cutscene && cutscene->Timer > 5.0f && hub->gorm) {
      const qor::CameraManager* camera = qor::CameraManager::Current();
      const auto* script = engine::Object::FindObjectOfType<qor::LVL_HARBOR_CutsceneScript>();
      const engine::SpriteAnimator* door = script ? script->portellone.Get() : nullptr;
      ++shipFrames;
      if (!camera || !door || !camera->IsInViewPort(hub->gorm->GetPosition(), 0.0f) ||
          !camera->IsInViewPort(hub->valix->GetPosition(), 0.0f) ||
          !camera->IsInViewPort(door->gameObject()->transform().position(), 0.0f))
        ++shipFramesOffView;
    }
    if (qor::LevelLogic::currentLogicItemName == "EG_GATE")
      if (auto* gate = engine::Object::FindObjectOfType<qor::GateHarbor>()) gateOpenAfterTheVan = gate->IsOpen();
  });
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_EQ(story::ErrorLines(run), std::vector<std::string>{}) << "a clean play-through logs no error";
  EXPECT_TRUE(story::Told(run, kHarbourStory));
  EXPECT_TRUE(story::Told(run, kCallbacks));
  // The player pulled a storage lever and the computer's Gorm the other one.
  EXPECT_TRUE(story::Told(run, {"StorageLever_A: Gorm goes to pull StorageLever_B", "StorageLever_A: the shutter opens"}));
  // The henchman's second throw came while the gate still slid open: it stays open for the heroes.
  EXPECT_TRUE(gateOpenAfterTheVan);
  // The crane lifted the heroes on the container.
  EXPECT_GT(liftTop, 7.0f);
  EXPECT_GT(shipFrames, 0);
  EXPECT_EQ(shipFramesOffView, 0) << "of " << shipFrames << " frames of the ship's cutscene";
  EXPECT_TRUE(tuneBeforeTheShip);
  EXPECT_TRUE(tuneStoppedAtTheFinale);
  EXPECT_GT(docksAtTheShip, 1.5f);
  ReportLength(run, "the harbour");
}

TEST(HarbourPlay, TwoPlayersReachTheEnd) {
  const LevelRun run = Play(Harbour("harbour_level_two.script", 2));
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_EQ(story::ErrorLines(run), std::vector<std::string>{}) << "a clean play-through logs no error";
  EXPECT_TRUE(story::Told(run, kHarbourStory));
}

// The player's hero goes down in the warehouse: game over, Restart (Space) loads the level again at
// the warehouse's checkpoint.
TEST(HarbourPlay, ALossReachesGameOverAndTheRestartAtTheCheckpoint) {
  LevelPlay play = Harbour("harbour_level.script", 1);
  play.maxFrames = 4700;
  std::string script = DataScript("harbour_level.script");
  script = script.substr(0, script.find("# the warehouse fight"));
  play.script = script + "frame 4500 press Space\nframe 4502 release Space\n";
  bool downed = false;
  float restartX = 0.0f;
  const LevelRun run = Play(play, [&](engine::testing::Runner&) {
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (!hub || !hub->valix) return;
    if (downed) {
      restartX = hub->valix->GetPosition().x;
      return;
    }
    if (qor::LevelLogic::currentLogicItemName != "EG_STORAGE") return;
    hub->valix->stats()->health = 0.0f;  // the dockers' blows, all at once
    downed = true;
  });
  ASSERT_TRUE(downed);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {story::SceneLoaded("LVL_HARBOR"), story::NodeExit("TR_STORAGE", "GoOnEnter"),
                                story::GameOver(), story::SceneLoaded("LVL_HARBOR")}));
  // Back at the warehouse door, not at the harbour gate.
  EXPECT_NEAR(restartX, 76.0f, 2.5f);
}

}  // namespace
