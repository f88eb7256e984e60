#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/time/Time.h"
#include "game/ai/nodes/EnemyFatNodes.h"
#include "game/ai/nodes/ItemNodes.h"
#include "game/ai/nodes/PartnerNodes.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/CharacterInteractions.h"
#include "game/states/CharacterState.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "tests/game/ai/AIFixture.h"
#include "tests/game/items/ItemsFixture.h"

using qor::AIContext;
using qortest::Driver;
using qortest::Fighter;
using qortest::MakeFighter;
using BS = qor::InputState::ButtonState;
using F = qor::Character::Faction;
using V3 = engine::Vector3;

namespace {

/// A small world for the nodes: walkable ground, a game camera, and fighters the test drives.
struct World : qortest::NodeTest {
  void SetUp() override {
    AITest::SetUp();
    (void)hub();
    qortest::MakeCamera();
  }
  /// A fighter whose own AI is off: the nodes under test fill `context` for it.
  Fighter Driven(const std::string& name, F faction, const V3& at) {
    Fighter f = MakeFighter(name, faction, at);
    runner.Step(1);
    if (qor::IInput* in = f.commander()->input()) in->set_active(false);
    return f;
  }
  void Drive(const Fighter& f) { context.commander = f.commander(); }
};

struct Items : World {
  Fighter hero, partner, thug;
  qor::PickableItem* crate = nullptr;
  qor::PowerupItem* powerup = nullptr;
  void SetUp() override {
    World::SetUp();
    qortest::MakeGround();
    hero = Driven("Hero", F::GOOD, {0, 0, 0});
    partner = Driven("Partner", F::GOOD, {-2, 0, 0});
    thug = Driven("Thug", F::EVIL, {0, 0, 0});
    hub()->gorm = hero.c;
    hub()->valix = partner.c;
    crate = qortest::MakeItem("Crate", {3, 0, 0});
    powerup = qortest::MakeItem<qor::PowerupItem>("PowerUp", {2, 0, 0});
    runner.Step(1);
  }
};

TEST_F(Items, ItemChoiceByDistanceAndKind) {
  auto* shelf = qortest::MakeItem("Shelf", {0.5f, 0.6f, 0});
  auto* far = qortest::MakeItem("OutOfView", {40, 0, 0});
  runner.Step(1);
  struct Case {
    const char* what;
    Fighter* who;
    float maxDistance;
    qor::PickableItem* expected;
  };
  const std::vector<Case> cases = {
      {"an enemy takes the nearest, a power-up too", &thug, 100, powerup},
      {"a hero leaves power-ups to its own search", &hero, 100, crate},
      {"nothing within the distance", &hero, 2.5f, nullptr},
      {"the shelf item 0.6 above and the one out of view never", &thug, 1.0f, nullptr},
  };
  for (const Case& c : cases) {
    Drive(*c.who);
    qor::SEARCH_PICKABLEITEM search;
    search.maxDistance = c.maxDistance;
    EXPECT_EQ(Yes(search), c.expected != nullptr) << c.what;
    EXPECT_EQ(qor::nodes::ChosenPickable(context), c.expected) << c.what;
  }
  (void)shelf;
  (void)far;

  // Power-ups: only the weaker hero goes, and not while its friend is near death.
  struct Health {
    float me, other;
    bool goes;
  };
  Drive(partner);
  for (const Health& h : std::vector<Health>{{50, 100, true}, {100, 100, false}, {80, 50, false}, {10, 15, false}}) {
    partner.stats->health = h.me;
    hero.stats->health = h.other;
    qor::SEARCH_POWERUP search;
    EXPECT_EQ(Yes(search), h.goes) << h.me << " vs " << h.other;
    EXPECT_EQ(qor::nodes::ChosenPickable(context), h.goes ? powerup : nullptr);
  }
  // A consumed power-up is none of them.
  partner.stats->health = 50;
  hero.stats->health = 100;
  powerup->powerUpState = qor::PowerupItem::POWERUP_STATE::CONSUMED;
  qor::SEARCH_POWERUP search;
  EXPECT_FALSE(Yes(search));
}

TEST_F(Items, AChosenItemThatIsDestroyedOrBrokenReadsAsNone) {
  Drive(thug);
  qor::SEARCH_PICKABLEITEM search;
  ASSERT_TRUE(Yes(search));
  ASSERT_EQ(qor::nodes::ChosenPickable(context), powerup);
  engine::Object::Destroy(powerup->gameObject());
  runner.Step(1);
  EXPECT_EQ(qor::nodes::ChosenPickable(context), nullptr);
  qor::MOVETO_PICKABLEITEM move;
  EXPECT_FALSE(Yes(move));
  EXPECT_EQ(context.inputState.moveVector, V3(0.0f));
  qor::GRAB_PICKABLEITEM grab;
  EXPECT_EQ(Run(grab).input().grab, BS::OFF);
  // Searching again takes what is left; an item another fighter picked up drops out as well.
  EXPECT_TRUE(Yes(search));
  EXPECT_EQ(qor::nodes::ChosenPickable(context), crate);
  crate->SetPickable(hero.c);
  ASSERT_TRUE(crate->TryToPick(hero.c, hero.c->interactions()->GetHand(qor::CharacterInteractions::RIGHT)));
  EXPECT_FALSE(Yes(search));
  EXPECT_EQ(qor::nodes::ChosenPickable(context), nullptr);

  auto* prop = qortest::MakeItem<qor::BreakableItem>("Barrel", {4, 0, 0});
  prop->attractAI = true;
  prop->hp = 1.0f;
  runner.Step(1);
  qor::SEARCH_BREAKABLEITEM searchProp;
  ASSERT_TRUE(Yes(searchProp));
  ASSERT_EQ(qor::nodes::ChosenBreakable(context), prop);
  prop->ApplyDamage(5.0f, {1, 0, 0});
  EXPECT_EQ(qor::nodes::ChosenBreakable(context), nullptr);
  qor::ATTACK_BREAKABLEITEM attack;
  EXPECT_EQ(Run(attack).input().attack0, BS::OFF);
}

TEST_F(Items, WalkThenGrabAndAHeroWithACrateDropsItForAPowerup) {
  Drive(thug);
  qor::SEARCH_PICKABLEITEM search;
  ASSERT_TRUE(Yes(search));
  qor::MOVETO_PICKABLEITEM move;
  EXPECT_FALSE(Yes(move));
  EXPECT_GT(context.inputState.moveVector.x, 0.99f);
  thug.c->transform().SetPosition({1.9f, 0, 0});
  EXPECT_TRUE(Yes(move)) << "within 0.15 of the item";

  // The partner holding the crate, walking, with the power-up's conditions met.
  Drive(partner);
  partner.stats->health = 40;
  crate->SetPickable(partner.c);
  ASSERT_TRUE(crate->TryToPick(partner.c, partner.c->interactions()->GetHand(qor::CharacterInteractions::RIGHT)));
  ASSERT_TRUE(partner.c->interactions()->HasItemInHands());
  qor::SEARCH_POWERUP searchPowerup;
  EXPECT_FALSE(Yes(searchPowerup));
  EXPECT_FALSE(partner.c->interactions()->HasItemInHands());
  EXPECT_TRUE(Yes(searchPowerup)) << "next frame it goes for the power-up";

  // The combined node always leaves through no, having pressed grab once there.
  partner.c->transform().SetPosition({1.9f, 0, 0});
  qor::SEARCH_POWERUP_AND_GRAB_IT combined;
  EXPECT_FALSE(Yes(combined));
  EXPECT_EQ(context.inputState.grab, BS::DOWN);
}

/// Ground only between x -5 and 5: items beyond have no path.
struct NoPath : World {
  Fighter thug;
  void SetUp() override {
    World::SetUp();
    qortest::MakeGround(10.0f);
    thug = Driven("Thug", F::EVIL, {0, 0, 0});
  }
};

TEST_F(NoPath, ArrivalRules) {
  auto* item = qortest::MakeItem("Pipe", {9, 0, 0});
  auto* prop = qortest::MakeItem<qor::BreakableItem>("Barrel", {9, 0, 0});
  prop->attractAI = true;
  runner.Step(1);
  Drive(thug);
  qor::SEARCH_PICKABLEITEM search;
  EXPECT_FALSE(Yes(search)) << "no path: not chosen";
  qor::SEARCH_BREAKABLEITEM searchProp;
  EXPECT_FALSE(Yes(searchProp));
  // Chosen before the way was lost: the item counts as reached, the prop never does.
  context.pickableItem = item;
  context.breakableItem = prop;
  qor::MOVETO_PICKABLEITEM move;
  EXPECT_TRUE(Yes(move));
  EXPECT_EQ(context.inputState.moveVector, V3(0.0f));
  qor::MOVETO_BREAKABLEEITEM moveProp;
  EXPECT_FALSE(Yes(moveProp));
  EXPECT_EQ(context.inputState.moveVector, V3(0.0f));
  qor::_ARE_THERE_BREAKABLES_AROUND around;
  EXPECT_TRUE(Yes(around));
}

struct Partner : World {
  Fighter hero, partner;
  void SetUp() override {
    World::SetUp();
    qortest::MakeGround();
    hero = Driven("Hero", F::GOOD, {0, 0, 0});
    partner = Driven("Partner", F::GOOD, {-10, 0, 0});
    hub()->gorm = hero.c;
    hub()->valix = partner.c;
    Drive(partner);
  }
  /// What the partner's state sees of its input (as the commander hands it on each frame).
  void Feed() {
    if (qor::CharacterState* s = partner.sm->currentState()) s->inputState().CopyFrom(context.inputState, false);
  }
};

TEST_F(Partner, SpacingOverAScriptedWalk) {
  qor::MOVETO_FRIEND follow;
  qor::MOVE_AWAY_PLAYERS_AGENTS makeWay;
  const float dt = 1.0f / 60.0f;
  bool ranWhenFar = false, walkedWhenNear = false;
  float nearest = 100.0f;
  // The hero walks right for three seconds, then stands; the partner follows.
  for (int frame = 0; frame < 300; ++frame) {
    if (frame < 180) hero.c->transform().SetPosition(hero.c->transform().position() + V3{3.0f * dt, 0, 0});
    context.inputState.Reset();
    context.stepsThisFrame = 0;
    follow.Exec(context);
    makeWay.Exec(context);
    Feed();
    const float d = engine::Vec::Distance(partner.c->GetPosition(), hero.c->GetPosition());
    if (context.inputState.run == BS::PRESSING) ranWhenFar |= d > 8.0f;
    if (d < 8.0f && d > 4.0f) walkedWhenNear |= context.inputState.run == BS::OFF;
    const float speed = context.inputState.run == BS::PRESSING ? 9.0f : 6.0f;
    partner.c->transform().SetPosition(partner.c->transform().position() + context.inputState.moveVector * speed * dt);
    nearest = std::min(nearest, d);
    runner.Step(1);
  }
  EXPECT_TRUE(ranWhenFar);
  EXPECT_TRUE(walkedWhenNear);
  const float end = engine::Vec::Distance(partner.c->GetPosition(), hero.c->GetPosition());
  EXPECT_LT(end, 4.5f) << "caught up";
  EXPECT_GT(nearest, 3.0f) << "and stopped short of the hero";
  EXPECT_TRUE(Yes(follow));
}

TEST_F(Partner, MakingWayIgnoresItselfAndStandsForAWalkingHero) {
  // The partner is one of the heroes: its own walk must not stop it.
  qor::MOVE_AWAY_PLAYERS_AGENTS makeWay;
  context.inputState.Reset();
  context.inputState.moveVector = {1, 0, 0};
  Feed();
  makeWay.Exec(context);
  EXPECT_GT(context.inputState.moveVector.x, 0.99f);

  // A hero walking into it: it stands for 1.5 seconds, then goes its own way again.
  partner.c->transform().SetPosition({-0.5f, 0, 0});
  hero.sm->currentState()->inputState().moveVector = {-1, 0, 0};
  int still = 0;
  for (int frame = 0; frame < 150; ++frame) {
    context.inputState.Reset();
    context.inputState.moveVector = {1, 0, 0};
    makeWay.Exec(context);
    if (frame == 0) hero.c->transform().SetPosition({5, 0, 0});  // it passed
    still += engine::Vec::Magnitude(context.inputState.moveVector) < 1e-4f;
    runner.Step(1);
  }
  EXPECT_NEAR(still * engine::Time::deltaTime(), 1.5f, 0.1f);
}

TEST_F(Partner, ScreenBordersAndADownedFriend) {
  qor::MOVE_AWAY_FROM_SCREEN_BORDERS borders;
  // The view spans x -16..16: x -15 lies at 0.03.
  partner.c->transform().SetPosition({-15, 0, 0});
  int frames = 0;
  while (Yes(borders) && frames < 600) {
    EXPECT_EQ(context.inputState.moveVector, V3(1, 0, 0));
    partner.c->transform().SetPosition(partner.c->transform().position() + V3{0.1f, 0, 0});
    ++frames;
  }
  EXPECT_NEAR(partner.c->GetPosition().x, -16.0f + 0.3f * 32.0f, 0.15f) << "walked back to 0.3";
  EXPECT_FALSE(Yes(borders));

  // The friend down at 0 health 1.5 units away: the partner presses grab.
  qor::RES_FRIEND revive;
  EXPECT_TRUE(Yes(revive));
  partner.c->transform().SetPosition({-1.5f, 0, 0});
  hero.stats->health = 0.0f;
  hero.sm->ChangeState<qor::CharacterState_STUNNED>();
  EXPECT_FALSE(Yes(revive));
  EXPECT_EQ(context.inputState.grab, BS::DOWN);
}

TEST_F(Partner, SceneObjectArrivalAndFleeingAFighterToAvoid) {
  // One step from the target: the fighter is put exactly on it.
  engine::Object* spot = engine::Object::Create("Spot");
  spot->transform().SetPosition({-9.95f, 0, 0});
  qor::MOVETO_SCENEOBJECT go;
  go.sceneObjectName = "Spot";
  runner.Step(1);
  EXPECT_TRUE(Yes(go));
  EXPECT_TRUE(go.validPath());
  // On the path's last corner, which lies on the nav mesh's surface.
  EXPECT_FLOAT_EQ(partner.c->transform().position().x, -9.95f);
  EXPECT_FLOAT_EQ(partner.c->transform().position().z, 0.0f);
  // Far away it walks there.
  spot->transform().SetPosition({-4, 0, 0});
  EXPECT_FALSE(Yes(go));
  EXPECT_GT(context.inputState.moveVector.x, 0.99f);

  // A charging enemy 1.5 units to the right: run left; the push goes on half a second after the
  // charge is over.
  Fighter fat = Driven("Fat", F::EVIL, {-8.5f, 0, 0});
  Drive(partner);
  fat.stats->targetTypeForOtherAIs = qor::CharacterStats::TARGET_TYPE::TO_AVOID;
  qor::MOVE_AWAY_ENEMIES_TO_AVOID flee;
  Run(flee);
  EXPECT_LT(context.inputState.moveVector.x, -0.99f);
  EXPECT_EQ(context.inputState.run, BS::PRESSING);
  fat.stats->targetTypeForOtherAIs = qor::CharacterStats::TARGET_TYPE::TO_ATTACK;
  int pushed = 0;
  for (int frame = 0; frame < 60; ++frame) {
    runner.Step(1);
    pushed += Run(flee).input().moveVector.x < -0.99f;
  }
  EXPECT_NEAR(pushed * engine::Time::deltaTime(), 0.5f, 0.05f);
}

struct FatEnemy : World {
  Fighter gorm, valix, fat;
  qor::EnemyFat_FSM fsm;
  void SetUp() override {
    World::SetUp();
    qortest::MakeGround();
    gorm = Driven("Gorm", F::GOOD, {10, 0, 0});
    valix = Driven("Valix", F::GOOD, {12, 0, 2});
    fat = Driven("Fat", F::EVIL, {4, 0, 0});
    hub()->gorm = gorm.c;
    hub()->valix = valix.c;
    engine::Object* holder = qortest::Child(fat.c->gameObject(), "Attacks");
    for (const char* name : {"Charge", "Slap"}) {
      auto* a = qortest::Child(holder, name)->AddComponent<qor::CharacterAttack>();
      a->group = qor::CharacterAttack::GROUP::ATTACK0;
      a->targetAreas = {qor::CharacterAttack::AttackArea{}};
    }
    holder->AddComponent<qor::CharacterAttackManager>();
    runner.Step(1);
    Drive(fat);
  }
};

TEST_F(FatEnemy, RunsToTheFarEdgeThenCharges) {
  EXPECT_FALSE(Yes(fsm));
  ASSERT_EQ(fsm._state, qor::EnemyFat_FSM::STATE::GOTO_CORNER);
  // The heroes stand right: the corner is on the left edge, 8 sin 60 deep off their midpoint.
  EXPECT_NEAR(fsm._cornerWS.x, -16.0f, 0.3f);
  EXPECT_NEAR(fsm._cornerWS.z, 1.0f + 8.0f * 0.8660254f, 0.3f);
  EXPECT_FALSE(Yes(fsm));
  EXPECT_LT(context.inputState.moveVector.x, -0.5f);
  EXPECT_EQ(context.inputState.attack0, BS::OFF);
  EXPECT_EQ(fat.stats->targetTypeForOtherAIs, qor::CharacterStats::TARGET_TYPE::TO_ATTACK);

  // A hero close by on the way is slapped.
  gorm.c->transform().SetPosition({5, 0, 0});
  EXPECT_FALSE(Yes(fsm));
  EXPECT_EQ(context.inputState.attack0, BS::DOWN);
  EXPECT_GT(context.inputState.moveVector.x, 0.99f);
  EXPECT_EQ(fat.c->attacks()->GetCurrentAttack()->gameObject()->name, "Slap");

  // At the corner: the charge starts, yes once, no slap, even with the hero beside it.
  fat.c->transform().SetPosition(fsm._cornerWS + V3{0.5f, 0, 0});
  gorm.c->transform().SetPosition(fsm._cornerWS + V3{1.0f, 0, 0});
  EXPECT_TRUE(Yes(fsm));
  EXPECT_EQ(context.inputState.attack0, BS::OFF);
  EXPECT_EQ(fsm._state, qor::EnemyFat_FSM::STATE::CHARGE);
  EXPECT_TRUE(fat.sm->IsState<qor::CharacterState_ATTACK0>());
  EXPECT_FALSE(Yes(fsm));
  EXPECT_EQ(fat.stats->targetTypeForOtherAIs, qor::CharacterStats::TARGET_TYPE::TO_AVOID);
  // Out of the attack state: a new corner.
  fat.sm->ChangeState<qor::CharacterState_IDLE>();
  EXPECT_FALSE(Yes(fsm));
  EXPECT_EQ(fsm._state, qor::EnemyFat_FSM::STATE::SELECT_CORNER);
}

TEST_F(FatEnemy, AHeroThatHitItFromAfarIsSlappedBack) {
  EXPECT_FALSE(Yes(fsm));  // the corner is chosen
  qor::CharacterAttackManager* punches = qortest::GiveAttack(gorm);
  qor::CharacterAttack* punch = punches->GetCurrentAttack();
  ASSERT_NE(punch, nullptr);
  gorm.c->transform().SetPosition({9, 0, 0});
  fat.sm->ChangeState<qor::CharacterState_HITTED>()->Initialize(punch, &punch->targetAreas[0]);
  EXPECT_FALSE(Yes(fsm));
  EXPECT_EQ(context.inputState.attack0, BS::DOWN);
  EXPECT_GT(context.inputState.moveVector.x, 0.99f) << "turned to the hero 5 units away";
  // Not in its hit state any more: it walks on.
  fat.sm->ChangeState<qor::CharacterState_IDLE>();
  EXPECT_FALSE(Yes(fsm));
  EXPECT_EQ(context.inputState.attack0, BS::OFF);
  EXPECT_LT(context.inputState.moveVector.x, -0.5f);
}

}  // namespace
