// The western town's set pieces in the shipped scene: the aiming node (`MG_Guns`), whose scene flag takes both
// heroes' attack buttons from their fighting states, and its exit gives them back, once per start; on
// the route it is the standoff before the second duel, where the heroes shoot the bottles off a fence.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/input/ScriptedDevice.h"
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
#include "game/bosses/train/TrainBossShooting.h"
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

/// The town taken to the standoff: the heroes put on the far bank before the fence, the level logic
/// sent to the node, the aiming mode on.
struct Standoff : Town {
  qor::MG_Guns* guns = nullptr;
  qor::Character* valix = nullptr;
  qor::Character* gorm = nullptr;
  Standoff() {
    for (int i = 0; i < 12 * 60 && qor::LevelLogic::currentLogicItemName != "TR_STREET"; ++i) services.runner.Step(1);
    engine::Object::Find("TR_STREET")->SetActive(false);
    guns = engine::Object::Find("MG_GUNS")->GetComponent<qor::MG_Guns>();
    valix = qor::LevelManager::instance()->valix.Get();
    gorm = qor::LevelManager::instance()->gorm.Get();
    // Put on the far bank, again each frame while the camera follows them there (the view keeps
    // the heroes inside it).
    for (int f = 0; f < 4 * 60; ++f) {
      for (auto [c, at] : {std::pair{valix, engine::Vector3(426, 0, -1)}, std::pair{gorm, engine::Vector3(425, 0, 1)}}) {
        if (auto* a = c->agent()) a->SetEnabled(false);  // kept off: the agent would take him back
        c->transform().SetPosition(at);
      }
      services.runner.Step();
    }
    qor::LevelLogic::Instance->GoTo("MG_GUNS");
    services.runner.Step(2);
  }
  /// Valix's sight shown and fired with its mark right on its bottle.
  void ValixFiresOnTarget() {
    qor::InputState press;
    press.attack0 = qor::InputState::ButtonState::DOWN;
    qor::LVL_TRAINBOSS::CrossSight* sight = guns->valixCrossSight.Get();
    if (!sight->isOn()) guns->ProcessAttackInput(valix, press);
    sight->_time = 0.0f;  // the wobble's still point: the mark sits on the bottle
    services.runner.Step();
    guns->ProcessAttackInput(valix, press);
  }
  [[nodiscard]] bool Logged(const std::string& text) {
    for (const auto& l : services.runner.log().Lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
  [[nodiscard]] std::string BottleSprite(int i) const {
    const auto* s = guns->targets[static_cast<std::size_t>(i)]->GetComponent<engine::BaseSprite>();
    return s && s->CurrentSprite() ? s->CurrentSprite()->name : "";
  }
};

// Reached by the level logic, the standoff raises its own flag: the buttons are taken, the HUD hidden
// and each hero's sight set on a bottle of the fence, Gorm's from the left end and Valix's from the
// right. A press shows the wobbling mark, the next fires: a shot with the mark on the bottle breaks
// it and the sight moves on. With the computer Gorm firing too, every bottle goes down; the guns stay
// up for the hold time, then the node gives the buttons back and leads into the second duel.
TEST(WesternAiming, OnTheRouteTheHeroesShootTheBottlesOffTheFenceThenTheSecondDuel) {
  Standoff town;
  qor::MG_Guns* guns = town.guns;
  qor::CharacterStateMachine* valix = town.valix->stateMachine();
  ASSERT_TRUE(guns && valix && guns->targets.size() == 4u && guns->valixCrossSight && guns->gormCrossSight);
  qor::InputState punch;
  punch.attack0 = qor::InputState::ButtonState::DOWN;
  EXPECT_TRUE(valix->InterceptAttackInputs(punch)) << "guns up";
  EXPECT_FALSE(qor::HUDManager::instance->IsVisible);
  EXPECT_EQ(guns->valixCrossSight->target.Get(), guns->targets[3].Get());
  EXPECT_EQ(guns->gormCrossSight->target.Get(), guns->targets[0].Get());
  EXPECT_EQ(guns->valixCrossSight->character.Get(), town.valix);

  town.ValixFiresOnTarget();
  EXPECT_FALSE(guns->valixCrossSight->isOn()) << "the shot puts the sight away";
  town.services.runner.StepSeconds(0.8);
  EXPECT_FALSE(guns->IsStanding(guns->targets[3].Get()));
  EXPECT_EQ(town.BottleSprite(3), "bottle_broken");
  EXPECT_NE(guns->valixCrossSight->target.Get(), guns->targets[3].Get()) << "on to the next bottle";
  EXPECT_TRUE(town.Logged("MG_GUNS: Bottle_3 is hit, 3 left"));

  for (int i = 0; i < 12 && guns->Standing() > 0; ++i) {
    town.ValixFiresOnTarget();
    for (int f = 0; f < 72 && guns->Standing() > 0; ++f) town.services.runner.Step();
  }
  EXPECT_EQ(guns->Standing(), 0);
  EXPECT_TRUE(town.Logged("MG_GUNS: every bottle is down"));
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "MG_GUNS") << "the guns stay up a moment";
  town.services.runner.StepSeconds(guns->holdTime + 0.2);
  EXPECT_FALSE(valix->InterceptAttackInputs(punch)) << "guns down";
  EXPECT_EQ(valix->OnInterceptAttackInputs.Count(), 0u);
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "CS_DUEL2");
}

