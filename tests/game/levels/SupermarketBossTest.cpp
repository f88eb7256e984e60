// Tango's fight on the shipped supermarket scene: the groups sent one by one and paid for, the felled
// men paid back on their feet, the turns alternating with the next group, and the end once the money
// is spent: the final exchange drops every man, clears the last barrier and leaves by the success exit.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/TextMesh.h"
#include "engine/time/Time.h"
#include "game/bosses/supermarket/LVL_SUPERMARKET_BOSS_TANGO.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/FlashDestroyer.h"
#include "game/core/LevelLogic.h"
#include "game/core/PlayerManager.h"
#include "game/states/CharacterStateMachine.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qor::LVL_SUPERMARKET_BOSS_TANGO;
using qor::MinigameState;

struct Fight {
  qortest::Services services;
  LVL_SUPERMARKET_BOSS_TANGO* tango = nullptr;
  Fight() {
    qor::PlayerManager::ResetSlots();
    qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::VALIX);
    qor::PlayerManager::Join(1, qor::Player::CONTROLLER::CPU, qor::Player::CHARACTER::GORM);
    qor::LevelLogic::currentCheckpoint = "TR_START";
    EXPECT_TRUE(services.runner.engine().scenes().LoadNow("LVL_SUPERMARKET"));
    services.runner.Step(3);
    tango = engine::Object::FindObjectOfType<LVL_SUPERMARKET_BOSS_TANGO>(true);
  }
  ~Fight() { qor::PlayerManager::ResetSlots(); }
  void Step(float s) {
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < s - 1e-4f) services.runner.Step();
  }
  /// Every man in the fight knocked out at once.
  void FellAll() {
    for (const auto& c : tango->ActiveEnemList) {
      c->stats()->health = 0.0f;
      c->stateMachine()->ChangeState<qor::CharacterState_DEAD>();
    }
  }
  /// The banknotes of the payments in the air or on the floor.
  [[nodiscard]] static std::vector<engine::Object*> Notes() {
    std::vector<engine::Object*> notes;
    for (auto* a : engine::Object::FindObjectsOfType<engine::SpriteAnimator>())
      if (a->gameObject()->name == "Banknote(Clone)") notes.push_back(a->gameObject());
    return notes;
  }
  [[nodiscard]] bool Down(const qor::Character* c) const {
    return c->stateMachine()->IsState<qor::CharacterState_DEAD>();
  }
};

TEST(SupermarketBoss, GroupsArePaidIntoTheFightAndFelledMenPaidBackUpInAlternatingTurns) {
  Fight f;
  ASSERT_NE(f.tango, nullptr);
  ASSERT_EQ(f.tango->BossSpawnList.size(), 4u);
  EXPECT_EQ(f.tango->state, MinigameState::WAIT_FOR_PLAYERS);
  f.tango->Execute();
  EXPECT_EQ(f.tango->state, MinigameState::RUNNING);
  ASSERT_TRUE(f.tango->BossHUD && f.tango->BossHUD->activeSelf());
  EXPECT_EQ(f.tango->budgetTextMesh->text(), "$100,000,000");

  f.Step(3.2f);  // the first group: announced at 1 s, sent 0.75 s later, fighting 1.2 s after that
  ASSERT_EQ(f.tango->ActiveEnemList.size(), 2u);
  EXPECT_EQ(f.tango->iSpawn, 1);
  EXPECT_FALSE(f.tango->BossSpawnList[0].obstacle->activeSelf());
  EXPECT_TRUE(f.tango->BossSpawnList[1].obstacle->activeSelf());
  EXPECT_LE(f.tango->Budget(), 100000000.0f - 2 * 999000.0f);
  EXPECT_GE(f.tango->Budget(), 100000000.0f - 2 * 1000000.0f);

  // First turn: a resurrection. Every active man, standing or not, gets exactly 50 and gets up.
  const float beforeRess = f.tango->Budget();
  f.tango->ActiveEnemList[1]->stats()->health = 30.0f;  // still standing, but the sum is what counts
  f.tango->ActiveEnemList[0]->stats()->health = -40.0f;
  f.tango->ActiveEnemList[0]->stateMachine()->ChangeState<qor::CharacterState_DEAD>();
  f.Step(0.1f);
  EXPECT_EQ(f.tango->ressCounter, 0) << "no turn within 5 s of the game's clock start";
  f.Step(2.0f);
  EXPECT_EQ(f.tango->ressCounter, 1);
  f.Step(2.2f);
  for (const auto& c : f.tango->ActiveEnemList) {
    EXPECT_FLOAT_EQ(c->stats()->health, 50.0f) << c->name();
    EXPECT_FALSE(f.Down(c.Get())) << c->name();
  }
  // The turn's charge (1,000,000 or more) and, per man, a payment and the resurrection fee.
  EXPECT_LE(f.tango->Budget(), beforeRess - 1000000.0f - 2 * (999000.0f + 499000.0f));

  // Second turn, after the cool-down: the next group instead; the felled men stay down meanwhile.
  f.FellAll();
  f.Step(1.0f);
  EXPECT_EQ(f.tango->ressCounter, 1) << "the cool-down holds the second turn";
  f.Step(6.0f);
  EXPECT_EQ(f.tango->ressCounter, 2);
  EXPECT_EQ(f.tango->iSpawn, 2);
  EXPECT_EQ(f.tango->ActiveEnemList.size(), 4u);
  EXPECT_TRUE(f.Down(f.tango->ActiveEnemList[0].Get()));
}

