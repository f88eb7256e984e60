// The western town's set pieces in the shipped scene: the aiming node (`MG_Guns`), whose scene flag takes both
// heroes' attack buttons from their fighting states, and its exit gives them back, once per start; on
// the route it is the standoff before the second duel.
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "game/characters/Character.h"
#include "game/core/InputState.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/levels/western/LVL_WESTERN_Bridge.h"
#include "game/levels/western/MG_Guns.h"
#include "game/states/CharacterStateMachine.h"
#include "game/ui/HUDManager.h"
#include "tests/game/levels/LevelStory.h"

namespace {

/// The town loaded from its start, the keyboard on Valix and the computer on Gorm.
struct Town {
  qortest::Services services;
  Town() {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_WESTERN"));
    services.runner.Step(2);
  }
  ~Town() { qor::PlayerManager::ResetSlots(); }
};

TEST(WesternAiming, TheAimingModeTakesTheAttackButtonsAndTheExitGivesThemBackOncePerStart) {
  Town town;
  qortest::Services& services = town.services;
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
}

// Reached by the level logic, the standoff raises its own flag: the buttons are taken and the HUD
// hidden for its hold time, then the node gives them back and leads into the second duel's cutscene.
TEST(WesternAiming, OnTheRouteTheStandoffHoldsTheGunsUpThenLeadsIntoTheSecondDuel) {
  Town town;
  qortest::Services& services = town.services;
  auto* guns = engine::Object::Find("MG_GUNS")->GetComponent<qor::MG_Guns>();
  qor::CharacterStateMachine* valix = qor::LevelManager::instance()->valix->stateMachine();
  ASSERT_TRUE(guns && valix && guns->holdTime > 0.0f);
  qor::InputState punch;
  punch.attack0 = qor::InputState::ButtonState::DOWN;
  // Past the ride into town, the street's fight left out.
  for (int i = 0; i < 12 * 60 && qor::LevelLogic::currentLogicItemName != "TR_STREET"; ++i) services.runner.Step(1);
  engine::Object::Find("TR_STREET")->SetActive(false);
  qor::LevelLogic::Instance->GoTo("MG_GUNS");
  services.runner.Step(2);
  EXPECT_TRUE(valix->InterceptAttackInputs(punch)) << "guns up";
  EXPECT_FALSE(qor::HUDManager::instance->IsVisible);
  services.runner.StepSeconds(guns->holdTime * 0.5);
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "MG_GUNS") << "held for its time";
  services.runner.StepSeconds(guns->holdTime);
  EXPECT_FALSE(valix->InterceptAttackInputs(punch)) << "guns down";
  EXPECT_EQ(valix->OnInterceptAttackInputs.Count(), 0u);
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "CS_DUEL2");
}

}  // namespace

namespace {

// The town's bridge in the shipped scene: the first hero at its far end leaves it standing, the
// second brings it down; 2.5 s later its deck is gone and its planks lie behind the fighters.
TEST(WesternBridge, OnlyTheSecondHeroAtTheFarEndBringsItDownAndItBecomesWalkable) {
  qortest::Services services;
  qor::PlayerManager::ResetSlots();
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
  qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow("LVL_WESTERN"));
  services.runner.Step(2);
  auto* bridge = engine::Object::Find("Bridge")->GetComponent<qor::LVL_WESTERN_Bridge>();
  ASSERT_NE(bridge, nullptr);
  qor::Character* gorm = qor::LevelManager::instance()->gorm.Get();
  qor::Character* valix = qor::LevelManager::instance()->valix.Get();
  const engine::Vector3 end = bridge->endArea->transform().position();
  auto place = [](qor::Character* c, const engine::Vector3& at) {
    if (auto* a = c->agent()) a->SetEnabled(false);
    c->transform().SetPosition(at);
  };
  place(gorm, end);
  services.runner.Step(3);
  EXPECT_EQ(bridge->_state, qor::LVL_WESTERN_Bridge::STATE::BEGIN) << "Gorm alone at the far end";
  place(valix, end + engine::Vector3(-1.0f, 0.0f, 0.0f));
  services.runner.Step();
  EXPECT_EQ(bridge->_state, qor::LVL_WESTERN_Bridge::STATE::BROKEN);
  EXPECT_TRUE(bridge->platformArea->activeSelf()) << "the deck holds while the bridge falls";
  services.runner.StepSeconds(2.6);
  EXPECT_EQ(bridge->_state, qor::LVL_WESTERN_Bridge::STATE::WALKABLE);
  EXPECT_FALSE(bridge->platformArea->activeSelf());
  for (const auto& plank : bridge->pieces)
    EXPECT_EQ(plank->sortingOrder(), -1) << "the fallen planks behind the fighters";
  qor::PlayerManager::ResetSlots();
}

}  // namespace
