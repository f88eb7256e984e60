// The laboratory played headless from its scene start to its end: by one keyboard player with the
// computer on the other hero (no alarm raised: the partner sneaks without setting anything off), by
// two keyboard players, with the alarm raised and its wave beaten, and lost, which leads through game
// over to the restart at the stealth rooms' checkpoint.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterDrawer.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/levels/lab/LVL_LAB.h"
#include "game/levels/lab/LVL_LAB_Obstacles.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/Restarter.h"

using namespace qortest;

namespace {

LevelPlay Lab(const char* script, int humans, long frames) {
  return ScriptedPlay("LVL_LAB", script, humans, frames);
}

// The entrance, the hall's guards, the stealth rooms, the security room and its monitors, the
// corridor, the elevator's three waves (its fall on the fat guard's landing), the door, the end.
const std::vector<std::string> kLabStory = {story::SceneLoaded("LVL_LAB"),
                                            story::CutsceneStarted("CS_ENTRANCE"),
                                            "LVL_LAB_CutsceneScript: GormJump_Start",
                                            story::CutsceneEnded(),
                                            story::WaveBeaten("EG_HALL"),
                                            "Area_1: Valix enters the stealth area",
                                            "Area_2: Valix enters the stealth area",
                                            story::CutsceneStarted("CS_SECURITY"),
                                            "LVL_LAB_CutsceneScript: the monitor shows the rocket",
                                            story::WaveBeaten("EG_CORRIDOR"),
                                            story::CutsceneStarted("CS_ELEVATOR_1"),
                                            "LVL_LAB_Elevator: the elevator starts",
                                            "LVL_LAB_EnemyJump: ELEVATOR_EnemyBase lands on the elevator",
                                            story::CutsceneStarted("CS_ELEVATOR_2"),
                                            story::WaveBeaten("EG_ELEVATOR_1"),
                                            "LVL_LAB_EnemyJump: EnemyMuscle_ELEVATOR_FLOOR1 lands on the elevator",
                                            story::CutsceneStarted("CS_ELEVATOR_3"),
                                            story::WaveBeaten("EG_ELEVATOR_2"),
                                            "LVL_LAB_EnemyJump: ELEVATOR_EnemyFat lands on the elevator",
                                            "LVL_LAB_Elevator: the elevator is damaged and falls",
                                            "LVL_LAB_Elevator: the elevator hits the bottom",
                                            story::CutsceneStarted("CS_DOOR"),
                                            story::WaveBeaten("EG_ELEVATOR_3"),
                                            story::LevelComplete("LVL_LAB"),
                                            story::NextLevelAsked()};

bool Logged(const LevelRun& run, const std::string& text) { return story::Told(run, {text}); }

/// Prints the heroes' places once a second while LAB_TRACE is set (for writing the scripts).
void Trace(engine::testing::Runner& runner, long& frame) {
  if (!std::getenv("LAB_TRACE")) return;
  static std::size_t seen = 0;
  const auto& lines = runner.log().Lines();
  if (seen > lines.size()) seen = 0;
  for (; seen < lines.size(); ++seen)
    if (lines[seen].text.find("LVL_LAB") != std::string::npos || lines[seen].text.find("GoOn") != std::string::npos ||
        lines[seen].text.find("Alarm") != std::string::npos || lines[seen].text.find(": ") == std::string::npos)
      std::printf("frame %ld: %s\n", frame, lines[seen].text.c_str());
  if (++frame % 10) return;
  qor::LevelManager* hub = qor::LevelManager::instance();
  if (!hub || !hub->gorm || !hub->valix) return;
  const auto g = hub->gorm->transform().position(), v = hub->valix->transform().position();
  const engine::Object* spot = engine::Object::Find("Spot");
  const engine::Object* laser = engine::Object::Find("Beam");
  std::printf("frame %ld t %.2f Gorm %.1f %.1f Valix %.1f %.1f node %s spot %.2f laser %.2f\n", frame, engine::Time::time(), g.x,
              g.z, v.x, v.z, qor::LevelLogic::currentLogicItemName.c_str(), spot ? spot->transform().position().z : 0.0f,
              laser ? laser->transform().position().y : 0.0f);
}

/// A careful player: walks on, beats each wave with the kill-all chord (the elevator's once its
/// scripted guards have landed), and in the stealth rooms goes from waypoint to waypoint only while
/// the way is clear: the laser up and rising, the camera's patch moving away on the near side, and
/// out from behind the desk once the window guard has walked past, his back turned.
struct CarefulPlayer {
  int humans = 1;
  long frame = 0;
  std::map<std::string, bool> down;
  float lastSpot = 0.0f, lastLaser = 0.0f;
  /// Every press and release as input-script lines, for the headless game and the whole-game run.
  std::string recorded;
  void Key(engine::ScriptedDevice& keys, const std::string& key, bool press) {
    if (down[key] == press) return;
    down[key] = press;
    keys.Next((press ? "press " : "release ") + key);
    recorded += ScriptLine(frame + 1, (press ? "press " : "release ") + key);
    if (humans > 1 && key == "D") keys.Next(std::string(press ? "press " : "release ") + "RightArrow");
  }
  void operator()(engine::testing::Runner& runner) {
    ++frame;
    auto& keys = *runner.engine().GetService<engine::ScriptedDevice>();
    const std::string node = qor::LevelLogic::currentLogicItemName;
    qor::LevelManager* hub = qor::LevelManager::instance();
    qor::Character* valix = hub ? hub->valix.Get() : nullptr;
    const engine::Object* spotObject = engine::Object::Find("Spot");
    const engine::Object* laserObject = engine::Object::Find("Beam");
    const float spot = spotObject ? spotObject->transform().position().z : 0.0f;
    const float laser = laserObject ? laserObject->transform().position().y : 0.0f;
    const bool spotLeaving = spot < lastSpot, laserRising = laser > lastLaser;
    lastSpot = spot;
    lastLaser = laser;
    const auto& lines = runner.log().Lines();
    auto logged = [&](const char* text) {
      for (const auto& l : lines)
        if (l.text.find(text) != std::string::npos) return true;
      return false;
    };
    if (logged("Level complete: LVL_LAB")) {
      Key(keys, "D", false);
      const long k = frame % 100;
      if (k == 0) Key(keys, "Space", true);
      if (k == 3) Key(keys, "Space", false);
      return;
    }
    if (node.rfind("EG_", 0) == 0) {
      Key(keys, "D", false);
      if (node == "EG_ELEVATOR_2" && !logged("EnemyMuscle_ELEVATOR_FLOOR1 lands")) return;
      if (node == "EG_ELEVATOR_3" && !(logged("FLOOR2_2 lands") && logged("hits the bottom"))) return;
      const long k = frame % 40;
      if (k == 0) Key(keys, "Z", true);
      if (k == 4) Key(keys, "M", true);
      if (k == 6) Key(keys, "M", false);
      if (k == 8) Key(keys, "Z", false);
      return;
    }
    bool walk = node.rfind("TR_", 0) == 0;
    auto* area = qor::LVL_LAB_Stealth_TriggerArea::currentStealthTriggerArea.Get();
    // With two players the leading hero (Gorm, a step ahead) decides for both.
    qor::Character* lead = humans > 1 && hub ? hub->gorm.Get() : valix;
    auto* on = (humans > 1 ? qor::LVL_LAB_Stealth_SafeNode::GormOnSafeNode : qor::LVL_LAB_Stealth_SafeNode::ValixOnSafeNode).Get();
    if (walk && lead && area && on) {
      const std::string at = on->gameObject()->name;
      if (at == "Node_1") walk = laser > 4.8f && laserRising;
      if (at == "Node_2") walk = spot < -1.5f && spotLeaving;
      if (at == "Node_6") {
        auto* guard = engine::Object::FindObjectOfType<qor::LVL_LAB_WindowGuard>();
        walk = guard && guard->enemy_guard_status == qor::LVL_LAB_WindowGuard::LVL_LAB_WindowGuardEnemyStatus::SX &&
               guard->enemy->transform().position().x < lead->transform().position().x - 0.5f;
      }
      if (at == "Node_5") {  // in behind his back while he walks right, past the desk
        auto* guard = engine::Object::FindObjectOfType<qor::LVL_LAB_WindowGuard>();
        walk = guard && guard->enemy_guard_status == qor::LVL_LAB_WindowGuard::LVL_LAB_WindowGuardEnemyStatus::DX &&
               guard->enemy->transform().position().x > -99.5f;
      }
    }
    Key(keys, "D", walk);
  }
};

TEST(LabPlay, OnePlayerWithTheComputerPartnerReachesTheEndWithoutAnAlarm) {
  long frame = 0;
  CarefulPlayer player;
  LevelPlay play = Lab("lab_level.script", 1, 9000);
  play.script = "";
  const LevelRun run = Play(play, [&](engine::testing::Runner& r) {
    player(r);
    Trace(r, frame);
  });
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kLabStory));
  EXPECT_FALSE(Logged(run, "Alarm ON")) << "the scripted player and the partner cross the stealth rooms unseen";
  EXPECT_TRUE(Logged(run, "Area_1: Gorm enters the stealth area")) << "the partner sneaks through the laser room too";
  EXPECT_TRUE(Logged(run, "no alarm raised, METAL_ZADUZ_SOLID"));
  EXPECT_TRUE(Logged(run, "LVL_LAB_ElevatorDoor: the door opens"));
  ReportLength(run, "the laboratory");
  if (const char* path = RecordTarget())  // the careful player's presses, replayable
    SaveScript(path,
               "# The laboratory crossed unseen by the careful player of tests/game/levels/LabPlayTest.cpp,\n"
               "# recorded (QOR_RECORD_SCRIPT): one human on Valix, the computer on Gorm.\n" +
                   player.recorded);
}

