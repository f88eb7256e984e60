// The tutorial's heroes end to end: keys through the human source, the director, the state and the
// nav mesh move the human's hero; the computer's partner stands.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/characters/Director.h"
#include "game/core/PlayerManager.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_WALK.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;

namespace {

using TutorialHeroesTest = FighterTest;

Character* Hero(const char* name) {
  engine::Object* o = engine::Object::Find(name);
  return o ? o->GetComponent<Character>() : nullptr;
}

TEST_F(TutorialHeroesTest, HoldingRightWalksThePlayersHeroRightAndThePartnerStands) {
  engine::SceneManager::LoadScene("LVL_TUTORIAL");
  runner.Step(5);
  Character* valix = Hero("Valix");
  Character* gorm = Hero("Gorm");
  ASSERT_NE(valix, nullptr);
  ASSERT_NE(gorm, nullptr);
  ASSERT_NE(valix->drawer(), nullptr);
  ASSERT_TRUE(valix->commander() && valix->commander()->isHuman());
  const engine::Vector3 valixStart = valix->GetPosition(), gormStart = gorm->GetPosition();

  auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
  keys->PressKey(engine::KeyCode::D);
  runner.Step(30);
  EXPECT_TRUE(valix->stateMachine()->IsState<qor::CharacterState_WALK>());
  const float walked = valix->GetPosition().x - valixStart.x;
  // 30 frames at the walk speed, less a frame or two of hand-over lag.
  EXPECT_GT(walked, 0.8f * valix->stats()->walkSpeed * 30.0f / 60.0f * engine::Time::timeScale());
  EXPECT_GT(valix->direction().x, 0.0f);

  keys->PressKey(engine::KeyCode::A);
  keys->ReleaseKey(engine::KeyCode::D);
  runner.Step(5);
  EXPECT_LT(valix->direction().x, 0.0f) << "walking left turns the hero";
  EXPECT_TRUE(valix->drawer()->flipped());
  keys->ReleaseKey(engine::KeyCode::A);
  runner.Step(3);
  EXPECT_TRUE(valix->stateMachine()->IsState<qor::CharacterState_IDLE>());

  EXPECT_EQ(gorm->GetPosition(), gormStart);
  EXPECT_TRUE(gorm->stateMachine()->IsState<qor::CharacterState_IDLE>());
}

// Gorm's starting row leads straight into the first group's front thug, who stands waiting: walking
// right, the hero goes through (fighters overlap in this game) and is never held in place, neither
// while the thug stands there nor once he is gone.
TEST_F(TutorialHeroesTest, AHeroWalkingIntoAStandingEnemyIsNeverHeldInPlace) {
  using CONTROLLER = qor::Player::CONTROLLER;
  using CHARACTER = qor::Player::CHARACTER;
  qor::PlayerManager::ResetSlots();
  struct SlotsBack {  // the slots are global: the next test starts from none, even after a failure
    ~SlotsBack() { qor::PlayerManager::ResetSlots(); }
  } slotsBack;
  qor::PlayerManager::Join(0, CONTROLLER::KEYBOARD, CHARACTER::GORM);
  qor::PlayerManager::Join(1, CONTROLLER::CPU, CHARACTER::VALIX);
  engine::SceneManager::LoadScene("LVL_TUTORIAL");
  runner.Step(5);
  Character* gorm = Hero("Gorm");
  ASSERT_NE(gorm, nullptr);
  ASSERT_TRUE(gorm->commander() && gorm->commander()->isHuman());
  auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
  keys->PressKey(engine::KeyCode::D);
  Character* thug = nullptr;
  // Until the group stands in the hero's way and he has reached its front thug.
  for (int i = 0; i < 300 && !(thug && gorm->GetPosition().x > thug->GetPosition().x - 0.5f); ++i) {
    runner.Step();
    if (!thug) thug = Hero("Thug_A");
  }
  ASSERT_NE(thug, nullptr) << "the first fight did not start";
  // The thugs come and go around him; this one is put right in his row, just ahead, and the combat
  // director (whose holds stop a hero on purpose) is left out of this walk.
  for (qor::Director* d : engine::Object::FindObjectsOfType<qor::Director>()) d->SetEnabled(false);
  thug->transform().SetPosition(gorm->GetPosition() + engine::Vector3(0.3f, 0.0f, 0.0f));
  const float thugX = thug->GetPosition().x;
  runner.Step(60);
  EXPECT_GT(gorm->GetPosition().x, thugX + 1.0f) << "held at the standing thug";

  engine::Object::Destroy(thug->gameObject());
  runner.Step();
  const float before = gorm->GetPosition().x;
  runner.Step(30);
  EXPECT_GT(gorm->GetPosition().x, before + 1.0f) << "still held once the thug is gone";
  keys->ReleaseKey(engine::KeyCode::D);
}

}  // namespace