TEST(SupermarketBoss, OnceTheMoneyIsSpentTheFinalMoveDropsEveryManAndLeavesBySuccess) {
  Fight f;
  ASSERT_NE(f.tango, nullptr);
  f.tango->Execute();
  f.Step(3.2f);
  ASSERT_FALSE(f.tango->ActiveEnemList.empty());
  f.tango->SetBudget(-5.0f);
  EXPECT_FLOAT_EQ(f.tango->Budget(), 0.0f) << "the budget never shows below 0";
  EXPECT_EQ(f.tango->budgetTextMesh->text(), "$0");
  f.tango->TangoSkill_Random();
  EXPECT_FALSE(f.tango->IsInvoking("TangoSkill_Random")) << "the random skills stop once the money is gone";

  f.FellAll();
  f.Step(2.5f);  // past the cool-down: the money is checked only then
  EXPECT_EQ(f.tango->state, MinigameState::END) << "a turn due with no money left is the final move";
  EXPECT_FALSE(f.tango->allDisabled);
  f.Step(30.0f);  // the exchange, up to the men's drop
  EXPECT_TRUE(f.tango->allDisabled);
  for (const auto* list : {&f.tango->StrongEnemyList, &f.tango->NormalEnemyList, &f.tango->MuscledEnemyList})
    for (const auto& c : *list) EXPECT_TRUE(f.Down(c.Get())) << c->name();
  EXPECT_FALSE(f.tango->BossSpawnList[3].obstacle->activeSelf());
  EXPECT_TRUE(f.tango->enabled());
  f.Step(6.0f);
  EXPECT_FALSE(f.tango->BossHUD->activeSelf());
  EXPECT_FALSE(f.tango->enabled()) << "the node is done after the last balloon";
}

// Each payment is seen: thirty notes leap from Tango over the paid man, let go of him, flutter down to
// the floor and blink away.
TEST(SupermarketBoss, EachPaymentThrowsThirtyBanknotesThatLandAndBlinkAway) {
  Fight f;
  ASSERT_NE(f.tango, nullptr);
  ASSERT_TRUE(f.tango->moneyTemplate) << "the scene's banknote";
  EXPECT_FALSE(f.tango->moneyTemplate->gameObject()->activeSelf()) << "the template itself is never shown";
  f.tango->Execute();
  f.Step(1.8f);  // the first group paid at 1.75 s: two men
  std::vector<engine::Object*> notes = Fight::Notes();
  ASSERT_EQ(notes.size(), 60u);
  const auto& men = f.tango->BossSpawnList[0].enemyToSpawn;
  for (engine::Object* n : notes) {
    engine::Transform* parent = n->transform().parent();
    ASSERT_TRUE(parent);
    EXPECT_TRUE(parent == &men[0]->transform() || parent == &men[1]->transform()) << "a note flies to a paid man";
    EXPECT_TRUE(n->activeSelf());
  }
  f.Step(0.7f);  // the leap is over: up above the men's heads, let go of them
  float highest = 0.0f;
  for (engine::Object* n : Fight::Notes()) {
    EXPECT_FALSE(n->transform().parent() && n->transform().parent()->gameObject()->GetComponent<qor::Character>());
    highest = std::max(highest, n->transform().position().y);
  }
  EXPECT_GT(highest, 2.0f);
  f.Step(1.7f);  // the longest fall (1.5 s after 0.1 s) is over: every note on the floor, blinking
  notes = Fight::Notes();
  ASSERT_EQ(notes.size(), 60u);
  std::vector<engine::Ref<engine::Object>> thrown;
  for (engine::Object* n : notes) {
    EXPECT_NEAR(n->transform().position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(n->GetComponent<qor::FlashDestroyer>());
    thrown.emplace_back(n);
  }
  f.Step(4.0f);  // (a boost at 9 s would throw notes of its own)
  for (const auto& n : thrown) EXPECT_FALSE(n) << "the notes blink away";
}

}  // namespace