TEST(LabPlay, TwoPlayersReachTheEnd) {
  long frame = 0;
  CarefulPlayer players;
  players.humans = 2;
  LevelPlay play = Lab("lab_level.script", 2, 9000);
  play.script = "";
  const LevelRun run = Play(play, [&](engine::testing::Runner& r) {
    players(r);
    Trace(r, frame);
  });
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kLabStory));
}

// Valix stops in the laser's path: the laser comes down on her, the alarm cutscene plays (the heroes
// run off while the screen flashes), its guards are beaten, the alarm goes off and the logic waits at
// the security room's door again; the stealth achievement is lost for this level.
TEST(LabPlay, TheAlarmSendsItsGuardsAndIsResetOnceTheyAreBeaten) {
  LevelPlay play = Lab("lab_level.script", 1, 3000);
  play.script = ScriptBefore(play.script, 700);  // up to the stealth rooms
  play.stopAfter.clear();
  bool stopped = false;
  long chord = 0;
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (!hub || !hub->valix) return;
    if (!stopped && hub->valix->transform().position().x > -130.8f) {  // in the beam's path
      keys->Next("release D");
      stopped = true;
    }
    if (qor::LevelLogic::currentLogicItemName != "EG_ALARM") return;
    const long k = chord++ % 40;  // the kill-all chord, every 40 frames while the alarm's guards stand
    if (k == 0) keys->Next("press Z");
    if (k == 4) keys->Next("press M");
    if (k == 6) keys->Next("release M");
    if (k == 8) keys->Next("release Z");
  });
  ASSERT_TRUE(stopped) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, {"Beam: Valix crosses the laser", story::CutsceneStarted("CS_ALARM"), "Alarm ON",
                                "LVL_LAB_CutsceneScript: Alarm_Start", "the heroes ran off from the alarm",
                                "LVL_LAB_CutsceneScript: Alarm_End", "LVL_LAB: the alarm is off",
                                story::WaveBeaten("EG_ALARM")}))
      << story::Errors(run);
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "TR_SECURITY") << "back to the stealth rooms";
}

