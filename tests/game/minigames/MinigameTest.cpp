#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/LevelLogic.h"
#include "game/core/LogicNodes.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/ui/HUDArrowDirection.h"
#include "tests/game/core/LevelFixture.h"

namespace {

using namespace qortest;
using F = qor::Character::Faction;
using qor::MinigameState;
using qor::MinigameTriggerType;

/// A minigame that records what the base asks of it and takes the heroes over as the kinds do.
struct ProbeMinigame : qor::Minigame {
  int gormStarts = 0, valixStarts = 0, gormEnds = 0, valixEnds = 0, updates = 0, gormInputs = 0, valixInputs = 0;
  void OnStart(Character* c) override {
    (c == Gorm() ? gormStarts : valixStarts)++;
    if (auto* s = c->stateMachine()->ChangeState<qor::CharacterState_MINIGAME>()) s->minigame = this;
  }
  void OnEnd(Character* c) override { (c == Gorm() ? gormEnds : valixEnds)++; }
  void MinigameUpdate() override { ++updates; }
  void GormInputEvent(qor::InputState&) override { ++gormInputs; }
  void ValixInputEvent(qor::InputState&) override { ++valixInputs; }
};

struct MinigameBase : LevelTest {
  Fighter gorm, valix;
  ProbeMinigame* node = nullptr;
  qor::LTrigger* after = nullptr;
  std::vector<qor::MinigameTrigger*> triggers;