// At the fence the heroes stand to aim: Valix's direction keys move his mark, not him (a computer
// Gorm stands too); once the guns are down the keys walk him again.
TEST(WesternAiming, WhileAimingTheDirectionKeysSteerTheSightAndAfterTheExitTheyWalkTheHero) {
  Standoff town;
  qor::MG_Guns* guns = town.guns;
  qor::LVL_TRAINBOSS::CrossSight* sight = guns->valixCrossSight.Get();
  ASSERT_TRUE(guns && sight);
  auto* keys = town.services.runner.engine().GetService<engine::ScriptedDevice>();
  const auto mark = [&] {  // where the steering has put the mark, the wobble taken out
    return sight->transform().position() - sight->target->transform().position() -
           2.0f * qor::LVL_TRAINBOSS::CrossSight::Offset(sight->_time);
  };
  keys->Next("press J");  // a key reaches the hero two frames on
  town.services.runner.Step(3);
  keys->Next("release J");
  town.services.runner.Step(3);
  ASSERT_TRUE(sight->isOn()) << "the press draws the sight";
  const engine::Vector3 valixAt = town.valix->transform().position(), gormAt = town.gorm->transform().position();
  keys->Next("press D");
  keys->Next("press W");
  town.services.runner.StepSeconds(0.5);
  EXPECT_GT(mark().x, 1.0f) << "right: the mark goes right";
  EXPECT_GT(mark().y, 1.0f) << "up: the mark goes up";
  keys->Next("release W");
  town.services.runner.StepSeconds(2.0);
  EXPECT_FLOAT_EQ(mark().x, sight->steerReach) << "as far as it reaches, no further";
  EXPECT_LT(glm::distance(town.valix->transform().position(), valixAt), 0.01f) << "Valix stands";
  EXPECT_LT(glm::distance(town.gorm->transform().position(), gormAt), 0.01f) << "and so does Gorm";
  EXPECT_TRUE(sight->isOn()) << "steering neither fires nor puts the sight away";

  guns->GoOnSuccess.clear();  // the exit alone, without the duel's cutscene after it
  guns->Exit();
  town.services.runner.StepSeconds(0.5);
  EXPECT_GT(town.valix->transform().position().x, valixAt.x + 0.5f) << "guns down: D walks Valix right";
  EXPECT_EQ(town.valix->stateMachine()->OnInterceptMoveInput.Count(), 0u);
}

// A shot whose mark is off the bottles breaks nothing; time up with bottles standing: the sights go,
// the buttons come back, the bottles stand up again and the node retries after its pause.
TEST(WesternAiming, OutOfTimeWithBottlesLeftTheBottlesStandAgainAndTheStandoffIsRetried) {
  Standoff town;
  qor::MG_Guns* guns = town.guns;
  ASSERT_TRUE(guns && guns->timeLimit > 0.0f);
  guns->gormCrossSight->character.Reset();  // the computer Gorm out of it: he would hit the bottles
  qor::InputState press;
  press.attack0 = qor::InputState::ButtonState::DOWN;
  guns->ProcessAttackInput(town.valix, press);
  guns->valixCrossSight->target = engine::Object::Find("Fence");
  guns->valixCrossSight->_time = 0.0f;
  town.services.runner.Step();
  guns->ProcessAttackInput(town.valix, press);  // the mark on the fence's middle, between two bottles
  town.services.runner.StepSeconds(1.0);
  EXPECT_EQ(guns->Standing(), 4) << "a miss";
  for (int f = 0; f < static_cast<int>(guns->timeLimit * 60) && !town.Logged("MG_GUNS: out of time"); ++f)
    town.services.runner.Step();
  EXPECT_TRUE(town.Logged("MG_GUNS: out of time, 4 bottles left"));
  EXPECT_FALSE(town.valix->stateMachine()->InterceptAttackInputs(press)) << "buttons back";
  EXPECT_FALSE(guns->valixCrossSight->isOn());
  EXPECT_NE(qor::LevelLogic::currentLogicItemName, "CS_DUEL2");
  town.services.runner.StepSeconds(2.5);
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "MG_GUNS") << "the retry";
  EXPECT_TRUE(town.valix->stateMachine()->InterceptAttackInputs(press)) << "guns up again";
  EXPECT_EQ(town.valix->stateMachine()->OnInterceptAttackInputs.Count(), 1u) << "once, not twice";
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
