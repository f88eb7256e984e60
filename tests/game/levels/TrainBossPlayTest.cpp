// The train boss fight played headless from its scene start to the film set's reveal and level
// complete: by one keyboard player with the computer on the other hero, by two keyboard players, and
// lost, which leads through game over to the restart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/input/ScriptedDevice.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/bosses/train/Minigame_LVL_TRAINBOSS.h"
#include "game/bosses/train/TrainBossDynamite.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStats.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/CameraManager.h"
#include "game/levels/train/LVL_TRAIN_Audio.h"
#include "game/levels/train/Minigame_TRAINROOF.h"
#include "game/minigames/duel/Minigame_Duel.h"
#include "tests/game/levels/LevelStory.h"

using namespace qortest;

namespace {

using Fight = qor::Minigame_LVL_TRAINBOSS;

// The presses of a run as input-script lines, so that the headless game and the whole-game run can
// replay the players' hands (QOR_RECORD_SCRIPT writes them after the runs: a file, the one-player
// run's; a folder, ending in '/', both runs' as trainboss_level.script and trainboss_level_two.script).
std::string recorded;
long recordFrame = 0;
void Send(engine::ScriptedDevice* keys, const std::string& command) {
  keys->Next(command);
  recorded += "frame " + std::to_string(recordFrame + 1) + " " + command + "\n";
}

// A player's hands on the keyboard, as a player plays the level: on the roofs, fight (the kill-all
// chord, Z held and M, for the bandits) and press block (L) when the obstacle comes; then walk on
// through the wagons, where the bandits wait: stop and fight them (attack, and the chord); in the
// restaurant wagon's duel fire (J) when the sight turns red on a gunman. Then on to the boss. In the dynamite phase walk to the nearest stick lying low, grab it (I) and throw it
// back (K); in the gatling phase take cover by the nearest pile and press attack (J) now and then,
// to aim and to fire.
struct Hands {
  const char* up;
  const char* down;
  const char* left;
  const char* right;
  const char* attack;
  const char* throwKey;
  const char* grab;
  const char* block;
  bool gorm;
  int duelsToMiss = 0;  // duels to let run out without a shot, from the first
  std::string held[2];  // the move keys held now
  int tap = 0;          // frames until the tapped key is released
  std::string tapped;
  long frame = 0;
  bool lostDuel = false;

