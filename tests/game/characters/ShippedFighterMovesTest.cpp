// The heroes' own moves on the shipped templates: the double grab's award, the toss-up caught again,
// the shoulder slide's dust and the thrown body's complaint.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/particles/ParticleSystem.h"
#include "game/characters/CharacterAttack_CHARGING.h"
#include "game/characters/CharacterAttack_SPECIAL.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/core/HintManager.h"
#include "game/items/PickableItem.h"
#include "game/services/Achievements.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_ENEMY.h"
#include "game/states/CharacterState_STUNNED.h"
#include "game/states/CharacterState_VALIX.h"
#include "game/ui/CharDialog.h"
#include "game/ui/DialogManager.h"
#include "tests/game/characters/ShippedFighters.h"

using namespace qortest;

namespace {

struct ShippedFighterMoves : ShippedFighters {
  std::map<qor::ACHIEVEMENTS, int> awarded;

  void SetUp() override {
    ShippedFighters::SetUp();
    qor::Achievements::instance().SetService(std::make_unique<CountingAchievements>(&awarded));
  }
  void TearDown() override {
    qor::Achievements::instance().SetService(std::make_unique<qor::AchievementsService>());
    qor::HintManager::toggle = true;
  }

  /// An item made from its shipped template (`Items/Bottle` ...) at `pos`.
  static qor::PickableItem* SpawnItem(const std::string& templ, const engine::Vector3& pos) {
    const engine::Object* t = engine::Resources::LoadTemplate(templ);
    EXPECT_NE(t, nullptr) << templ;
    if (!t) return nullptr;
    engine::Object* o = engine::Object::Instantiate(t);
    o->transform().SetPosition(pos);
    return o->GetComponent<qor::PickableItem>();
  }

