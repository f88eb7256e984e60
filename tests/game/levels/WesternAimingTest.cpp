// The western town's aiming set piece (`MG_Guns` in the shipped scene): its scene flag takes both
// heroes' attack buttons from their fighting states, and its exit gives them back, once per start.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Character.h"
#include "game/core/InputState.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/levels/western/MG_Guns.h"
#include "game/states/CharacterStateMachine.h"
#include "tests/game/levels/LevelStory.h"

namespace {

TEST(WesternAiming, TheAimingModeTakesTheAttackButtonsAndTheExitGivesThemBackOncePerStart) {
  qortest::Services services;
  qor::PlayerManager::ResetSlots();
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
  qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
  qor::LevelLogic::currentCheckpoint = "TR_START";
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow("LVL_WESTERN"));
  services.runner.Step(2);
  auto* guns = engine::Object::Find("MG_GUNS")->GetComponent<qor::MG_Guns>();
  qor::CharacterStateMachine* gorm = qor::LevelManager::instance()->gorm->stateMachine();
  qor::CharacterStateMachine* valix = qor::LevelManager::instance()->valix->stateMachine();
  ASSERT_TRUE(guns && gorm && valix);
  qor::InputState punch;
  punch.attack0 = qor::InputState::ButtonState::DOWN;
  EXPECT_FALSE(valix->InterceptAttackInputs(punch)) << "before the mode the fighting state takes the punch";

  guns->DebugStartAimMode = true;
  services.runner.Step();
  EXPECT_FALSE(guns->DebugStartAimMode) << "the flag is used once";
  EXPECT_TRUE(valix->InterceptAttackInputs(punch)) << "the punch is swallowed by the aiming mode";
  EXPECT_TRUE(gorm->InterceptAttackInputs(punch));
  EXPECT_EQ(punch.attack0, qor::InputState::ButtonState::DOWN) << "and left as it was: nothing is done with it";

  guns->DebugStartAimMode = true;  // started again: a second interception on each hero
  services.runner.Step();
  EXPECT_EQ(valix->OnInterceptAttackInputs.Count(), 2u);
  guns->Exit();
  EXPECT_EQ(valix->OnInterceptAttackInputs.Count(), 1u) << "one exit releases one start";
  guns->Exit();
  EXPECT_FALSE(valix->InterceptAttackInputs(punch)) << "the punch is the fighting state's again";
  EXPECT_FALSE(gorm->InterceptAttackInputs(punch));
  qor::PlayerManager::ResetSlots();
}

}  // namespace
