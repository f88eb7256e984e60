// The western train's cutscene script on the shipped boss scene: the fall through the roof (the
// heroes land at the wagon's entry, the landscape hides, the train sounds from inside, the cutscene is
// pushed past its end) and a wagon change (the heroes walk right, reappear at the next entry, the
// landscape shows again, the train's boss sound, the cutscene ended).
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/CutsceneAction.h"
#include "game/cutscenes/LVL_WESTERN_TRAIN_CutsceneScript.h"
#include "game/levels/train/LVL_TRAIN_Audio.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using Sound = qor::LVL_TRAIN_Audio::TRAINSFX;

struct Train {
  qortest::Services services;
  qor::LVL_WESTERN_TRAIN_CutsceneScript* script = nullptr;
  qor::Cutscene* cutscene = nullptr;
  qor::Character* gorm = nullptr;
  qor::Character* valix = nullptr;
  qor::CutsceneAction record;
  Train() {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = "TR_BOSS";  // past the level's own cutscene
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_TRAINBOSS"));
    services.runner.Step(3);
    script = engine::Object::FindObjectOfType<qor::LVL_WESTERN_TRAIN_CutsceneScript>();
    engine::Object* node = engine::Object::Find("CS_TO_BOSS");
    cutscene = node ? node->GetComponent<qor::Cutscene>() : nullptr;
    if (cutscene) qor::Cutscene::currentCutscene = engine::Ref<qor::Cutscene>(cutscene);
    if (qor::LevelManager* hub = qor::LevelManager::instance()) {
      gorm = hub->gorm.Get();
      valix = hub->valix.Get();
    }
  }
  ~Train() {
    qor::Cutscene::currentCutscene.Reset();
    qor::PlayerManager::ResetSlots();
    qor::LevelLogic::currentCheckpoint = "TR_START";
  }
  void Step(float s) {
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < s - 1e-4f) services.runner.Step();
  }
  /// A point of the shipped scene to hand the script.
  static engine::Ref<engine::Object> Point(const char* name) { return engine::Ref<engine::Object>(engine::Object::Find(name)); }
};

TEST(TrainCutsceneScript, TheHoleFallLandsTheHeroesInTheWagonAndEndsTheCutscene) {
  Train t;
  ASSERT_NE(t.script, nullptr);
  ASSERT_NE(t.cutscene, nullptr);
  ASSERT_NE(qor::LVL_TRAIN_Audio::instance.Get(), nullptr);
  t.script->interiorEntryPoint = Train::Point("TR_TO_BOSS");
  t.script->interiorCameraTarget = Train::Point("TR_TO_BOSS");
  const engine::Vector3 entry = t.script->interiorEntryPoint->transform().position();
  qor::CutsceneAction_SCRIPT action(t.record);
  t.script->HoleFall_Start(action);
  t.Step(1.0f);
  EXPECT_EQ(qor::LVL_TRAIN_Audio::instance->_currentTrain, Sound::EXTRERN) << "the roof is still whole";
  t.Step(1.9f);  // the shots (1 s), the crack, the roof fading in, 0.3 s, the fall, landed
  EXPECT_EQ(qor::LVL_TRAIN_Audio::instance->_currentTrain, Sound::INTERN0);
  ASSERT_NE(t.valix, nullptr);
  EXPECT_NEAR(t.valix->transform().position().x, entry.x, 1.0f) << "both heroes land at the wagon's entry";
  EXPECT_LE(t.cutscene->Timer, t.cutscene->duration) << "the cutscene runs on while they stand up";
  t.Step(2.2f);
  EXPECT_FALSE(t.script->scrollingBG->activeSelf()) << "no landscape inside the wagon";
  EXPECT_GT(t.cutscene->Timer, t.cutscene->duration) << "the fall ends its cutscene";
}

TEST(TrainCutsceneScript, AWagonChangeWalksTheHeroesRightAndBringsThemInAtTheNextEntry) {
  Train t;
  ASSERT_NE(t.script, nullptr);
  ASSERT_NE(t.valix, nullptr);
  t.script->scrollingBG->SetActive(false);
  t.script->restwagonExitTarget = Train::Point("TNTSpot");
  t.script->bossAreaEntryPoint = Train::Point("TR_TO_BOSS");
  t.script->bossAreaCameraTarget = Train::Point("TR_TO_BOSS");
  const float x0 = t.valix->transform().position().x;
  const engine::Vector3 entry = t.script->bossAreaEntryPoint->transform().position();
  qor::CutsceneAction_SCRIPT action(t.record);
  t.script->FromRestToBoss_Start(action);
  EXPECT_TRUE(t.script->scrollingBG->activeSelf()) << "the landscape shows again at once";
  t.Step(0.5f);
  EXPECT_GT(t.valix->transform().position().x, x0 + 0.5f) << "walking off to the right";
  t.Step(0.9f);  // the walk's second, the 0.25 s fade: in at the next entry
  EXPECT_NEAR(t.valix->transform().position().x, entry.x, 1.0f);
  EXPECT_NE(qor::LVL_TRAIN_Audio::instance->_currentTrain, Sound::BOSS) << "the sound switches as the cutscene ends";
  t.Step(0.3f);
  EXPECT_EQ(qor::LVL_TRAIN_Audio::instance->_currentTrain, Sound::BOSS);
  EXPECT_GT(t.cutscene->Timer, t.cutscene->duration);
}

}  // namespace
