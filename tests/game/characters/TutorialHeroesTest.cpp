// The tutorial's heroes end to end: keys through the human source, the director, the state and the
// nav mesh move the human's hero; the computer's partner stands.
#include <gtest/gtest.h>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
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

}  // namespace
