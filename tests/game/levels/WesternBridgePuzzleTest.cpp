// The western bridge puzzle in the shipped scene: a computer Gorm drags the barrel to the foot of the
// bridge (and takes it up again when it is left short), a computer Valix waits for it, climbs it,
// swings along the beam over the gap and drops on the far side, which brings the bridge down; the
// puzzle ends on the success exit once Valix is across, giving the heroes their fighting chart back.
// A hero who lets go over the gap falls into the ravine and comes out again beside the barrel.
#include <gtest/gtest.h>

#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/ClampInCameraArea.h"
#include "game/characters/Director.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/items/InteractiveItems.h"
#include "game/levels/western/LVL_WESTERN_Bridge.h"
#include "game/levels/western/LVL_WESTERN_Ravine.h"
#include "game/minigames/westernbridge/Minigame_WESTERNBRIDGE.h"
#include "game/states/CharacterState_CLIMB.h"
#include "game/states/CharacterState_JUMP.h"
#include "game/states/CharacterStateMachine.h"
#include "game/ui/HUDManager.h"
#include "tests/game/levels/LevelStory.h"

namespace {

using qor::Player;

struct Puzzle {
  qortest::Services services;
  qor::Minigame_WESTERNBRIDGE* node = nullptr;
  qor::Character* gorm = nullptr;
  qor::Character* valix = nullptr;

  Puzzle(Player::CONTROLLER gormSlot, Player::CONTROLLER valixSlot) {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, valixSlot, Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, gormSlot, Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_WESTERN"));
    services.runner.Step(2);
    node = engine::Object::Find("MG_BRIDGE")->GetComponent<qor::Minigame_WESTERNBRIDGE>();
    gorm = qor::LevelManager::instance()->gorm.Get();
    valix = qor::LevelManager::instance()->valix.Get();
    // Past the ride into town, the puzzle starts with both heroes at the restaurant's end of the street.
    for (int i = 0; i < 12 * 60 && qor::LevelLogic::currentLogicItemName != "TR_STREET"; ++i) services.runner.Step(1);
    EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "TR_STREET");
    engine::Object::Find("TR_STREET")->SetActive(false);  // the street's fight is not wanted here
    qor::LevelLogic::Instance->GoTo("MG_BRIDGE");
    services.runner.Step(1);
    if (qor::CameraManager* cm = qor::CameraManager::Current()) cm->SetCameraPosition({389, 0, 0});
    Place(gorm, {384, 0, 1});
    Place(valix, {386, 0, -1});
    services.runner.Step(1);
  }
  ~Puzzle() { qor::PlayerManager::ResetSlots(); }
  static void Place(qor::Character* c, const engine::Vector3& at) {
    // The street's camera is not brought along: the heroes are not held inside its view.
    if (auto* clamp = c->gameObject()->GetComponentInChildren<qor::ClampInCameraArea>(true)) clamp->SetEnabled(false);
    auto* a = c->agent();
    if (a) a->SetEnabled(false);
    c->transform().SetPosition(at);
    if (a) a->SetEnabled(true);
  }
  static std::string Chart(const qor::Character* c) {
    auto* cpu = dynamic_cast<const qor::CharacterCommander_CPU*>(c->commander());
    return cpu ? cpu->currentAIFlowchartName() : "human";
  }
  engine::Object* barrel() const { return node->barrel(); }
  // Steps until the barrel stands in place, at most `seconds`.
  bool RunUntilInPlace(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (node->BarrelInPlace()) return true;
      services.runner.Step(1);
    }
    return node->BarrelInPlace();
  }
};

TEST(WesternBridgePuzzle, TwoHumansGetNoChartAndTheCrossingFollowsTheSuccessExit) {
  Puzzle p(Player::CONTROLLER::KEYBOARD, Player::CONTROLLER::GAMEPAD);
  ASSERT_TRUE(p.node && p.node->running());
  EXPECT_EQ(p.Chart(p.gorm), "human");
  EXPECT_EQ(p.Chart(p.valix), "human");
  EXPECT_FALSE(qor::Director::instance()->rulesOn());
  EXPECT_FALSE(qor::HUDManager::instance->IsVisible);
  p.services.runner.Step(120);
  EXPECT_TRUE(p.node->running()) << "the puzzle waits for Valix";
  EXPECT_FALSE(p.node->BarrelInPlace());

  Puzzle::Place(p.gorm, {392 + p.node->crossedX + 1, 0, -1});
  p.services.runner.Step(2);
  EXPECT_TRUE(p.node->running()) << "Gorm across does not end it";
  Puzzle::Place(p.valix, {392 + p.node->crossedX + 1, 0, -1});
  p.services.runner.Step(2);
  EXPECT_FALSE(p.node->running());
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "TR_DUEL2");
  EXPECT_TRUE(qor::Director::instance()->rulesOn());
  EXPECT_TRUE(qor::HUDManager::instance->IsVisible);
}