// The player's hero goes down in the stealth rooms: game over, Restart, and the level starts again
// at the checkpoint before them, the entrance and the hall's guards not met again.
TEST(LabPlay, ALossRestartsAtTheStealthCheckpoint) {
  LevelPlay play = Lab("lab_level.script", 1, 2600);
  play.script = ScriptBefore(play.script, 700);
  play.stopAfter.clear();
  // The guards' blows, all at once.
  CheckpointLoss loss{{"LVL_LAB"}, false};
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    loss(runner, [] { return qor::LevelLogic::currentCheckpoint == "TR_STEALTH"; });
  });
  ASSERT_TRUE(loss.downed) << "the hall's guards beaten, the stealth rooms' trigger is the checkpoint " << story::Errors(run);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {story::WaveBeaten("EG_HALL"), story::GameOver(), story::SceneLoaded("LVL_LAB")}))
      << story::Errors(run);
  EXPECT_FALSE(story::Told(run, {story::SceneLoaded("LVL_LAB"), story::SceneLoaded("LVL_LAB"),
                                 story::CutsceneStarted("CS_ENTRANCE")}))
      << "the entrance is not played again";
  EXPECT_GT(loss.restartedAt, -145.0f) << "at the stealth checkpoint (x -138), far from the start";
}

}  // namespace
