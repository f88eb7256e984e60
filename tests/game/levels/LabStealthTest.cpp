// The laboratory's stealth set on its shipped scene: the laser's and the camera's reach (a human's
// hero in it raises the alarm, out of it or hidden under it does not, a computer hero never does),
// the alarm's cutscenes, count, reset and tint, the elevator's fall knocking everyone on it down,
// and the partner's stealth walk that keeps it out of the beam and the camera's sight.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/LVL_LAB_CutsceneScript.h"
#include "game/levels/lab/LVL_LAB.h"
#include "game/levels/lab/LVL_LAB_Elevator.h"
#include "game/levels/lab/LVL_LAB_Obstacles.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_STUNNED.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using engine::Vector3;
using qor::LVL_LAB;

struct Lab {
  qortest::Services services;
  LVL_LAB* lab = nullptr;
  qor::Character* valix = nullptr;  ///< the keyboard player's hero
  qor::Character* gorm = nullptr;   ///< the computer's
  qor::LVL_LAB_Laser* laser = nullptr;
  qor::LVL_LAB_SecurityCam* camera = nullptr;
  explicit Lab(const char* checkpoint = "TR_STEALTH") {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = checkpoint;
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_LAB"));
    services.runner.Step(3);
    lab = LVL_LAB::Instance.Get();
    valix = qor::LevelManager::instance()->valix.Get();
    gorm = qor::LevelManager::instance()->gorm.Get();
    laser = engine::Object::FindObjectOfType<qor::LVL_LAB_Laser>();
    camera = engine::Object::FindObjectOfType<qor::LVL_LAB_SecurityCam>();
  }
  ~Lab() {
    qor::PlayerManager::ResetSlots();
    qor::LevelLogic::currentCheckpoint = "TR_START";
  }
  void Step(float s) {
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < s - 1e-4f) services.runner.Step();
  }
  /// Holds the laser at `y` and the camera's patch at depth `z` (single-point patrols stay put).
  void Hold(float y, float z) {
    laser->positions = {y};
    laser->transform().SetPosition(Vector3(laser->transform().position().x, y, 0.0f));
    camera->positions = {Vector3(0.0f, -13.0f, z)};
    camera->groundParticle->transform().SetLocalPosition(Vector3(0.0f, -13.0f, z));
  }
};

struct ReachCase {
  const char* what;
  float laserY, spotZ;  ///< where the laser and the camera's patch are held
  bool human;           ///< the keyboard player's hero (else the computer's)
  Vector3 at;           ///< where that hero stands
  bool alarm;
};

TEST(LabStealth, TheLaserAndTheCameraRaiseTheAlarmOnAHumansHeroInTheirReach) {
  const ReachCase cases[] = {
      {"in the low laser's beam", 1.0f, 3.5f, true, {-129.5f, 0.0f, 0.0f}, true},
      {"under the laser held high", 6.0f, 3.5f, true, {-129.5f, 0.0f, 0.0f}, false},
      {"beside the beam, out of its reach", 1.0f, 3.5f, true, {-140.0f, 0.0f, 0.0f}, false},
      {"the computer's hero in the beam", 1.0f, 3.5f, false, {-129.5f, 0.0f, 0.0f}, false},
      {"on the camera's patch", 6.0f, 0.0f, true, {-122.0f, 0.0f, 0.0f}, true},
      {"the patch far on the near side", 6.0f, -3.5f, true, {-122.0f, 0.0f, 0.0f}, false},
      {"the computer's hero on the patch", 6.0f, 0.0f, false, {-122.0f, 0.0f, 0.0f}, false},
  };
  for (const ReachCase& c : cases) {
    Lab l;
    ASSERT_TRUE(l.lab && l.valix && l.gorm && l.laser && l.camera);
    l.Hold(c.laserY, c.spotZ);
    qor::Character* hero = c.human ? l.valix : l.gorm;
    qor::Character* other = c.human ? l.gorm : l.valix;
    other->transform().SetPosition(Vector3(-150.0f, 0.0f, -3.0f));
    hero->transform().SetPosition(c.at);
    l.Step(0.5f);
    EXPECT_EQ(l.lab->alarmCount, c.alarm ? 1 : 0) << c.what;
    EXPECT_EQ(l.lab->isAlarmActive, c.alarm) << c.what;
  }
}

TEST(LabStealth, TheAlarmPlaysItsCutsceneCountsOnceResetsAndItsTintPulses) {
  Lab l;
  ASSERT_TRUE(l.lab);
  l.valix->transform().SetPosition(Vector3(-140.0f, 0.0f, 0.0f));
  l.gorm->transform().SetPosition(Vector3(-141.0f, 0.0f, 0.0f));
  EXPECT_EQ(l.lab->AlarmNode(), "CS_ALARM") << "the first alarm, wherever the heroes are";
  LVL_LAB::AlarmOn();
  LVL_LAB::AlarmOn();  // a second obstacle in the same step
  EXPECT_EQ(l.lab->alarmCount, 1);
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "CS_ALARM");
  l.Step(0.55f);
  EXPECT_NEAR(l.lab->alarmFilter->Density, 0.75f, 0.05f) << "the tint's first pulse";
  l.Step(0.5f);
  EXPECT_LT(l.lab->alarmFilter->Density, 0.75f) << "and back";
  LVL_LAB::AlarmOff();
  EXPECT_FALSE(l.lab->isAlarmActive);
  EXPECT_FALSE(l.lab->alarmFilter->enabled());
  EXPECT_FALSE(engine::Object::Find("CS_ALARM")->GetComponent<qor::Cutscene>()->IsStarted) << "it may play again";
  EXPECT_EQ(l.lab->alarmCount, 1) << "the count is kept";
  EXPECT_EQ(l.lab->AlarmNode(), "CS_ALARM_SHORT") << "both heroes at x -125 or below";
  l.gorm->transform().SetPosition(Vector3(-120.0f, 0.0f, 0.0f));
  EXPECT_EQ(l.lab->AlarmNode(), "CS_ALARM_MID") << "one hero past x -125";
}