  void Move(engine::ScriptedDevice* keys, const engine::Vector3& d) {
    const std::string want[2] = {d.x > 0.3f ? right : d.x < -0.3f ? left : "", d.z > 0.3f ? up : d.z < -0.3f ? down : ""};
    for (int i = 0; i < 2; ++i)
      if (held[i] != want[i]) {
        if (!held[i].empty()) Send(keys, "release " + held[i]);
        if (!want[i].empty()) Send(keys, "press " + want[i]);
        held[i] = want[i];
      }
  }
  void Tap(engine::ScriptedDevice* keys, const char* key) {
    if (tap > 0) return;
    Send(keys, std::string("press ") + key);
    tapped = key;
    tap = 3;
  }
  void operator()(engine::testing::Runner& runner, Fight* fight, qor::Minigame_TRAINROOF* roof) {
    auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
    ++frame;
    if (tap > 0 && --tap == 0) Send(keys, "release " + tapped);
    qor::LevelManager* hub = qor::LevelManager::instance();
    qor::Character* me = hub ? (gorm ? hub->gorm.Get() : hub->valix.Get()) : nullptr;
    if (!me) return;
    const engine::Vector3 at = me->transform().position();
    using Roof = qor::Minigame_TRAINROOF::TrainRoofPhase;
    if (roof && roof->enabled() && roof->state != Roof::END && roof->state != Roof::WAIT) {
      Move(keys, engine::Vector3(0.0f));
      if (roof->state == Roof::QUICKTIME) return Tap(keys, block);
      if (!gorm && frame % 120 == 0) Send(keys, "press Z");
      if (!gorm && frame % 120 == 4) Tap(keys, "M");
      if (!gorm && frame % 120 == 10) Send(keys, "release Z");
      return;
    }
    if (auto* duel = dynamic_cast<qor::Minigame_Duel*>(qor::LMinigame::current.Get())) {
      Move(keys, engine::Vector3(0.0f));
      if (duel->status == qor::Minigame_Duel::StatusMG::FAIL && !lostDuel) lostDuel = true, --duelsToMiss;
      if (duel->status != qor::Minigame_Duel::StatusMG::FAIL) lostDuel = false;
      if (duelsToMiss <= 0 && (gorm ? duel->gormCrossOnTarget : duel->valixCrossOnTarget)) Tap(keys, attack);
      return;
    }
    qor::LevelLogic* logic = qor::LevelLogic::Instance.Get();
    if (logic && dynamic_cast<qor::LEnemyGroup*>(logic->currentLogicItem.Get())) {  // a wagon's bandits
      Move(keys, engine::Vector3(0.0f));
      if (frame % 14 == 0) Tap(keys, attack);
      if (!gorm && frame % 60 == 20) Send(keys, "press Z");
      if (!gorm && frame % 60 == 24) Tap(keys, "M");
      if (!gorm && frame % 60 == 28) Send(keys, "release Z");
      return;
    }
    if (!fight || !fight->running()) {  // on along the roofs to the boss
      if (fight && fight->_minigameState == Fight::MINIGAME_STATE::END) return Move(keys, engine::Vector3(0.0f));
      // on the roofs and through the wagons (x beyond 100) walk right; in the boss area stop at its start
      return Move(keys, engine::Vector3(at.x < 3.0f || at.x > 100.0f ? 1.0f : 0.0f, 0.0f, 0.0f));
    }
    if (fight->_minigameState == Fight::MINIGAME_STATE::TNT) {
      if (me->interactions() && me->interactions()->HasItemInHands()) {
        Move(keys, engine::Vector3(0.0f));
        return Tap(keys, throwKey);
      }
      const qor::LVL_TRAINBOSS::TNT* best = nullptr;
      float bestD = 9.0f;
      for (engine::Collider* c : engine::Physics::OverlapSphere(at, 9.0f, ~0u)) {
        const auto* t = c ? c->gameObject()->GetComponent<qor::LVL_TRAINBOSS::TNT>() : nullptr;
        if (!t || t->state() == qor::PickableItem::STATE::PICKED || t->transform().position().y > 1.0f) continue;
        const engine::Vector3 v = t->transform().position() - at;
        const float d = std::hypot(v.x, v.z);
        if (d < bestD && d < t->timer() * 0.8f) bestD = d, best = t;
      }
      if (!best) return Move(keys, engine::Vector3(0.0f));
      const engine::Vector3 v = best->transform().position() - at;
      if (bestD > 0.7f) return Move(keys, v);
      Move(keys, engine::Vector3(0.0f));
      return Tap(keys, grab);
    }
    if (fight->_minigameState == Fight::MINIGAME_STATE::GATLING) {
      const qor::LVL_TRAINBOSS::Pile* pile = nullptr;
      for (const auto& p : fight->piles)
        if (p && (!pile || glm::length(p->transform().position() - at) < glm::length(pile->transform().position() - at)))
          pile = p.Get();
      if (pile && pile->safePosition) {
        const engine::Vector3 v = pile->safePosition->transform().position() - at;
        Move(keys, std::hypot(v.x, v.z) > 0.6f ? v : engine::Vector3(0.0f));
      } else {
        Move(keys, engine::Vector3(0.0f));
      }
      if (frame % 50 == 0) Tap(keys, attack);
    }
  }
};

Hands PlayerOne() { return {"W", "S", "A", "D", "J", "K", "I", "L", false, 0, {}, 0, {}, 0}; }
Hands PlayerTwo() {
  return {"UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Keypad1", "Keypad2", "Keypad5", "Keypad3", true, 0, {}, 0, {}, 0};
}

LevelPlay Boss(int humans, long frames) {
  LevelPlay play;
  play.scene = "LVL_TRAINBOSS";
  play.humans = humans;
  play.maxFrames = frames;
  play.stopAfter = "Scene '";
  return play;
}

const std::vector<std::string> kBossStory = {story::SceneLoaded("LVL_TRAINBOSS"),
                                             "Minigame_TRAINROOF: the fight on the roofs begins",
                                             "Minigame_TRAINROOF: an obstacle comes along the roof",
                                             "Minigame_TRAINROOF: the obstacle sweeps the roof (Gorm ducks, Valix dodges)",
                                             "Minigame_TRAINROOF: on to carriage 1",
                                             "Minigame_TRAINROOF: on to carriage 3",
                                             "Minigame_TRAINROOF: the last carriage is won",
                                             story::CutsceneStarted("CS_ROOF_HOLE"),
                                             "LVL_WESTERN_TRAIN_CutsceneScript: Fade_Start",
                                             "LVL_WESTERN_TRAIN_CutsceneScript: Fade_End",
                                             "LVL_WESTERN_TRAIN_CutsceneScript: MoveTowardHole_Start",
                                             "LVL_WESTERN_TRAIN_CutsceneScript: HoleFall_Start",
                                             story::CutsceneEnded(),
                                             story::WaveBeaten("EG_WAGON"),
                                             story::CutsceneStarted("CS_TO_REST"),
                                             "LVL_WESTERN_TRAIN_CutsceneScript: FromWagonToRestaurant_Start",
                                             story::CutsceneEnded(),
                                             story::CutsceneStarted("CS_DUEL2"),
                                             story::WaveBeaten("EG_REST"),
                                             "LVL_WESTERN_TRAIN_CutsceneScript: InitDuel2_Start",
                                             story::CutsceneEnded(),
                                             "DUEL2: the duel begins",
                                             "DUEL2: the duel is won",
                                             story::CutsceneStarted("CS_TO_BOSS"),
                                             "LVL_WESTERN_TRAIN_CutsceneScript: FromRestToBoss_Start",
                                             story::CutsceneEnded(),
                                             "Minigame_LVL_TRAINBOSS: the fight begins",
                                             "Minigame_LVL_TRAINBOSS: the boss throws a stick of dynamite",
                                             "Minigame_LVL_TRAINBOSS: a blast catches the boss",
                                             "Minigame_LVL_TRAINBOSS: the gatling phase",
                                             "Minigame_LVL_TRAINBOSS: the boss mans the gatling",
                                             "Minigame_LVL_TRAINBOSS: the boss is beaten",
                                             "Minigame_LVL_TRAINBOSS: the train was a film set",
                                             story::LevelComplete("LVL_TRAINBOSS"),
                                             story::NextLevelAsked()};

/// Writes the recorded presses under QOR_RECORD_SCRIPT (see `recorded`); `single` runs also write to
/// a plain file path.
void SaveRecorded(const std::string& name, const std::string& who, bool single) {
  const char* env = std::getenv("QOR_RECORD_SCRIPT");
  if (!env || !*env) return;
  std::string path = env;
  if (path.back() == '/')
    path += name;
  else if (!single)
    return;
  if (FILE* f = std::fopen(path.c_str(), "w")) {
    const std::string head = "# The train boss played by the hands of tests/game/levels/TrainBossPlayTest.cpp, recorded\n"
                             "# (QOR_RECORD_SCRIPT): " + who + "\n";
    std::fputs(head.c_str(), f);
    std::fputs(recorded.c_str(), f);
    std::fclose(f);
  }
}

/// Plays with `humans` pairs of hands; after level complete, Space through the panels.
LevelRun PlayBoss(int humans, long frames) {
  Hands one = PlayerOne(), two = PlayerTwo();
  long sinceComplete = -1;
  std::size_t seen = 0;
  recorded.clear();
  recordFrame = 0;
  return Play(Boss(humans, frames), [&](engine::testing::Runner& runner) {
    ++recordFrame;
    const auto& lines = runner.log().Lines();
    for (; seen < lines.size(); ++seen)
      if (lines[seen].text.find(story::LevelComplete("LVL_TRAINBOSS")) != std::string::npos) sinceComplete = 0;
    auto* fight = engine::Object::FindObjectOfType<Fight>();
    auto* roof = engine::Object::FindObjectOfType<qor::Minigame_TRAINROOF>();
    one(runner, fight, roof);
    if (humans > 1) two(runner, fight, roof);
    if (sinceComplete >= 0) {
      auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
      if (++sinceComplete % 60 == 0) Send(keys, "press Space");
      if (sinceComplete % 60 == 3) Send(keys, "release Space");
    }
  });
}

TEST(TrainBossPlay, OnePlayerWithTheComputerPartnerBeatsTheBoss) {
  const LevelRun run = PlayBoss(1, 12000);
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kBossStory));
  RecordProperty("frames", static_cast<int>(run.completeFrame));
  std::printf("the train boss played to level complete in %ld frames (%.1f s)\n", run.completeFrame, run.seconds());
  SaveRecorded("trainboss_level.script", "one human on Valix, the computer on Gorm.", true);
}