  /// A level with the node "MG" (triggers at x = 10, 15, ... of the given types) and its success
  /// exit "AFTER"; the heroes stand away from them.
  void Build(bool gormNeeded, bool valixNeeded, std::vector<MinigameTriggerType> types) {
    qor::LevelLogic::currentCheckpoint = "";
    hub();
    MakeGround(100.0f);
    gorm = MakeFighter("Gorm", F::GOOD, {0, 0, 0}, Driver::Human);
    valix = MakeFighter("Valix", F::GOOD, {-3, 0, 0}, Driver::CPU);
    hub()->gorm = gorm.c;
    hub()->valix = valix.c;
    for (Fighter* f : {&gorm, &valix}) WithBody(*f);
    engine::Object::Create("LevelLogic")->AddComponent<qor::LevelLogic>();
    engine::Object::Create("HUDArrow")->AddComponent<qor::HUDArrowDirection>();
    engine::Object* mg = engine::Object::Create("MG");
    node = mg->AddComponent<ProbeMinigame>();
    node->isGormNeeded = gormNeeded;
    node->isValixNeeded = valixNeeded;
    node->GoOnSuccess = "AFTER";
    float x = 10.0f;
    for (MinigameTriggerType type : types) {
      engine::Object* t = Child(mg, "Trigger" + std::to_string(triggers.size()), {x, 0, 0});
      auto* box = t->AddComponent<engine::BoxCollider>();
      box->isTrigger = true;
      box->size = {2, 4, 4};
      auto* trigger = t->AddComponent<qor::MinigameTrigger>();
      trigger->triggerType = type;
      triggers.push_back(trigger);
      x += 5.0f;
    }
    after = engine::Object::Create("AFTER")->AddComponent<qor::LTrigger>();
    runner.Step(2);
  }
  // Trigger contacts need a body on one side, as the fighters' templates have.
  static void WithBody(Fighter& f) { f.c->gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true; }
  void Reach() {
    qor::LevelLogic::Instance->GoTo("MG");
    runner.Step();
  }
  void Place(Fighter& f, float x) {
    f.c->transform().SetPosition({x, 0, 0});
    runner.Step(3);
  }
  [[nodiscard]] bool Idle(const Fighter& f) const {
    return dynamic_cast<qor::CharacterState_IDLE*>(f.sm->currentState()) != nullptr;
  }
};

TEST_F(MinigameBase, WaitsForEveryNeededHeroAndAgainWhenOneLeaves) {
  Build(true, true, {MinigameTriggerType::GormAndValix, MinigameTriggerType::GormAndValix});
  Reach();
  EXPECT_TRUE(runner.log().Contains("Activate triggers MG"));
  EXPECT_EQ(qor::LMinigame::current.Get(), node);
  EXPECT_FALSE(hub()->canSwitchCharacters());

  Place(gorm, 10.0f);
  EXPECT_TRUE(node->isGormReady);
  EXPECT_EQ(node->EnteredTrigger(gorm.c), triggers[0]);
  Place(gorm, 0.0f);  // leaves before the partner arrives
  EXPECT_FALSE(node->isGormReady);
  EXPECT_EQ(node->EnteredTrigger(gorm.c), nullptr);
  Place(valix, 15.0f);
  EXPECT_EQ(node->state, MinigameState::WAIT_FOR_PLAYERS);
  Place(gorm, 10.0f);
  EXPECT_EQ(node->state, MinigameState::RUNNING);
  EXPECT_EQ(node->gormStarts, 1);
  EXPECT_EQ(node->valixStarts, 1);
  EXPECT_EQ(node->EnteredTrigger(valix.c), triggers[1]);
}

TEST_F(MinigameBase, OneNeededHeroRunsItAloneAndOnlyHisHooksRun) {
  Build(true, false, {MinigameTriggerType::GormAndValix});
  Reach();
  Place(gorm, 10.0f);
  ASSERT_EQ(node->state, MinigameState::RUNNING);
  EXPECT_EQ(node->gormStarts, 1);
  EXPECT_EQ(node->valixStarts, 0);
  node->EndMinigame();
  EXPECT_EQ(node->gormEnds, 1);
  EXPECT_EQ(node->valixEnds, 0);
}

TEST_F(MinigameBase, TriggersOfANodeNotYetReachedAreOffAndDeaf) {
  Build(true, false, {MinigameTriggerType::GormAndValix});
  EXPECT_FALSE(triggers[0]->gameObject()->activeSelf());
  EXPECT_EQ(hub()->GetMinigameTriggerAround(gorm.c), nullptr);
  Place(gorm, 10.0f);
  EXPECT_EQ(node->state, MinigameState::WAIT_FOR_PLAYERS);
  // Called by hand too, as a trigger still on in the scene's first physics step would.
  node->OnCharacterEnter(gorm.c, triggers[0]);
  EXPECT_EQ(node->state, MinigameState::WAIT_FOR_PLAYERS);
  Reach();  // the hero already inside is reported once the trigger comes on
  runner.Step(2);
  EXPECT_EQ(node->state, MinigameState::RUNNING);
}

TEST_F(MinigameBase, TakeOverRoutesTheHeroesInputAndEndGivesThemBackThroughTheSuccessExit) {
  Build(true, true, {MinigameTriggerType::Gorm, MinigameTriggerType::Valix});
  Reach();
  EXPECT_EQ(hub()->GetMinigameTriggerAround(gorm.c), triggers[0]);
  EXPECT_EQ(hub()->GetMinigameTriggerAround(valix.c), triggers[1]);
  Place(gorm, 10.0f);
  Place(valix, 15.0f);
  ASSERT_EQ(node->state, MinigameState::RUNNING);
  runner.Step(3);
  EXPECT_GT(node->updates, 0);
  EXPECT_GT(node->gormInputs, 0);
  EXPECT_GT(node->valixInputs, 0);
  // Anyone but the two heroes is not heard.
  Fighter stranger = MakeFighter("Stranger", F::GOOD, {-10, 0, 0});
  qor::InputState in;
  const int before = node->gormInputs + node->valixInputs;
  node->ProcessInput(stranger.c, in);
  EXPECT_EQ(node->gormInputs + node->valixInputs, before);

  node->EndMinigame();
  node->EndMinigame();  // a second end is not a second exit
  EXPECT_EQ(node->state, MinigameState::END);
  EXPECT_EQ(node->gormEnds, 1);
  EXPECT_EQ(qor::LMinigame::current.Get(), nullptr);
  EXPECT_TRUE(hub()->canSwitchCharacters());
  EXPECT_TRUE(after->IsEnabled());
  EXPECT_FALSE(triggers[0]->gameObject()->activeSelf());
  EXPECT_FALSE(triggers[1]->gameObject()->activeSelf());
  EXPECT_TRUE(Idle(gorm));
  EXPECT_TRUE(Idle(valix));
  const int updates = node->updates;
  runner.Step(3);
  EXPECT_EQ(node->updates, updates);
}

// Which hero each trigger type reports when Gorm walks in and then Valix.
TEST_F(MinigameBase, TriggerTypesReportTheirHeroes) {
  Build(false, false,
        {MinigameTriggerType::GormAndValix, MinigameTriggerType::Gorm, MinigameTriggerType::Valix,
         MinigameTriggerType::GormOrValix});
  Reach();
  struct Case {
    bool gormReported, valixReported;
  };
  const Case cases[] = {{true, true}, {true, false}, {false, true}, {true, false}};
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    SCOPED_TRACE(i);
    const float x = 10.0f + 5.0f * static_cast<float>(i);
    Place(gorm, x);
    Place(valix, x);
    EXPECT_EQ(node->EnteredTrigger(gorm.c) == triggers[i], cases[i].gormReported);
    EXPECT_EQ(node->EnteredTrigger(valix.c) == triggers[i], cases[i].valixReported);
    Place(gorm, 0.0f);
    Place(valix, -3.0f);
    EXPECT_TRUE(node->EnteredCharacter.empty());
  }
  // The one-at-a-time trigger: once Gorm has left, Valix counts only when he walks in again.
  const float x = 25.0f;
  Place(gorm, x);
  Place(valix, x);
  Place(gorm, 0.0f);
  EXPECT_EQ(node->EnteredTrigger(valix.c), nullptr);
  Place(valix, -3.0f);
  Place(valix, x);
  EXPECT_EQ(node->EnteredTrigger(valix.c), triggers[3]);
}

// An enemy walking through is not reported; the hand points at a trigger only once its node runs,
// and a trigger without the hand leaves it alone.
TEST_F(MinigameBase, EnemiesAreIgnoredAndTheHandIsOptional) {
  Build(true, false, {MinigameTriggerType::GormAndValix, MinigameTriggerType::GormAndValix});
  triggers[1]->EnableArrowDir = false;
  qor::HUDArrowDirection* arrow = qor::HUDArrowDirection::Instance();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->target.Get(), nullptr);  // not while the level logic has not reached the node
  Reach();
  EXPECT_EQ(arrow->target.Get(), triggers[0]->gameObject());
  EXPECT_EQ(hub()->GetMinigameTriggerAround(gorm.c), triggers[0]);
  Fighter enemy = MakeFighter("Thug", F::EVIL, {10, 0, 0});
  WithBody(enemy);
  runner.Step(3);
  EXPECT_TRUE(node->EnteredCharacter.empty());
  EXPECT_EQ(node->state, MinigameState::WAIT_FOR_PLAYERS);
}

}  // namespace