TEST(LabStealth, ThePartnerSneaksThroughTheLaserRoomOutOfTheBeamAndTheCamerasSight) {
  Lab l;
  ASSERT_TRUE(l.laser && l.camera);
  l.valix->transform().SetPosition(Vector3(-138.0f, 0.0f, 1.0f));  // the player waits at the door
  l.gorm->transform().SetPosition(Vector3(-133.5f, 0.0f, 0.0f));    // the partner just inside
  int unsafe = 0;
  const float t0 = engine::Time::time();
  while (engine::Time::time() - t0 < 25.0f) {
    l.services.runner.Step();
    const Vector3 g = l.gorm->transform().position();
    if (std::abs(g.x - (-129.5f - g.z)) < 0.5f && !l.laser->IsSafe(l.gorm)) ++unsafe;
    if (std::abs(g.x - l.camera->transform().position().x) < 1.0f && !l.camera->IsSafe(l.gorm)) ++unsafe;
  }
  EXPECT_EQ(unsafe, 0) << "frames the partner stood in the beam or the camera's sight";
  EXPECT_EQ(l.lab->alarmCount, 0);
  auto* last = engine::Object::Find("Node_4")->GetComponent<qor::LVL_LAB_Stealth_SafeNode>();
  EXPECT_EQ(qor::LVL_LAB_Stealth_SafeNode::GormOnSafeNode.Get(), last)
      << "it waits at the last waypoint for the player; it is at x " << l.gorm->transform().position().x;
}

TEST(LabStealth, TheFallKnocksDownEveryoneOnTheElevatorWhoStandsUpAgain) {
  Lab l("TR_ON_ELEVATOR");
  l.Step(6.0f);  // the first wave's cutscene over: the heroes in play on the platform
  auto* ride = engine::Object::FindObjectOfType<qor::LVL_LAB_Elevator>(true);
  ASSERT_TRUE(ride && ride->isMoving) << "the ride starts a second after the elevator is switched on";
  ride->Damaged();
  const float t0 = engine::Time::time();
  while (ride->isMoving && engine::Time::time() - t0 < 5.0f) l.services.runner.Step();
  ASSERT_FALSE(ride->isMoving) << "the broken elevator hits the bottom";
  EXPECT_TRUE(dynamic_cast<qor::CharacterState_STUNNED*>(l.valix->currentState()))
      << "the heroes are knocked down: " << (l.valix->currentState() ? l.valix->currentState()->ToString() : "none");
  const float bottom = ride->background->transform().position().y;
  EXPECT_FLOAT_EQ(bottom, -10.0f);
  ride->Damaged();  // after the crash: nothing moves again
  l.Step(5.0f);
  EXPECT_FLOAT_EQ(ride->background->transform().position().y, -10.0f);
  EXPECT_FALSE(dynamic_cast<qor::CharacterState_STUNNED*>(l.valix->currentState())) << "up again after 4.5 s";
}

// Valix's first press on the red button cuts the security monitor from the elevator to the second
// corridor through static: the corridor view's grain is drawn over it for a moment.
TEST(LabStealth, TheRedButtonCutsTheMonitorToTheNextViewThroughStatic) {
  Lab l;
  ASSERT_TRUE(l.lab);
  auto* script = engine::Object::FindObjectOfType<qor::LVL_LAB_CutsceneScript>();
  ASSERT_NE(script, nullptr);
  engine::Object* corridor = l.lab->securityCamera_Corridor2.Get();
  ASSERT_NE(corridor, nullptr);
  auto* noise = corridor->GetComponentInChildren<engine::Noise>(true);
  ASSERT_NE(noise, nullptr) << "each view carries its noise effect";
  auto* grain = noise->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_NE(grain, nullptr) << "and the sprite that draws it";
  qor::CutsceneAction record;
  qor::CutsceneAction_SCRIPT action(record);
  script->ToggleCam_Start(action);
  bool grained = false;
  for (int i = 0; i < 90 && !grained; ++i) {
    l.services.runner.Step();
    grained = corridor->activeInHierarchy() && grain->isActiveAndEnabled() && noise->enabled();
  }
  EXPECT_TRUE(grained) << "the corridor's view comes in through static";
  l.Step(0.3f);
  EXPECT_TRUE(corridor->activeInHierarchy());
  EXPECT_FALSE(grain->enabled()) << "and clears";
}

}  // namespace
