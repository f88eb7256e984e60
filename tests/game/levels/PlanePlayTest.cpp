// The plane played headless from its scene start to its end: by one keyboard player with the computer
// on the other hero, by two keyboard players, and lost, which leads through game over to the restart
// at the robot fight's checkpoint.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEventEmitter.h"
#include "engine/base/Vector.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/bosses/plane/BOSS_Robottino.h"
#include "game/bosses/plane/RobottinoProjectiles.h"
#include "game/characters/CharacterInteractions.h"
#include "game/core/LMinigame.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/levels/plane/LVL_PLANE.h"
#include "game/bosses/plane/LVL_PLANE_BOSS_ROBOTTINO.h"
#include "tests/game/levels/LevelStory.h"
#include "tests/game/levels/PanelPresser.h"
#include "tests/game/levels/Restarter.h"

using namespace qortest;

namespace {

LevelPlay Plane(const char* script, int humans, long frames) {
  return ScriptedPlay("LVL_PLANE", script, humans, frames);
}

/// The error lines logged before level complete (the panels and the menu are not this level's).
std::string ErrorsBeforeTheEnd(const LevelRun& run) {
  std::string out;
  for (const auto& l : run.lines) {
    if (l.text.find("Level complete: ") != std::string::npos) break;
    if (l.level >= engine::LogLevel::Error) out += l.text + "\n";
  }
  return out;
}

/// A keyboard player in the robot fight: walks to the nearest can lying about, picks it up (grab)
/// and throws it (Attack1), as a player who has understood the fight would.
struct CanThrower {
  bool valix = true;        ///< the hero: Valix (first keyboard layout) or Gorm (second)
  bool secondLayout = false;
  std::vector<std::string> held;
  long frame = 0, pressedAt = -100;
  /// When set, every press and release is added to it as an input-script line ("frame N press K"),
  /// read in the frame after the one this player looked at.
  std::string* record = nullptr;
  std::string Key(const char* first, const char* second) const { return secondLayout ? second : first; }
  void Change(engine::ScriptedDevice* keys, const std::string& change) {
    keys->Next(change);
    if (record) *record += ScriptLine(frame + 1, change);
  }
  void Set(engine::ScriptedDevice* keys, const std::vector<std::string>& want) {
    for (const auto& k : held)
      if (std::find(want.begin(), want.end(), k) == want.end()) Change(keys, "release " + k);
    for (const auto& k : want)
      if (std::find(held.begin(), held.end(), k) == held.end()) Change(keys, "press " + k);
    held = want;
  }
  void operator()(engine::testing::Runner& runner) {
    ++frame;
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    qor::LMinigame* mg = qor::LMinigame::current.Get();
    qor::LevelManager* hub = qor::LevelManager::exists() ? qor::LevelManager::instance() : nullptr;
    qor::Character* me = hub ? (valix ? hub->valix.Get() : hub->gorm.Get()) : nullptr;
    const bool fight = mg && (dynamic_cast<qor::LVL_PLANE_BOSS_ROBOTTINO*>(mg) || dynamic_cast<qor::LVL_PLANE_BOSS_ROBOTTINO_2*>(mg));
    if (!fight || !me) {
      if (!held.empty()) Set(keys, {});
      return;
    }
    const std::string grab = Key("I", "Keypad5"), throwKey = Key("K", "Keypad2");
    const qor::CharacterInteractions* in = me->interactions();
    if (in && in->HasItemInHands()) {  // throw what is held, once a quarter of a second
      Set(keys, frame - pressedAt > 15 ? std::vector<std::string>{throwKey} : std::vector<std::string>{});
      if (frame - pressedAt > 15) pressedAt = frame;
      return;
    }
    const engine::Vector3 p = me->transform().position();
    // Out of the way of the robot when it drives near, as the partner keeps out of its line.
    qor::BOSS_Robottino* robot = engine::Object::FindObjectOfType<qor::BOSS_Robottino>();
    const engine::Vector3 r = robot ? robot->transform().position() : engine::Vector3(1e6f);
    if (robot && robot->enabled() && robot->state == qor::BOSS_Robottino::RobottinoState::MOVE &&
        engine::Vec::Distance(p, r) < 6.0f) {
      std::vector<std::string> away{Key("A", "LeftArrow")};
      away.push_back(r.z > p.z ? Key("S", "DownArrow") : Key("W", "UpArrow"));
      Set(keys, away);
      return;
    }
    qor::RoboTin* best = nullptr;
    float bestD = 1e9f;
    for (qor::RoboTin* can : engine::Object::FindObjectsOfType<qor::RoboTin>()) {
      const engine::Vector3 c = can->transform().position();
      if (can->flying() || can->state() == qor::PickableItem::STATE::PICKED || c.y > 2.0f || c.x > r.x - 3.0f) continue;
      const float d = engine::Vec::Distance(p, c);
      if (d < bestD) bestD = d, best = can;
    }
    if (!best) {
      Set(keys, {});
      return;
    }
    const engine::Vector3 c = best->transform().position();
    std::vector<std::string> want;
    if (c.x > p.x + 0.3f) want.push_back(Key("D", "RightArrow"));
    if (c.x < p.x - 0.3f) want.push_back(Key("A", "LeftArrow"));
    if (c.z > p.z + 0.3f) want.push_back(Key("W", "UpArrow"));
    if (c.z < p.z - 0.3f) want.push_back(Key("S", "DownArrow"));
    if (bestD < 0.9f && frame - pressedAt > 10) {
      want = {grab};
      pressedAt = frame;
    }
    Set(keys, want);
  }
};


// The boarding (the bikes' jump into the hold, K2 knocked flat, up again and looked at, the enemies'
// pallet out of the ramp, Gorm in the pilot's seat and the sky on the move again, the headphones
// handed over, Valix carried off by the robot and free again, each callback in its timeline's order
// and each end after its start), the guards of the hold, the robot's cutscene with its reload, the first phase (the sniper hit by
// cans until it falls), the sniper's fall, the second phase (the robot destroyed), the remote and
// the plane's end, the level complete and the chase asked for.
const std::vector<std::string> kPlaneStory = {story::SceneLoaded("LVL_PLANE"),
                                              story::CutsceneStarted("CS_BOARDING"),
                                              "LVL_PLANE_CutsceneScript: FadeIn_Start",
                                              "LVL_PLANE_CutsceneScript: MotoJump_Start",
                                              "LVL_PLANE_CutsceneScript: MotoJump_End",
                                              "LVL_PLANE_CutsceneScript: Shake_Start",
                                              "LVL_PLANE_CutsceneScript: CabinaShake_Start",
                                              "LVL_PLANE_CutsceneScript: K2Die_Start",
                                              "LVL_PLANE_CutsceneScript: CabinaShake_End",
                                              "LVL_PLANE_CutsceneScript: K2UP_Start",
                                              "LVL_PLANE_CutsceneScript: K2UP_End",
                                              "LVL_PLANE_CutsceneScript: LookK2_Start",
                                              "LVL_PLANE_CutsceneScript: LookK2_End",
                                              "LVL_PLANE_CutsceneScript: PalletTrascinato_Start",
                                              "LVL_PLANE_CutsceneScript: Pilotiamo_Start",
                                              "LVL_PLANE_CutsceneScript: StartCielo_Start",
                                              "LVL_PLANE_CutsceneScript: PalletTrascinato_End",
                                              "LVL_PLANE_CutsceneScript: PassaggioCuffie_Start",
                                              "LVL_PLANE_CutsceneScript: PassaggioCuffie_End",
                                              "LVL_PLANE_CutsceneScript: ValixFade_Start",
                                              "LVL_PLANE_CutsceneScript: ValixRobottino_Start",
                                              "LVL_PLANE_CutsceneScript: ValixFade_End",
                                              "LVL_PLANE_CutsceneScript: ValixRobottino_End",
                                              "LVL_PLANE_CutsceneScript: TogliCuffie_Start",
                                              story::CutsceneEnded(),
                                              story::WaveBeaten("EG_HOLD"),
                                              story::CutsceneStarted("CS_ROBOT"),
                                              "LVL_PLANE_CutsceneScript: Robottino_Start",
                                              "BOSS_Robottino: reloading",
                                              story::CutsceneEnded(),
                                              "LVL_PLANE_BOSS_ROBOTTINO: the robot and the sniper open fire",
                                              "BOSS_GrelkSniper: hit by a can",
                                              "LVL_PLANE_BOSS_ROBOTTINO: the sniper is beaten",
                                              "LVL_PLANE_BOSS_ROBOTTINO: first phase over",
                                              story::CutsceneStarted("CS_SNIPERFALL"),
                                              story::CutsceneEnded(),
                                              "LVL_PLANE_BOSS_ROBOTTINO_2: the sniper gets up",
                                              "BOSS_Robottino: back in the fight, free to charge",
                                              "BOSS_Robottino: destroyed",
                                              "LVL_PLANE_BOSS_ROBOTTINO_2: second phase over",
                                              story::CutsceneStarted("CS_ENDING"),
                                              "LVL_PLANE_CutsceneScript: TakeTelecomando_Start",
                                              "LVL_PLANE_CutsceneScript: EndLevel_End",
                                              story::LevelComplete("LVL_PLANE"),
                                              story::NextLevelAsked()};

// The one-player script holds the walk-in by hand and, under kRecordedMark, the fight and the
// panels as the CanThrower and the PanelPresser played them: the demo and this test replay it alone.
// QOR_RECORD_SCRIPT=1 plays the walk-in with the live players instead and writes the script anew.
constexpr const char* kRecordedMark = "# Recorded by PlanePlayTest (QOR_RECORD_SCRIPT=1): the fight and the panels.\n";

TEST(PlanePlay, OnePlayerWithTheComputerPartnerReachesTheEnd) {
  const bool recording = RecordTarget() != nullptr;
  LevelPlay play = Plane("plane_level.script", 1, 9000);
  const std::string walkIn = play.script.substr(0, play.script.find(kRecordedMark));
  std::string recorded;
  PanelPresser panels;
  CanThrower player;
  if (recording) {
    play.script = walkIn;
    player.record = panels.record = &recorded;
  }
  ASSERT_TRUE(recording || play.script.find(kRecordedMark) != std::string::npos) << "the script holds the fight";
  float inside = 0.0f;  // the plane's drone heard from inside the hold once the bikes are in
  const LevelRun run = Play(play, [&](engine::testing::Runner& r) {
    if (const qor::LVL_PLANE* plane = qor::LVL_PLANE::instance.Get())
      if (const engine::AudioEventEmitter* drone = plane->planeSound.Get())
        inside = std::max(inside, drone->instance().GetParameterValue("Inside").value_or(0.0f));
    if (!recording) return;
    player(r);
    panels(r);
  });
  if (std::getenv("PLANE_DUMP"))
    for (const auto& l : run.lines) std::printf("LOG %s\n", l.text.c_str());
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kPlaneStory));
  EXPECT_EQ(ErrorsBeforeTheEnd(run), "");
  EXPECT_FLOAT_EQ(inside, 10.0f);
  if (recording && run.completed) {
    SaveScript(TestDataPath("plane_level.script"),
               walkIn + kRecordedMark + recorded);
  }
  ReportLength(run, "the plane");
}