  /// Gorm alone in the middle, Valix out of the way.
  void GormAlone() {
    SpawnHeroes({0, 0, 0});
    valix->transform().SetPosition({-12, 0, 6});
    gorm->SetDirection({1, 0, 0});
  }
};

// The double grab seizes one thug in each hand and slams them together; the third by a human
// earns GORMMAN, once.
TEST_F(ShippedFighterMoves, TheThirdDoubleGrabOfAHumanGormEarnsGormman) {
  GormAlone();
  auto* batman = dynamic_cast<qor::CharacterAttack_BATMAN*>(Attack(gorm, "Batman"));
  ASSERT_NE(batman, nullptr) << "\"Batman\" is the double grab's class";
  ASSERT_TRUE(gorm->commander()->isHuman());
  for (int use = 1; use <= 4; ++use) {
    SCOPED_TRACE(use);
    Character* front = Spawn("Fighters/EnemyBase", "Thug_F" + std::to_string(use), {1.4f, 0, 0});
    Character* back = Spawn("Fighters/EnemyBase", "Thug_B" + std::to_string(use), {-1.4f, 0, 0});
    ASSERT_TRUE(front && back);
    runner.Step(2);
    gorm->transform().SetPosition({0, 0, 0});
    gorm->SetDirection({1, 0, 0});
    front->transform().SetPosition({1.4f, 0, 0.3f});
    back->transform().SetPosition({-1.4f, 0, 0.3f});
    gorm->stats()->specialAttackCharge = 100.0f;
    ASSERT_TRUE(qor::ForceAttack(gorm, "Batman"));
    runner.Step(1);
    EXPECT_EQ(batman->gormmanQTY, use) << "both thugs were in reach: the grab took hold";
    EXPECT_EQ(awarded[qor::ACHIEVEMENTS::GORMMAN], use >= 3 ? 1 : 0);
    // The slam floors both.
    EXPECT_TRUE(StepUntil(
        [&] {
          return (StateOf<qor::CharacterState_STUNNED>(front) || StateOf<qor::CharacterState_DEAD>(front)) &&
                 (StateOf<qor::CharacterState_STUNNED>(back) || StateOf<qor::CharacterState_DEAD>(back));
        },
        300));
    StepUntil([&] { return !gorm->stateMachine()->IsState<qor::CharacterState_ATTACK0>(); }, 300);
    engine::Object::DestroyImmediate(front->gameObject());
    engine::Object::DestroyImmediate(back->gameObject());
    runner.Step(2);
  }
}

// With a thug in front, Valix tosses both held items up, watches them fall and catches them back
// into his hands.
TEST_F(ShippedFighterMoves, ValixsTossUpEndsInACatch) {
  SpawnHeroes({0, 0, 0});
  gorm->transform().SetPosition({-12, 0, 6});
  valix->transform().SetPosition({0, 0, 0});
  valix->SetDirection({1, 0, 0});
  Character* thug = Spawn("Fighters/EnemyBase", "Thug_Front", {1.5f, 0, 0});
  ASSERT_NE(thug, nullptr);
  qor::PickableItem* items[] = {SpawnItem("Items/Bottle", {0, 0, 0}), SpawnItem("Items/Bottle", {0, 0, 0})};
  runner.Step(2);
  qor::CharacterInteractions* hands = valix->interactions();
  ASSERT_NE(hands, nullptr);
  for (qor::PickableItem* item : items) {
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(hands->PutInHand(item));
  }
  const auto& front = valix->slots()->GetFrontSlots();
  ASSERT_FALSE(front.empty());
  qor::CharacterSlot* slot = front.front();
  ASSERT_TRUE(slot->Book(thug));
  thug->transform().SetPosition(slot->transform().position());  // the thug stands in its slot
  runner.Step(1);
  ASSERT_TRUE(slot->IsFull());
  auto* toss = valix->stateMachine()->ChangeState<qor::CharacterState_THROW>();
  auto* valixToss = dynamic_cast<qor::CharacterState_THROW_VALIX*>(toss);
  ASSERT_NE(valixToss, nullptr);
  EXPECT_TRUE(valixToss->tossesUp()) << "a thug in front: up in the air, not forward";
  EXPECT_TRUE(StepUntil([&] { return !hands->GetItemInHand(0) && !hands->GetItemInHand(1); }, 120))
      << "both items left his hands";
  EXPECT_TRUE(StepUntil([&] { return StateOf<qor::CharacterState_CATCH_VALIX>(valix) != nullptr; }, 600))
      << "his idle watches the items and turns into the catch; now " << valix->currentState()->ToString();
  EXPECT_TRUE(StepUntil([&] { return StateOf<qor::CharacterState_CATCH_VALIX>(valix) == nullptr; }, 300));
  int held = 0;
  for (int hand = 0; hand < 2; ++hand)
    for (qor::PickableItem* item : items) held += hands->GetItemInHand(hand) == item ? 1 : 0;
  EXPECT_EQ(held, 2) << "both caught";
}

// With nobody in his front slots Valix throws his bottle forward, and it hits the thug it flies into:
// the bottle leaves his hand at head height and its arc lifts it a little higher, yet it meets the
// thug's head rather than sailing over it. (A thug nearer than about five units is already behind it
// when a throw starts to hurt, a tenth of a second after the release.)
TEST_F(ShippedFighterMoves, ValixsForwardThrowHitsTheThugAhead) {
  SpawnHeroes({0, 0, 0});
  gorm->transform().SetPosition({-12, 0, 6});
  for (const float away : {6.0f, 9.0f, 14.0f}) {
    SCOPED_TRACE(away);
    valix->transform().SetPosition({0, 0, 0});
    valix->SetDirection({1, 0, 0});
    Character* thug = Spawn("Fighters/EnemyBase", "Thug_Ahead", {away, 0, 0});
    qor::PickableItem* bottle = SpawnItem("Items/Bottle", {0, 0, 0});
    ASSERT_TRUE(thug && bottle);
    runner.Step(2);
    ASSERT_TRUE(valix->interactions()->PutInHand(bottle));
    const float health = thug->stats()->health;
    auto* throwState = dynamic_cast<qor::CharacterState_THROW_VALIX*>(
        valix->stateMachine()->ChangeState<qor::CharacterState_THROW>());
    ASSERT_NE(throwState, nullptr);
    ASSERT_FALSE(throwState->tossesUp()) << "nobody in his front slots: forward";
    const engine::Ref<qor::PickableItem> flying(bottle);  // a bottle breaks where it hits or lands
    std::string track;
    const bool hit = StepUntil(
        [&] {
          if (qor::PickableItem* b = flying.Get()) {
            const engine::Vector3 p = b->transform().position();
            track += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
          }
          thug->transform().SetPosition({away, 0, 0});  // stands where he was put
          return thug->stats()->health < health;
        },
        120);
    EXPECT_TRUE(hit) << "the bottle flew by the thug at x " << away << ":" << track;
    engine::Object::DestroyImmediate(thug->gameObject());
    StepUntil([&] { return StateOf<qor::CharacterState_THROW_VALIX>(valix) == nullptr; }, 120);
  }
}

// The dust trail runs while Gorm slides and stops with the slide.
TEST_F(ShippedFighterMoves, TheShoulderSlideKicksUpDustWhileItSlides) {
  GormAlone();
  auto* shove = dynamic_cast<qor::CharacterAttack_SHOVE*>(Attack(gorm, "Shove"));
  ASSERT_NE(shove, nullptr);
  engine::ParticleSystem* dust = shove->smoke.Get();
  ASSERT_NE(dust, nullptr) << "the template wires the slide's smoke";
  runner.Step(5);
  EXPECT_EQ(dust->particleCount(), 0) << "no dust before the slide";
  gorm->stats()->specialAttackCharge = 100.0f;
  ASSERT_TRUE(qor::ForceAttack(gorm, "Shove"));
  runner.Step(10);
  ASSERT_EQ(shove->shoveState(), qor::CharacterAttack_SHOVE::SHOVE_STATE::SLIDE);
  EXPECT_TRUE(dust->isEmitting());
  EXPECT_GT(dust->particleCount(), 0);
  EXPECT_TRUE(StepUntil([&] { return shove->shoveState() == qor::CharacterAttack_SHOVE::SHOVE_STATE::STOP; }, 300));
  EXPECT_FALSE(shove->smokeEmitting());
  EXPECT_TRUE(StepUntil([&] { return dust->particleCount() == 0; }, 120)) << "the last puffs fade out";
}

// A body thrown into its own side now and then complains through the dialogue manager: about one
// landing in five opens the sentence over the thrown body.
TEST_F(ShippedFighterMoves, AThrownBodyNowAndThenComplainsInABalloon) {
  GormAlone();
  Character* thrown = Spawn("Fighters/EnemyBase", "Thug_Thrown", {6, 0, 0});
  Character* hit = Spawn("Fighters/EnemyBase", "Thug_Hit", {6.5f, 0, 0});
  ASSERT_TRUE(thrown && hit);
  qor::HintManager::toggle = true;
  qor::DialogManager* dialogs = qor::DialogManager::instance();
  ASSERT_NE(dialogs, nullptr);
  runner.Step(2);
  int balloons = 0;
  constexpr int kThrows = 60;
  for (int i = 0; i < kThrows; ++i) {
    dialogs->HideBaloons();
    hit->stats()->health = 100.0f;
    thrown->transform().SetPosition({6, 0, 0});
    hit->transform().SetPosition({6.5f, 0, 0});
    thrown->currentState()->ProcessHitsCausedByMe({1, 0, 0}, nullptr);
    if (dialogs->GetNumOpenDialogs() == 0) continue;
    ++balloons;
    qor::CharDialog* b = dialogs->d.Get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ID, "CS_AIRPORT02_06");
    EXPECT_EQ(b->talkingCharacter.Get(), thrown) << "the thrown body speaks";
  }
  EXPECT_GT(balloons, 0);
  EXPECT_LT(balloons, kThrows / 2) << "only now and then";
}

}  // namespace

