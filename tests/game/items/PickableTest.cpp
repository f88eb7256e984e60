/*
 * Takes pickable items through their states (offered, picked, dropping, back to default) and
 * checks what wears them out, who gets hurt and what a power-up or banana peel does to a
 * character. Most tests call the item's contact, pick, throw and hit methods directly and set
 * positions by hand, then step the runner only where a late step, a landing or a destruction has
 * to happen. Wear is counted in the item's health, which starts at 2 and drops by one per use. The
 * last test loads the shipped items instead and checks their highlight material.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/sprite/BaseSprite.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterStatsModifier.h"
#include "game/core/PickablesManager.h"
#include "game/states/CharacterState_HITTED.h"
#include "tests/game/items/ItemsFixture.h"
#include "tests/game/services/ServicesFixture.h"

using qor::PickableItem;
using qortest::Fighter;
using State = PickableItem::STATE;
using V3 = engine::Vector3;
using Faction = qor::Character::Faction;

namespace {

// The positions matter to the tests: the two heroes stand half a unit apart with the crate beside
// them and the thug is alone at x 6, so an item moved to one spot reaches either both heroes or
// only the thug.
struct Pickables : qortest::ItemsTest {
  Fighter hero, other, thug;
  PickableItem* crate = nullptr;

  void SetUp() override {
    ItemsTest::SetUp();
    hero = qortest::MakeToucher("Hero", Faction::GOOD, {0, 0, 0});
    other = qortest::MakeToucher("Other", Faction::GOOD, {0.5f, 0, 0});
    thug = qortest::MakeToucher("Thug", Faction::EVIL, {6, 0, 0});
    crate = qortest::MakeItem("Crate", {0.5f, 0, 0});
    runner.Step(1);
    for (const Fighter* f : {&hero, &other, &thug}) qortest::GiveTestInput(*f);
  }
  qor::PickablesManager& pm() { return hub()->pickablesManager(); }
  // Asks the manager who is bound to the crate, because the crate's state cannot tell: SetPickable
  // makes it PICKABLE with nobody bound.
  bool Bound(const Fighter& f) {
    for (qor::Character* c : pm().GetCharactersThatCanPickMe(crate))
      if (c == f.c) return true;
    return false;
  }
  qor::CharacterHand* Hand(const Fighter& f) { return f.c->interactions()->GetHand(qor::CharacterInteractions::RIGHT); }
  /// Steps until the item is no longer in flight (at most 3 s).
  void Land(PickableItem* item) {
    const engine::Ref<PickableItem> alive(item);  // an item that wears out on landing is gone after the frame
    // The reference is tested before the item is read, since a worn-out item may be gone after any
    // of the steps. The limit of 180 frames keeps an item that never lands from hanging the test.
    for (int i = 0; i < 180 && alive && alive->state() == State::DROPPING && !alive->destroyed(); ++i) runner.Step(1);
  }
};

TEST_F(Pickables, LifeCycleByEvent) {
  // The cases are one continuous story, not independent ones: each event starts from the state the
  // previous one left, so they cannot be reordered or removed singly.
  struct Case {
    const char* name;
    std::function<void(Pickables&)> event;
    State expected;
  };
  const std::vector<Case> cases = {
      {"a touch offers it", [](Pickables& t) { t.crate->OnTriggerEnter(qortest::Body(t.hero)); }, State::PICKABLE},
      {"the toucher leaves", [](Pickables& t) { t.crate->OnTriggerExit(qortest::Body(t.hero)); }, State::DEFAULT},
      {"touched again and taken",
       [](Pickables& t) {
         t.crate->OnTriggerEnter(qortest::Body(t.hero));
         // A failed ASSERT here leaves only the lambda; the loop goes on and its state check then
         // reports the case by name.
         ASSERT_TRUE(t.crate->TryToPick(t.hero.c, t.Hand(t.hero)));
       },
       State::PICKED},
      {"a carried item refuses a second picker",
       [](Pickables& t) { EXPECT_FALSE(t.crate->TryToPick(t.other.c, t.Hand(t.other))); }, State::PICKED},
      {"dropped", [](Pickables& t) { t.crate->Drop(V3(0.0f)); }, State::DROPPING},
      {"lands after a second at rest", [](Pickables& t) { t.Land(t.crate); }, State::DEFAULT},
      {"offered from elsewhere", [](Pickables& t) { t.crate->SetPickable(); }, State::PICKABLE},
      {"the late step finds nobody bound", [](Pickables& t) { t.runner.Step(1); }, State::DEFAULT},
  };
  for (const Case& k : cases) {
    k.event(*this);
    EXPECT_EQ(crate->state(), k.expected) << k.name;
  }
  EXPECT_EQ(crate->health, 2.0f);  // a drop that was not a throw costs nothing
}

TEST_F(Pickables, OneLeavingClearsEveryBindAndDistancePrunes) {
  crate->OnTriggerEnter(qortest::Body(hero));
  crate->OnTriggerEnter(qortest::Body(other));
  EXPECT_TRUE(Bound(hero) && Bound(other));
  EXPECT_TRUE(qortest::DrawerOf(crate)->lit);
  crate->OnTriggerExit(qortest::Body(other));
  EXPECT_EQ(crate->state(), State::DEFAULT);
  EXPECT_FALSE(Bound(hero));  // until it touches the item again
  EXPECT_FALSE(qortest::DrawerOf(crate)->lit);

  // 1.8 away: the bind goes in the next late step, unless distances are not checked.
  crate->OnTriggerEnter(qortest::Body(hero));
  hero.c->transform().SetPosition({0.5f + 1.8f, 0, 0});
  // The flag has to be set before the step, because the late step is what drops binds that are too
  // far away.
  crate->SetDontCheckDistance(true);
  runner.Step(1);
  EXPECT_TRUE(Bound(hero));
  crate->SetDontCheckDistance(false);
  runner.Step(1);
  EXPECT_FALSE(Bound(hero));

  // An enemy's touch offers the item without lighting it.
  crate->SetDefault();
  crate->OnTriggerEnter(qortest::Body(thug));
  EXPECT_EQ(crate->state(), State::PICKABLE);
  EXPECT_FALSE(qortest::DrawerOf(crate)->lit);
}

TEST_F(Pickables, AThrowHurtsOnceAndWearsTheItem) {
  crate->SetPickable();
  ASSERT_TRUE(crate->TryToPick(hero.c, Hand(hero)));
  EXPECT_EQ(crate->GetDamageValue(), crate->meleeDamageAdd);
  // Taken before the throw, so the later comparison sees only the damage of the hit.
  const float before = thug.stats->health;
  crate->Throw(V3(500, 50, 0));
  EXPECT_EQ(crate->GetDamageValue(), 3.0f * crate->rangedDamageAdd);  // a hero's throw
  EXPECT_TRUE(runner.log().Contains("TF:"));
  // The crate is put onto the thug instead of being flown there, so the hit depends on the times
  // passed to ProcessHits and not on the flight.
  crate->transform().SetPosition(thug.c->GetPosition());
  crate->ProcessHits(0.05f);  // too early
  EXPECT_TRUE(crate->hittedCharacters().empty());
  crate->ProcessHits(0.2f);
  ASSERT_EQ(crate->hittedCharacters().size(), 1u);
  EXPECT_LT(thug.stats->health, before);
  EXPECT_FALSE(crate->thrown());  // the throw hurts once
  // A further call must change nothing: the crate went from 2 to 1 for its one hit, and a second
  // hit would have brought it to 0.
  crate->ProcessHits(0.3f);
  EXPECT_EQ(crate->health, 1.0f);
  Land(crate);
  EXPECT_EQ(crate->state(), State::DEFAULT);
  EXPECT_EQ(crate->health, 1.0f);  // the landing after a hit is silent and free

  // Thrown again and hitting nobody: the landing costs the last use.
  crate->SetPickable();
  ASSERT_TRUE(crate->TryToPick(hero.c, Hand(hero)));
  crate->Throw(V3(500, 50, 0));
  // Far from all three fighters, so this throw can hit nobody and the last point of health goes on
  // the landing.
  crate->transform().SetPosition({-20, 0, 0});
  // The crate is destroyed by this landing, so the reference is what the test looks at afterwards;
  // the raw pointer could no longer be read.
  const engine::Ref<PickableItem> alive(crate);
  Land(crate);
  runner.Step(1);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(runner.log().Contains("Item: Crate wore out"));
}

TEST_F(Pickables, AThrowNeverHitsAtTheThrowersFeetAndAnEnemysThrowIsWeaker) {
  PickableItem* pan = qortest::MakeItem("Pan", {6, 0, 0});
  runner.Step(1);
  pan->SetPickable();
  ASSERT_TRUE(pan->TryToPick(thug.c, Hand(thug)));
  pan->Throw(V3(-500, 50, 0));
  // The enemy's throw counts rangedDamageAdd once, where the hero's counts it three times.
  EXPECT_EQ(pan->GetDamageValue(), pan->rangedDamageAdd);
  pan->transform().SetPosition(thug.c->GetPosition() + V3(1.0f, 0, 0));  // 1 from the thrower
  pan->ProcessHits(0.2f);
  EXPECT_TRUE(pan->hittedCharacters().empty());
  pan->transform().SetPosition(hero.c->GetPosition());
  // The heroes at 0 and 0.5 are both within reach, and the two hits cost the pan its whole health
  // of 2, so a single call destroys it.
  pan->ProcessHits(0.2f);
  EXPECT_EQ(pan->hittedCharacters().size(), 2u);  // both heroes stand there: at most two, each costs one
  EXPECT_TRUE(pan->destroyed());
}

TEST_F(Pickables, AnItemWornOutInTheHandLeavesItAndShowsItsPieces) {
  engine::Object* shards = engine::Object::Create("Shards");
  shards->SetActive(false);
  crate->objectToActiveOnDestroy = shards;
  crate->SetPickable();
  ASSERT_TRUE(crate->TryToPick(hero.c, Hand(hero)));
  // The first use takes the health from 2 to 1 and the crate stays in the hand; the second takes
  // it to 0, which must free the hand and switch the pieces on.
  crate->ProcessUsedInAttack(nullptr);
  EXPECT_EQ(crate->state(), State::PICKED);
  crate->ProcessUsedInAttack(nullptr);
  EXPECT_TRUE(crate->destroyed());
  EXPECT_TRUE(shards->activeSelf());
  EXPECT_TRUE(Hand(hero)->isFree());
}

// ---- power-ups ----------------------------------------------------------------------------------

TEST_F(Pickables, PowerUpEffectsByKindAndOnlyOnce) {
  using STAT = qor::CharacterStatsModifier::STAT;
  struct Case {
    STAT stat;
    float duration;
  };
  // Each pass uses a fresh drink with two effects: a lasting 5 points of health, then one with the
  // case's kind and duration but a value of 0. The second therefore sets the colour and its
  // duration without touching the health, even when its kind is HEALTH.
  for (const Case& k : {Case{STAT::HEALTH, 0.5f}, Case{STAT::CHARGE, 2.0f}, Case{STAT::DAMAGE_MULTIPLIER, 4.0f}}) {
    auto* p = qortest::MakeItem<qor::PowerupItem>("Drink", {0, 0, 0});
    qor::CharacterStatsModifier m;
    m.stat = STAT::HEALTH;
    m.val = 5.0f;  // once: no duration
    p->statsModifiersOnPick.push_back(m);
    m.stat = k.stat;
    m.val = 0.0f;
    m.duration = k.duration;
    p->statsModifiersOnPick.push_back(m);
    p->consumeItemAnimation_L = "drink_L";
    p->consumeItemAnimation_R = "drink_R";
    runner.Step(1);
    // Starting at 10 with a maximum of 100 leaves room for the 5 points, so the expected 15 is not
    // cut by the cap.
    hero.stats->health = 10.0f;
    hero.stats->maxHealth = 100.0f;
    ASSERT_TRUE(p->Consume(hero.c, qor::CharacterInteractions::LEFT));
    EXPECT_EQ(p->consumedFx, k.stat);  // the last effect picks the colour
    EXPECT_EQ(p->consumedFxDuration, k.duration);
    EXPECT_EQ(qortest::DrawerOf(p)->played.back(), "drink_L");
    runner.Step(1);
    const float after = hero.stats->health;
    EXPECT_EQ(after, 15.0f);
    // The other hand is tried on purpose: the drink as a whole is used up, so neither the health
    // nor the list of played clips may change.
    EXPECT_FALSE(p->Consume(hero.c, qor::CharacterInteractions::RIGHT));
    runner.Step(1);
    EXPECT_EQ(hero.stats->health, after) << "a second consumption applies nothing";
    EXPECT_EQ(qortest::DrawerOf(p)->played.size(), 1u);
  }
}

TEST_F(Pickables, ABananaPeelTripsOnlyAWalkingEnemy) {
  auto* peel = qortest::MakeItem<qor::PowerupItem_BANANA>("Banana", {6, 0, 0});
  runner.Step(1);
  // Each contact before the last lacks one condition in turn: the peel is not eaten yet, the thug
  // stands still, the walker is a hero. Only an eaten peel under a walking enemy trips.
  peel->OnCollisionWitCharacter(thug.c);
  EXPECT_FALSE(thug.sm->IsState<qor::CharacterState_HITTED>()) << "not eaten yet";
  peel->powerUpState = qor::PowerupItem::POWERUP_STATE::CONSUMED;
  peel->SetDefault();
  EXPECT_EQ(qortest::DrawerOf(peel)->played.back(), "Banana_Ground");
  peel->OnCollisionWitCharacter(thug.c);
  EXPECT_FALSE(thug.sm->IsState<qor::CharacterState_HITTED>()) << "standing still";
  // No frame is stepped in the rest of the test, so the written moveVector stays in place and the
  // peel's 5 second delay has not begun to run down at the last contact.
  qortest::InputOf(hero)->s.moveVector = V3(1, 0, 0);
  peel->OnCollisionWitCharacter(hero.c);
  EXPECT_FALSE(hero.sm->IsState<qor::CharacterState_HITTED>()) << "a hero";
  qortest::InputOf(thug)->s.moveVector = V3(1, 0, 0);
  peel->OnCollisionWitCharacter(thug.c);
  EXPECT_TRUE(thug.sm->IsState<qor::CharacterState_HITTED>());
  EXPECT_EQ(thug.stats->BananawhooshQTY, 1);
  EXPECT_EQ(peel->delay(), 5.0f);
  peel->OnCollisionWitCharacter(thug.c);  // harmless for 5 s
  EXPECT_EQ(thug.stats->BananawhooshQTY, 1);
}

}  // namespace

// Runs on the shipped content instead of the fixture, whose drawer only records the flag; here
// Flash has to reach a real material and switch its _Pickable value between 1 and 0.
TEST(ItemHighlight, TheShippedItemsSpritesWearTheHighlightShader) {
  qortest::Services services;  // the shipped content
  engine::testing::Runner& runner = services.runner;
  for (const char* path : {"Items/Pipe", "Items/Bottle", "Items/Banana"}) {
    SCOPED_TRACE(path);
    engine::Object* tpl = engine::Resources::LoadTemplate(path);
    ASSERT_NE(tpl, nullptr);
    engine::Object* o = engine::Object::Instantiate(tpl);
    runner.Step(2);
    auto* drawer = o->GetComponentInChildren<qor::ItemDrawer_DEFAULT>(true);
    ASSERT_NE(drawer, nullptr);
    auto* sprite = const_cast<engine::BaseSprite*>(drawer->sprite());
    ASSERT_NE(sprite, nullptr);
    engine::Material* m = sprite->material();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->shader(), nullptr);
    EXPECT_EQ(m->shader()->name(), "Qor/PickableItem");
    drawer->Flash(true);
    EXPECT_FLOAT_EQ(m->GetFloat("_Pickable"), 1.0f);
    drawer->Flash(false);
    EXPECT_FLOAT_EQ(m->GetFloat("_Pickable"), 0.0f);
    // Destroyed at once, so no item of one pass is still in the scene when the next is made.
    engine::Object::DestroyImmediate(o);
  }
}