TEST(WesternBridgePuzzle, AComputerGormDragsTheBarrelInPlaceAndTakesItUpAgainWhenLeftShort) {
  Puzzle p(Player::CONTROLLER::CPU, Player::CONTROLLER::KEYBOARD);
  ASSERT_TRUE(p.node && p.barrel());
  EXPECT_EQ(p.Chart(p.gorm), "Gorm/MG_WesternBridgeAI");
  EXPECT_EQ(p.Chart(p.valix), "human");
  auto* drag = p.node->draggableItem.Get();
  ASSERT_NE(drag, nullptr);
  // Let go halfway: the barrel lies short of its place.
  for (int i = 0; i < 600 && !(drag->IsInteracting() && p.barrel()->transform().position().x > 390.0f); ++i)
    p.services.runner.Step(1);
  ASSERT_TRUE(drag->IsInteracting()) << "Gorm took the barrel";
  drag->ForceEndInteraction();
  EXPECT_FALSE(p.node->BarrelInPlace());
  EXPECT_TRUE(p.RunUntilInPlace(20.0)) << "he went back for it and brought it to the bridge";
  p.services.runner.Step(90);
  EXPECT_TRUE(p.node->BarrelInPlace()) << "and leaves it there";
  EXPECT_TRUE(engine::Object::Find("ClimbableBarrel")->activeSelf()) << "the barrel is a step now";

  Puzzle::Place(p.valix, {392 + p.node->crossedX + 1, 0, -1});
  p.services.runner.Step(2);
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "TR_DUEL2");
  EXPECT_EQ(p.Chart(p.gorm), "Valix/Main") << "the fighting chart comes back";
}

TEST(WesternBridgePuzzle, AComputerValixWaitsForTheBarrelThenSetsItSquareAndHeadsForIt) {
  Puzzle p(Player::CONTROLLER::KEYBOARD, Player::CONTROLLER::CPU);
  EXPECT_EQ(p.Chart(p.valix), "Valix/MG_WesternBridgeAI");
  const engine::Vector3 start = p.valix->transform().position();
  p.services.runner.Step(300);
  EXPECT_LT(glm::distance(p.valix->transform().position(), start), 0.5f) << "no barrel, no move";

  // The barrel set down at the foot of the bridge: Valix puts it square and walks to it.
  p.barrel()->transform().SetPosition({395.5f, 0.0f, -0.9f});
  p.services.runner.Step(30);
  EXPECT_NEAR(p.barrel()->transform().position().x, 395.45f, 1e-3f);
  EXPECT_GT(p.valix->transform().position().x, start.x + 0.5f) << "he heads for the barrel";
}

TEST(WesternBridgePuzzle, AComputerValixClimbsSwingsAlongTheBeamAndDropsAcrossWhichBringsTheBridgeDown) {
  Puzzle p(Player::CONTROLLER::KEYBOARD, Player::CONTROLLER::CPU);
  auto* bridge = engine::Object::Find("Bridge")->GetComponent<qor::LVL_WESTERN_Bridge>();
  ASSERT_TRUE(bridge && p.barrel());
  p.barrel()->transform().SetPosition({395.45f, 0.0f, -0.9f});  // Gorm's work done
  bool hung = false, onBarrel = false;
  for (int i = 0; i < 60 * 60 && p.node->running(); ++i) {
    p.services.runner.Step(1);
    onBarrel = onBarrel || p.valix->transform().position().y > 2.0f;
    if (auto* climb = dynamic_cast<qor::CharacterState_CLIMB*>(p.valix->currentState()))
      hung = hung || dynamic_cast<qor::CharacterState_CLIMB::ClimbTypeH*>(climb->climb()) != nullptr;
  }
  EXPECT_TRUE(onBarrel) << "up on the barrel first";
  EXPECT_TRUE(hung) << "then hanging from the beam";
  EXPECT_FALSE(p.node->running()) << "and across: Valix at " << p.valix->transform().position().x;
  EXPECT_EQ(qor::LevelLogic::currentLogicItemName, "TR_DUEL2");
  EXPECT_NE(bridge->_state, qor::LVL_WESTERN_Bridge::STATE::BEGIN) << "his arrival at the far end brought it down";
  EXPECT_EQ(engine::Object::Find("Creek")->GetComponent<qor::LVL_WESTERN_Ravine>()->falls, 0);
  p.services.runner.StepSeconds(3.0);
  EXPECT_TRUE(bridge->walkable());
  EXPECT_TRUE(bridge->fallenArea->activeSelf()) << "the fallen deck spans the gap";
}

TEST(WesternBridgePuzzle, AHeroLeftOverTheGapFallsIntoTheRavineAndComesOutBesideTheBarrel) {
  Puzzle p(Player::CONTROLLER::CPU, Player::CONTROLLER::KEYBOARD);
  auto* creek = engine::Object::Find("Creek")->GetComponent<qor::LVL_WESTERN_Ravine>();
  ASSERT_NE(creek, nullptr);
  const engine::Vector3 out = creek->returnPoint->transform().position();
  // Let go of the beam above the middle of the gap: he stands where there is no plank.
  Puzzle::Place(p.valix, {402.0f, 2.2f, -0.9f});
  p.services.runner.Step(2);
  EXPECT_TRUE(p.valix->stateMachine()->IsState<qor::CharacterState_FALL>()) << "nothing underfoot";
  EXPECT_EQ(creek->falls, 1);
  for (int i = 0; i < 5 * 60 && glm::distance(p.valix->transform().position(), out) > 0.1f; ++i) p.services.runner.Step(1);
  EXPECT_LT(glm::distance(p.valix->transform().position(), out), 0.1f) << "out on the near bank";
  EXPECT_TRUE(p.node->running()) << "the puzzle waits for another try";
  EXPECT_EQ(creek->falls, 1) << "one fall";

  // Gorm on the near bank at the gap's edge stands on solid ground.
  Puzzle::Place(p.gorm, {397.0f, 0.0f, 1.0f});
  p.services.runner.Step(30);
  EXPECT_EQ(creek->falls, 1);
}

}  // namespace