// Held by two thugs, Valix kicks at a press; a third thug's punch cutting the kick short leaves him
// out of the hold, and the holders must let go too: left in their hold they would stand for good,
// deaf to every blow, and the wave could never be cleared.
TEST_F(ShippedFighterMoves, AHoldKickCutShortByABlowLetsTheHoldersGo) {
  SpawnHeroes({-12, 0, 6});
  valix->transform().SetPosition({0, 0, 0});
  valix->SetCommander<qor::CharacterCommander>();  // nothing overwrites the hold's input
  Character* front = Spawn("Fighters/EnemyBase", "Thug_A", {1.2f, 0, 0.7f});
  Character* back = Spawn("Fighters/EnemyBase", "Thug_B", {-1.2f, 0, -0.2f});
  Character* third = Spawn("Fighters/EnemyBase", "Thug_C", {0, 0, 1.2f});
  ASSERT_TRUE(front && back && third);
  runner.Step(2);
  // As the director's hold rule does it.
  ASSERT_TRUE(qor::ForceAttack(front, "BlockF"));
  ASSERT_TRUE(qor::ForceAttack(back, "BlockB"));
  auto* hold = dynamic_cast<qor::CharacterState_BLOCKED_VALIX*>(
      valix->stateMachine()->ChangeState<qor::CharacterState_BLOCKED>());
  ASSERT_NE(hold, nullptr);
  hold->SetBlockers({front, back});
  runner.Step(1);
  auto holding = [](Character* c) {
    const auto* s = StateOf<qor::CharacterState_ATTACK0>(c);
    return s && dynamic_cast<const qor::CharacterAttack_BLOCK*>(s->currentAttack());
  };
  ASSERT_TRUE(holding(front) && holding(back));

  hold->inputState().attack0 = qor::InputState::ButtonState::DOWN;
  runner.Step(1);
  ASSERT_NE(StateOf<qor::CharacterState_ATTACK0>(valix), nullptr) << "the press kicks";
  qor::CharacterAttack* punch = Attack(third, "Punch");
  ASSERT_TRUE(punch && !punch->targetAreas.empty());
  punch->PerformAttack(punch->targetAreas[0], *valix);
  EXPECT_EQ(StateOf<qor::CharacterState_ATTACK0>(valix), nullptr) << "the blow cut the kick short";

  EXPECT_TRUE(StepUntil([&] { return !holding(front) && !holding(back); }, 60)) << "the holders still hold nobody";
  EXPECT_EQ(StateOf<qor::CharacterState_BLOCKED_VALIX>(valix), nullptr);
}
