// Fights on the shipped fighter templates: what the templates wire up must work in play, not only
// the parts on fighters built by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/characters/CharacterAttack_CHARGING.h"
#include "game/characters/CharacterAttack_SPECIAL.h"
#include "game/characters/CharacterStats.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_ENEMY.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "tests/game/characters/ShippedFighters.h"

using namespace qortest;

namespace {

using Phase = qor::CharacterState_STUNNED_PLAYER::STATE;

// The fat enemy's charge takes 3.5 health: a heavy blow that leaves plenty. The hero must fall and
// get up by himself (a one-player game would wait for good: the partner revives only a friend at 0).
TEST_F(ShippedFighters, AHeroDownedByTheFatEnemysChargeWithHealthLeftGetsUpByHimself) {
  SpawnHeroes();
  Character* fat = Spawn("Fighters/EnemyFat", "Fat", {-2, 0, 0});
  ASSERT_NE(fat, nullptr);
  runner.Step(2);
  auto* charge = dynamic_cast<qor::CharacterAttack_ENEMYFAT_RUNCHARGE*>(Attack(fat, "Charge"));
  ASSERT_NE(charge, nullptr) << "the fat enemy's \"Charge\" is its charge class";
  for (Character* hero : {gorm, valix}) {
    SCOPED_TRACE(hero->gameObject()->name);
    hero->transform().SetPosition(fat->GetPosition() + engine::Vector3(1, 0, 0));
    hero->stats()->health = 100.0f;
    hero->commander()->ProcessAttacked(charge);
    runner.Step(2);
    auto* down = StateOf<qor::CharacterState_STUNNED_PLAYER>(hero);
    ASSERT_NE(down, nullptr) << "a heavy blow knocks the hero down";
    EXPECT_GT(hero->stats()->health, 0.0f);
    EXPECT_LT(hero->stats()->health, 100.0f);
    EXPECT_FALSE(down->goingToDie()) << "health is left: the knock-down is timed";
    EXPECT_TRUE(StepUntil([&] { return StateOf<qor::CharacterState_STUNNED_PLAYER>(hero) == nullptr; }, 600))
        << "still down after 10 s";
    EXPECT_EQ(hero->stats()->resQTY, 0) << "up by himself, not revived";
  }
}

TEST_F(ShippedFighters, AttacksLookedUpByNameAreTheNamedOnesAndAMissingNameIsLoggedOncePerFighter) {
  SpawnHeroes();
  Character* fat = Spawn("Fighters/EnemyFat", "Fat", {-4, 0, 0});
  runner.Step(1);
  runner.log().Clear();
  for (const char* name : {"DoubleKickBack", "KickFromGround", "Kick", "Push", "Run_Kick"}) {
    qor::CharacterAttack* a = valix->attacks()->GetNamed(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->gameObject()->name, name);
  }
  for (const char* name : {"Charge", "Slap"}) EXPECT_NE(fat->attacks()->GetNamed(name), nullptr) << name;
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Error), 0);

  // A name no set holds: the stand-in is not answered by GetNamed, and each fighter says it once.
  for (int i = 0; i < 50; ++i)
    for (Character* c : {gorm, valix}) EXPECT_EQ(c->attacks()->GetNamed("NoSuchMove"), nullptr);
  EXPECT_EQ(runner.log().CountAtLeast(engine::LogLevel::Error), 2);
}

// The back kick re-tunes the attack it names; a stand-in (the set's first attack, "Punch") keeps
// its own damage.
TEST_F(ShippedFighters, TheBlockBackKickRetunesOnlyTheBackKick) {
  SpawnHeroes();
  qor::CharacterAttack* punch = valix->attacks()->GetNamed("Punch");
  ASSERT_NE(punch, nullptr);
  const float punchDamage = punch->targetAreas.at(0).damage;
  qor::CharacterAttack* kick = valix->attacks()->GetNamed("DoubleKickBack");
  ASSERT_NE(kick, nullptr);
  EXPECT_NE(kick, punch);
  EXPECT_EQ(kick->group, qor::CharacterAttack::GROUP::COMBO0) << "never picked by a button press";
  EXPECT_FLOAT_EQ(punch->targetAreas.at(0).damage, punchDamage);
}