TEST(TrainBossPlay, TwoPlayersBeatTheBoss) {
  const LevelRun run = PlayBoss(2, 12000);
  EXPECT_TRUE(run.completed) << story::Errors(run);
  EXPECT_TRUE(story::Told(run, kBossStory));
  SaveRecorded("trainboss_level_two.script", "two humans, the first on Valix, the second on Gorm (arrows, keypad).", false);
}

// The recorded presses, replayed as they are, play the level to its end too (the whole-game run
// replays the one-player script).
TEST(TrainBossPlay, TheRecordedScriptsPlayToTheEnd) {
  for (const auto& [script, humans] : {std::pair{"trainboss_level.script", 1}, std::pair{"trainboss_level_two.script", 2}}) {
    SCOPED_TRACE(script);
    LevelPlay play = ScriptedPlay("LVL_TRAINBOSS", script, humans, 12000);
    const LevelRun run = Play(play);
    EXPECT_TRUE(run.completed) << story::Errors(run);
    EXPECT_TRUE(story::Told(run, kBossStory));
  }
}

// The player's hero goes down under the boss's fire: game over, and Restart loads the fight again at
// the boss's checkpoint, past the roofs.
TEST(TrainBossPlay, ALossReachesGameOverAndTheRestart) {
  LevelPlay play = Boss(1, 900);
  play.checkpoint = "TR_BOSS";
  play.script = "frame 600 press Space\nframe 602 release Space\n";
  play.stopAfter.clear();
  bool downed = false;
  const LevelRun run = Play(play, [&](engine::testing::Runner&) {
    qor::LevelManager* hub = qor::LevelManager::instance();
    if (downed || !hub || !hub->valix || !hub->valix->stats()) return;
    hub->valix->stats()->health = 0.0f;  // the gatling's bullets, all at once
    downed = true;
  });
  ASSERT_TRUE(downed);
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(story::Told(run, {story::SceneLoaded("LVL_TRAINBOSS"), story::GameOver(), story::SceneLoaded("LVL_TRAINBOSS"),
                                "TR_BOSS: GoOnEnable", "Minigame_LVL_TRAINBOSS: the fight begins"}))
      << "the restart is at the boss's checkpoint";
  EXPECT_FALSE(story::Told(run, {"Minigame_TRAINROOF: the fight on the roofs begins"})) << "the roofs are not fought again";
}