TEST(PlanePlay, TwoPlayersReachTheEnd) {
  PanelPresser panels;
  CanThrower valix, gorm;
  gorm.valix = false;
  gorm.secondLayout = true;
  const LevelRun run = Play(Plane("plane_level_two.script", 2, 9000), [&](engine::testing::Runner& r) {
    valix(r);
    gorm(r);
    panels(r);
  });
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kPlaneStory));
  EXPECT_EQ(ErrorsBeforeTheEnd(run), "");
}

// Idle humans in the robot fight: the player's hero goes down, game over, and the game-over menu's
// Restart puts the heroes back at the fight's checkpoint: the robot's cutscene plays again, the
// guards of the hold are not met again.
TEST(PlanePlay, ALossInTheRobotFightRestartsAtItsCheckpoint) {
  LevelPlay play = Plane("plane_level.script", 1, 4100);
  play.stopAfter.clear();
  bool downed = false;
  Restarter restart{"LVL_PLANE"};
  long sinceRestart = -1;
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    restart(runner);
    if (restart.Restarted()) {  // placed short of the trigger: a walk right into it
      Restarter::WalkRight(runner, ++sinceRestart);
    }
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (downed || !hub || !hub->valix || !hub->valix->stats()) return;
    if (!dynamic_cast<qor::LVL_PLANE_BOSS_ROBOTTINO*>(qor::LMinigame::current.Get())) return;
    hub->valix->stats()->health = 0.0f;  // the robot's bullets, all at once
    downed = true;
  });
  ASSERT_TRUE(downed) << story::Errors(run);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {story::WaveBeaten("EG_HOLD"), "the robot and the sniper open fire", story::GameOver(),
                                story::SceneLoaded("LVL_PLANE"), story::CutsceneStarted("CS_ROBOT"),
                                "the robot and the sniper open fire"}))
      << story::Errors(run);
  EXPECT_FALSE(story::Told(run, {story::GameOver(), story::SceneLoaded("LVL_PLANE"), story::WaveBeaten("EG_HOLD")}))
      << "the guards are not met again";
}

}  // namespace
