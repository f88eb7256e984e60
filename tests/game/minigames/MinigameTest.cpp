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
#include "tests/game/minigames/MinigameFixture.h"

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
  void GormInputEvent(qor::InputState& in) override { gormInputs += Pressed(in); }
  void ValixInputEvent(qor::InputState& in) override { valixInputs += Pressed(in); }
  static int Pressed(const qor::InputState& in) { return in.attack0 == qor::InputState::ButtonState::DOWN ? 1 : 0; }
};

struct MinigameBase : MinigameLevel {
  ProbeMinigame* node = nullptr;
  void Build(bool gormNeeded, bool valixNeeded, std::vector<MinigameTriggerType> types) {
    node = MinigameLevel::Build<ProbeMinigame>(gormNeeded, valixNeeded, std::move(types));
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
  // The hero who is not needed walking in, or a second report of the same hero, starts nothing over.
  Place(valix, 10.0f);
  node->OnCharacterEnter(gorm.c, triggers[0]);
  EXPECT_EQ(node->gormStarts, 1);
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
  // The heroes' minigame state hands their presses to the node.
  qor::InputState press;
  press.attack0 = qor::InputState::ButtonState::DOWN;
  for (Fighter* f : {&gorm, &valix}) {
    auto* held = dynamic_cast<qor::CharacterState_MINIGAME*>(f->sm->currentState());
    ASSERT_NE(held, nullptr);
    held->ProcessInput(press);
  }
  EXPECT_EQ(node->gormInputs, 1);
  EXPECT_EQ(node->valixInputs, 1);
  // Anyone but the two heroes is not heard.
  Fighter stranger = MakeFighter("Stranger", F::GOOD, {-10, 0, 0});
  node->ProcessInput(stranger.c, press);
  EXPECT_EQ(node->gormInputs + node->valixInputs, 2);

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