// A hero who goes down inside a wagon comes back in that wagon, at its checkpoint, and fights its
// bandits again; the roofs and the fall through the hole are not played again, yet the train sounds
// as inside that wagon and the wagon rocks as before the loss.
TEST(TrainBossPlay, ALossInAWagonRestartsAtThatWagonsCheckpoint) {
  using Sound = qor::LVL_TRAIN_Audio::TRAINSFX;
  struct Case {
    const char* from;        // the node the run starts at
    const char* checkpoint;  // the wagon's checkpoint it must pass
    float x0, x1;            // the wagon's floor
    Sound sound;             // the train's sound inside that wagon
  };
  for (const Case& c : {Case{"CS_ROOF_HOLE", "TR_WAGON_IN", 200.0f, 232.0f, Sound::INTERN0},
                        Case{"CS_TO_REST", "TR_REST_IN", 260.0f, 292.0f, Sound::INTERN1}}) {
    SCOPED_TRACE(c.checkpoint);
    LevelPlay play = Boss(1, 1800);
    play.checkpoint = c.from;
    play.stopAfter.clear();
    long downedAt = -1, frame = 0, loads = 0;
    float restartX = -1.0f;
    Sound soundAfter = Sound::EXTRERN;
    int rockingFrames = 0;
    std::size_t seen = 0;
    const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
      ++frame;
      const auto& lines = runner.log().Lines();
      for (; seen < lines.size(); ++seen)
        if (lines[seen].text.find(story::SceneLoaded("LVL_TRAINBOSS")) != std::string::npos) ++loads;
      qor::LevelManager* hub = qor::LevelManager::instance();
      qor::Character* valix = hub ? hub->valix.Get() : nullptr;
      if (!valix || !valix->stats()) return;
      if (downedAt < 0 && qor::LevelLogic::currentCheckpoint == c.checkpoint) {
        valix->stats()->health = 0.0f;  // the bandits' blows, all at once
        downedAt = frame;
      }
      auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
      if (downedAt > 0 && loads < 2 && (frame - downedAt) % 120 == 100) keys->Next("press Space");
      if (downedAt > 0 && loads < 2 && (frame - downedAt) % 120 == 103) keys->Next("release Space");
      if (loads == 2 && restartX < 0.0f && qor::LevelLogic::currentCheckpoint == c.checkpoint) restartX = valix->transform().position().x;
      if (loads == 2 && restartX >= 0.0f) {
        if (qor::LVL_TRAIN_Audio* audio = qor::LVL_TRAIN_Audio::instance.Get()) soundAfter = audio->_currentTrain;
        if (qor::CameraManager* cm = qor::CameraManager::Current(); cm && cm->shaking() > 0.0f) ++rockingFrames;
      }
    });
    ASSERT_GT(downedAt, 0) << "the checkpoint was passed";
    EXPECT_TRUE(story::Told(run, {story::GameOver(), story::SceneLoaded("LVL_TRAINBOSS"), std::string(c.checkpoint) + ": GoOnEnable"}));
    EXPECT_GT(restartX, c.x0);
    EXPECT_LT(restartX, c.x1) << "the heroes stand in the wagon";
    EXPECT_FALSE(story::Told(run, {story::GameOver(), "HoleFall_Start"})) << "the fall is not played again";
    EXPECT_EQ(soundAfter, c.sound) << "the train sounds as inside the wagon";
    EXPECT_GT(rockingFrames, 0) << "the wagon rocks again";
  }
}

// The restaurant wagon's duel let run out without a shot is lost; after a breath it is fought again,
// and won, and the heroes walk on to the boss.
TEST(TrainBossPlay, ALostDuelInTheRestaurantWagonIsFoughtAgainAndWon) {
  Hands one = PlayerOne();
  one.duelsToMiss = 1;
  LevelPlay play = Boss(1, 3600);
  play.checkpoint = "CS_DUEL2";
  play.stopAfter.clear();
  const LevelRun run = Play(play, [&](engine::testing::Runner& runner) {
    one(runner, engine::Object::FindObjectOfType<Fight>(), nullptr);
  });
  EXPECT_TRUE(story::Told(run, {"LVL_WESTERN_TRAIN_CutsceneScript: InitDuel2_Start", "DUEL2: the duel begins", "DUEL2: the duel is lost",
                                "DUEL2: TR_RETRY2", "DUEL2: the duel begins", "DUEL2: the duel is won",
                                story::CutsceneStarted("CS_TO_BOSS")}))
      << story::Errors(run);
}

}  // namespace