struct SpecialCase {
  const char* attack;
  const char* reaction;  // the held thug's reaction
  bool knocksDown;       // the thug ends on the floor (stunned, or dead of the blows)
  bool hurts;            // the thug loses health
};

// The director's counters force these by name; each must play its own class, which holds the thug
// in the matching reaction.
TEST_F(ShippedFighters, EachSpecialCounterHoldsTheThugInItsOwnReaction) {
  SpawnHeroes({0, 0, 0});
  valix->transform().SetPosition({-10, 0, 5});
  for (const SpecialCase k : {SpecialCase{"AutoFist", "HitAutoFist", true, true},
                              SpecialCase{"Disarm", "HitDisarm", true, false},
                              SpecialCase{"Veror", "HitPungiball", false, true}}) {
    SCOPED_TRACE(k.attack);
    Character* thug = Spawn("Fighters/EnemyBase", std::string("Thug_") + k.attack, {1.4f, 0, 0});
    ASSERT_NE(thug, nullptr);
    runner.Step(2);
    gorm->transform().SetPosition({0, 0, 0});
    gorm->SetDirection({1, 0, 0});
    thug->transform().SetPosition({1.4f, 0, 0});
    const float before = thug->stats()->health;
    gorm->stats()->specialAttackCharge = 50.0f;  // a single attack needs more than it costs
    ASSERT_TRUE(qor::ForceAttack(gorm, k.attack)) << "as the director's counter forces it";
    runner.Step(2);
    // The holds seize at once; the slaps take the thug with their first slap.
    StepUntil([&] { return StateOf<qor::CharacterState_HITTED_ENEMY>(thug) != nullptr; }, 60);
    auto* hit = StateOf<qor::CharacterState_HITTED_ENEMY>(thug);
    ASSERT_NE(hit, nullptr) << "the thug is seized";
    ASSERT_NE(hit->currentHit(), nullptr);
    EXPECT_STREQ(hit->currentHit()->Name(), k.reaction);
    bool floored = false;
    float lowest = before;
    StepUntil(
        [&] {
          lowest = std::min(lowest, thug->stats()->health);
          floored = floored || StateOf<qor::CharacterState_STUNNED>(thug) || StateOf<qor::CharacterState_DEAD>(thug);
          return floored && !gorm->stateMachine()->IsState<qor::CharacterState_ATTACK0>();
        },
        400);
    EXPECT_EQ(floored, k.knocksDown);
    if (k.hurts) {
      EXPECT_LT(lowest, before - 1.0f) << "a rain of blows";
    } else {
      EXPECT_EQ(lowest, before) << "no blow";
    }
    engine::Object::DestroyImmediate(thug->gameObject());
    gorm->stateMachine()->ChangeState<qor::CharacterState_IDLE>();
    runner.Step(60);
  }
}

}  // namespace

namespace {

// The heroes stand in their own idle: the fight pose once the blood is up, and a clip another state
// bound to the idle slot (held, catching, a ladder) does not stay bound.
TEST_F(ShippedFighters, TheHeroesIdleIsTheirOwnAndRebindsTheIdleSlot) {
  SpawnHeroes();
  using Anim = qor::CharacterAnimation::Animation;
  for (Character* hero : {gorm, valix}) {
    SCOPED_TRACE(hero->gameObject()->name);
    ASSERT_NE(StateOf<qor::CharacterState_IDLE_PLAYER>(hero), nullptr) << hero->currentState()->ToString();
    hero->drawer()->SetAnimationClipName(Anim::IDLE, "ladder_up", true);
    hero->stats()->adrenaline = 0.8f;
    hero->stateMachine()->ChangeState<qor::CharacterState_IDLE>();
    runner.Step(1);
    EXPECT_EQ(hero->drawer()->GetAnimationClipName(Anim::IDLE, ""), "idle_fight");
    hero->stats()->adrenaline = 0.0f;
    hero->stateMachine()->ChangeState<qor::CharacterState_IDLE>();
    runner.Step(1);
    EXPECT_EQ(hero->drawer()->GetAnimationClipName(Anim::IDLE, ""), "idle");
  }
}

}  // namespace
