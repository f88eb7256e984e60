// Blows taken by a state: damage by kind, state, faction, driver, difficulty and multiplier, the state
// reached, the scoring of the attacker, and the hit-stop and shake of each kind of attack.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/characters/CharacterAttackManager.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterState_CATCH.h"
#include "game/states/CharacterState_EMPTY.h"
#include "game/states/CharacterState_HITTED.h"
#include "game/states/CharacterState_IDLE.h"
#include "game/states/CharacterState_STUNNED.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::BlowFeedback;
using qor::CharacterAttack;
using qor::CharacterState;
using qor::CharacterStateMachine;
using Group = CharacterAttack::GROUP;

namespace {

// ITEM and PROJECTILE both arrive through ProcessHit with the same damager and direction; only the
// hit type differs, STANDARD against HEAVY. MELEE alone goes through ProcessAttacked and so
// involves the attacker.
enum class Blow { MELEE, ITEM, PROJECTILE };
// BLOCK is a fighter guarding by itself, BLOCKED one that is held by another. They answer
// differently: a held fighter ignores items, yet a punch hurts it.
enum class In { IDLE, BLOCK, BLOCKED, STUNNED, CATCH, DEAD, EMPTY };
// SAME means that the very same state object is still current, not just another state of the same
// type.
enum class Then { HITTED, STUNNED, DEAD, SAME };

// Called after the fighter's first frame. IDLE changes nothing, so those cases take the blow in
// the state the fresh fighter has reached by itself. The switch has no default: a new value of In
// needs its own case, or the fighter would silently stay as it was.
void Enter(CharacterStateMachine& sm, In s) {
  switch (s) {
    case In::IDLE:
      break;
    case In::BLOCK:
      sm.ChangeState<qor::CharacterState_BLOCK>();
      break;
    case In::BLOCKED:
      sm.ChangeState<qor::CharacterState_BLOCKED>();
      break;
    case In::STUNNED:
      sm.ChangeState<qor::CharacterState_STUNNED>();
      break;
    case In::CATCH:
      sm.ChangeState<qor::CharacterState_CATCH>();
      break;
    case In::DEAD:
      sm.ChangeState<qor::CharacterState_DEAD>();
      break;
    case In::EMPTY:
      sm.ChangeState<qor::CharacterState_EMPTY>();
      break;
  }
}

struct BlowCase {
  const char* name;
  Blow blow;
  In state;
  Character::Faction faction;
  Driver driver;
  // 2 is the neutral level, where an enemy loses exactly the blow's damage. At 1 enemies take 1.2
  // times as much: 30 from a projectile costs 36, so 100 becomes 64. With the halving multiplier a
  // melee blow costs 10 x 0.5 x 1.2 = 6, hence 94.
  int difficulty;
  float multiplier;  // the target's damageMultiplier
  float health;      // before the blow
  float expected;    // after it
  Then then;         // state right after the blow (lethal ones: one frame later)
  // The default lets the rows leave this out; only the case that expects DEAD instead of STUNNED
  // turns it off.
  bool stunnable = true;
};

constexpr float kMelee = 10.0f;  // area damage 2 x attacker strength 5
// Damage given to the FixedDamager for items and projectiles alike, before any scaling: at
// difficulty 2 a computer hero drops from 100 to 70.
constexpr float kItem = 30.0f;

// The attacker stands one unit to the left of the origin, where the targets are made, and serves a
// whole test, so its counters add up from blow to blow.
struct BlowsTest : FighterTest {
  Fighter attacker;
  CharacterAttack* punch = nullptr;
  CharacterAttack* kick = nullptr;

  void SetUp() override {
    MakeGround(60.0f);
    attacker = MakeBareFighter("Attacker", Character::Faction::NEUTRAL, {-1, 0, 0});
    attacker.c->SetCommander<qor::CharacterCommander>();
    // The manager has to exist before the attacks, because AddAttack hangs each attack on a child
    // of the manager's object.
    auto* manager = Child(attacker.c->gameObject(), "Attacks")->AddComponent<qor::CharacterAttackManager>();
    punch = AddAttack(manager, "Punch", Group::ATTACK0);
    kick = AddAttack(manager, "Kick", Group::ATTACK1);
    // Multiplies the area damage of 2, so a punch or a kick does 10 before difficulty, faction and
    // multiplier count.
    attacker.stats->strength = 5.0f;
  }
  // Builds an attack worth 3 points with a single area. The empty push range keeps the target in
  // place, and such a hit is over in the next frame.
  static CharacterAttack* AddAttack(qor::CharacterAttackManager* m, const std::string& name, Group g) {
    auto* a = Child(m->gameObject(), name)->AddComponent<CharacterAttack>();
    a->group = g;
    a->points = 3.0f;
    CharacterAttack::AttackArea area;
    area.damage = 2.0f;
    area.pushRange = {0.0f, 0.0f};
    // The area is copied into the list, so a later change has to go through targetAreas[0], as the
    // push test does.
    a->targetAreas.push_back(area);
    return a;
  }
};

// Every row gets a fresh target at the origin, takes one blow and is destroyed again. Health is
// checked first, then the state, then for ignored blows the attacker's count.
TEST_F(BlowsTest, EachBlowDoesTheDamageItsKindStateAndTargetCallForAndLeadsToTheStateThePartsSay) {
  using F = Character::Faction;
  const BlowCase cases[] = {
      {"melee on a standing enemy", Blow::MELEE, In::IDLE, F::EVIL, Driver::CPU, 2, 1, 100, 90, Then::HITTED},
      {"a computer hero takes half of a melee blow", Blow::MELEE, In::IDLE, F::GOOD, Driver::CPU, 2, 1, 100, 95,
       Then::HITTED},
      {"a human hero takes all of it", Blow::MELEE, In::IDLE, F::GOOD, Driver::Human, 2, 1, 100, 90, Then::HITTED},
      {"easy: heroes take a fifth", Blow::MELEE, In::IDLE, F::GOOD, Driver::Human, 0, 1, 100, 98, Then::HITTED},
      {"easy: enemies take double", Blow::MELEE, In::IDLE, F::EVIL, Driver::CPU, 0, 1, 100, 80, Then::HITTED},
      {"normal with a halving power-up", Blow::MELEE, In::IDLE, F::EVIL, Driver::CPU, 1, 0.5f, 100, 94, Then::HITTED},
      {"an item is not halved for a computer hero", Blow::ITEM, In::IDLE, F::GOOD, Driver::CPU, 2, 1, 100, 70,
       Then::HITTED},
      {"a projectile on an enemy at normal", Blow::PROJECTILE, In::IDLE, F::EVIL, Driver::CPU, 1, 1, 100, 64,
       Then::HITTED},
      {"a plain block stops nothing", Blow::MELEE, In::BLOCK, F::GOOD, Driver::Human, 2, 1, 100, 90, Then::HITTED},
      {"a held fighter feels a punch", Blow::MELEE, In::BLOCKED, F::GOOD, Driver::Human, 2, 1, 100, 90, Then::HITTED},
      {"a held fighter ignores items", Blow::ITEM, In::BLOCKED, F::GOOD, Driver::Human, 2, 1, 100, 100, Then::SAME},
      {"a stunned fighter ignores melee", Blow::MELEE, In::STUNNED, F::EVIL, Driver::CPU, 2, 1, 100, 100, Then::SAME},
      {"a stunned fighter ignores a lethal item", Blow::ITEM, In::STUNNED, F::EVIL, Driver::CPU, 2, 1, 5, 5,
       Then::SAME},
      {"a catching fighter ignores a lethal punch", Blow::MELEE, In::CATCH, F::GOOD, Driver::Human, 2, 1, 5, 5,
       Then::SAME},
      {"a catching fighter ignores items", Blow::ITEM, In::CATCH, F::GOOD, Driver::Human, 2, 1, 100, 100, Then::SAME},
      {"the dead take nothing", Blow::MELEE, In::DEAD, F::EVIL, Driver::CPU, 2, 1, 50, 50, Then::SAME},
      {"the inert state takes nothing", Blow::PROJECTILE, In::EMPTY, F::EVIL, Driver::CPU, 2, 1, 50, 50, Then::SAME},
      {"lethal melee on a stunnable enemy stuns", Blow::MELEE, In::IDLE, F::EVIL, Driver::CPU, 2, 1, 10, 0,
       Then::STUNNED},
      {"lethal item on an enemy that cannot be stunned kills", Blow::ITEM, In::IDLE, F::EVIL, Driver::CPU, 2, 1, 10, 0,
       Then::DEAD, false},
      {"lethal melee while held stuns", Blow::MELEE, In::BLOCKED, F::GOOD, Driver::Human, 2, 1, 10, 0, Then::STUNNED},
  };
  runner.Step(1);
  for (const BlowCase& k : cases) {
    SetDifficulty(k.difficulty);
    Fighter t = MakeFighter("Target", k.faction, {0, 0, 0}, k.driver);
    t.stats->damageMultiplier = k.multiplier;
    t.stats->isStunnable = k.stunnable;
    runner.Step(1);
    // Set after the target's first frame, so nothing that runs in that frame can change the health
    // the row starts from.
    t.stats->health = k.health;
    Enter(*t.sm, k.state);
    // Read after Enter, so a SAME row is compared with the state the case asked for and not with
    // the one before it.
    CharacterState* before = t.sm->currentState();
    // The attacker is shared by all rows and its count keeps growing, so only the difference
    // across this one blow means anything.
    const int hitsBefore = attacker.stats->attacksQTY;
    FixedDamager item(kItem);
    switch (k.blow) {
      case Blow::MELEE:
        t.commander()->ProcessAttacked(punch);
        break;
      case Blow::ITEM:
        t.commander()->ProcessHit(&item, {1, 0, 0}, qor::DamagerHitType::STANDARD);
        break;
      case Blow::PROJECTILE:
        t.commander()->ProcessHit(&item, {1, 0, 0}, qor::DamagerHitType::HEAVY);
        break;
    }
    EXPECT_FLOAT_EQ(t.stats->health, k.expected) << k.name;
    // Taken from the expected health, where exactly 0 already counts: 10 health less a blow of 10
    // is lethal.
    const bool lethal = k.expected <= 0.0f;
    if (k.then == Then::SAME) {
      EXPECT_EQ(t.sm->currentState(), before) << k.name;
      EXPECT_EQ(attacker.stats->attacksQTY, hitsBefore) << k.name << ": an ignored blow scores nothing";
    } else {
      // Checked before any frame runs. Even a lethal blow first enters the hit state, and the stun
      // or death follows from there.
      EXPECT_TRUE(t.sm->IsState<qor::CharacterState_HITTED>()) << k.name << ": every blow goes through the hit state";
      // Only lethal rows get a frame. A hit without push that the target survives would be back in
      // IDLE after one step, and the HITTED check below would fail.
      if (lethal) runner.Step(1);
      switch (k.then) {
        case Then::HITTED:
          EXPECT_TRUE(t.sm->IsState<qor::CharacterState_HITTED>()) << k.name;
          break;
        case Then::STUNNED:
          EXPECT_TRUE(t.sm->IsState<qor::CharacterState_STUNNED>()) << k.name;
          break;
        case Then::DEAD:
          EXPECT_TRUE(t.sm->IsState<qor::CharacterState_DEAD>()) << k.name;
          break;
        // Cannot be reached inside this branch; it is listed so that the switch covers every value
        // of Then.
        case Then::SAME:
          break;
      }
    }
    // The next row puts its target on the same spot, so this one has to be gone at once.
    engine::Object::DestroyImmediate(t.c->gameObject());
  }
}

TEST_F(BlowsTest, ALandedBlowScoresChargesAdrenalineAndCountsButAnImmuneStateGivesNothing) {
  SetDifficulty(2);
  Fighter t = MakeFighter("Enemy", Character::Faction::EVIL, {0, 0, 0}, Driver::CPU);
  t.stats->attackTargetPointsMul = 2.0f;
  t.stats->attackTargetPointsAdd = 1.0f;
  attacker.stats->attackerPointsMul = 2.0f;  // as the second hero
  runner.Step(1);
  // Switches the option off before the blow, which brings the enemy's freeze down from 0.25 to 0.1
  // s. The attacker's 0.25 s for a second-button attack is not affected.
  qor::Options::instance().hitStop.valueInt = 0;
  int events = 0;
  auto conn = attacker.c->OnAttack.Subscribe([&] { ++events; });
  t.commander()->ProcessAttacked(kick);
  // 3 points x 2 x 2 + 1, held as pending points times 100.
  EXPECT_FLOAT_EQ(attacker.stats->points.addingPoints(), 1300.0f);
  EXPECT_FLOAT_EQ(t.stats->adrenaline, 1.0f);
  EXPECT_FLOAT_EQ(attacker.stats->adrenaline, 1.0f);
  EXPECT_EQ(events, 1);
  // One blow is counted in three places: on the attacker, on the target and on the attack itself.
  EXPECT_EQ(attacker.stats->attacksQTY, 1);
  EXPECT_EQ(t.stats->hitsQTY, 1);
  EXPECT_EQ(kick->hitQTY, 1);
  EXPECT_TRUE(runner.log().Contains("Blow: Attacker hit Enemy with Kick: health 100 -> 90, hit stop 0.25s / 0.1s"))
      << "the enemy freezes 0.1 s with the hit-stop option off";

  // Without the automatic change the blow hurts and scores but the state stays.
  runner.Step(20);
  // The switch belongs to the state object that ChangeState returns, so it has to be set on this
  // newly entered IDLE.
  t.sm->ChangeState<qor::CharacterState_IDLE>()->SetAutoChangeToHitted(false);
  t.commander()->ProcessAttacked(punch);
  EXPECT_FLOAT_EQ(t.stats->health, 80.0f);
  EXPECT_TRUE(t.sm->IsState<qor::CharacterState_IDLE>());
  EXPECT_EQ(attacker.stats->attacksQTY, 2);

  t.sm->ChangeState<qor::CharacterState_EMPTY>();
  t.commander()->ProcessAttacked(punch);
  EXPECT_EQ(attacker.stats->attacksQTY, 2);
  // Two blows landed and two events came; the one on EMPTY raised neither the event nor the count.
  EXPECT_EQ(events, 2);
  // The callback writes to the local counter, while the attacker belongs to the fixture and
  // outlives this function, so the link is cut here.
  conn.Remove();
}

TEST_F(BlowsTest, AMeleeHitWithoutPushStandsAgainInTheNextFrameAndAPushedOneSlidesBack) {
  SetDifficulty(2);
  Fighter t = MakeFighter("Enemy", Character::Faction::EVIL, {0, 0, 0}, Driver::CPU);
  runner.Step(1);
  t.commander()->ProcessAttacked(punch);  // pushRange (0, 0)
  ASSERT_TRUE(t.sm->IsState<qor::CharacterState_HITTED>());
  runner.Step(1);
  EXPECT_TRUE(t.sm->IsState<qor::CharacterState_IDLE>());

  // Both ends are equal, so a distance picked from the range can only be 2.
  punch->targetAreas[0].pushRange = {2.0f, 2.0f};
  punch->targetAreas[0].direction = {0.0f, 0.0f, 0.0f};  // straight along the attacker's facing
  t.commander()->ProcessAttacked(punch);
  auto* hit = dynamic_cast<qor::CharacterState_HITTED*>(t.sm->currentState());
  // Stops the test before the null pointer would be used if the blow led to some other state.
  ASSERT_NE(hit, nullptr);
  // The attacker faces right and the area pushes along its facing: away to the right, no depth.
  EXPECT_NEAR(hit->pushVector().x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(hit->pushVector().z, 0.0f);
  EXPECT_GE(hit->speed(), 5.0f);
  EXPECT_LE(hit->speed(), 20.0f);
  const float x0 = t.c->GetPosition().x;
  runner.Step(1);
  EXPECT_GT(t.c->GetPosition().x, x0);
  // Together with the frame above this is longer than the 0.2 s limit, so the slide must be over.
  runner.StepSeconds(0.25);
  EXPECT_TRUE(t.sm->IsState<qor::CharacterState_IDLE>()) << "a hit lasts at most 0.2 s";
}

// One row for BlowFeedback::Of: the inputs first, then the expected freezes in seconds and the
// shake strength.
struct StopCase {
  const char* name;
  Group group;
  bool custom;
  float extraSpeed;
  // The longer target freeze of 0.25 s needs both flags; if either is false it is 0.1 s.
  bool evil, hitStopOption;
  float attacker, target, shake;
};

// On the first button the attacker's freeze shrinks as the run grows: 0.3 at 0 or below, 0.2 at 3,
// none at 6.7 and beyond. The second button and the combo keep 0.25 and add a shake of 0.05, the
// combo even at 8.
TEST(BlowFeedbackTest, HitStopAndShakeFollowTheKindOfAttackTheRunOfBlowsAndTheTarget) {
  const StopCase cases[] = {
      {"first button, fresh run", Group::ATTACK0, false, 0.0f, true, true, 0.3f, 0.25f, 0.0f},
      {"first button, a long run", Group::ATTACK0, false, 10.0f, true, false, 0.0f, 0.1f, 0.0f},
      {"first button, past 6.67", Group::ATTACK0, false, 6.7f, false, true, 0.0f, 0.1f, 0.0f},
      {"first button, a short run", Group::ATTACK0, false, 3.0f, false, false, 0.2f, 0.1f, 0.0f},
      {"first button, a negative run", Group::ATTACK0, false, -1.0f, true, true, 0.3f, 0.25f, 0.0f},
      {"second button", Group::ATTACK1, false, 0.0f, true, true, 0.25f, 0.25f, 0.05f},
      {"combo", Group::COMBO0, false, 8.0f, true, false, 0.25f, 0.1f, 0.05f},
      {"custom still frame", Group::ATTACK0, true, 0.0f, false, true, 0.6f, 0.1f, 0.0f},
  };
  for (const StopCase& k : cases) {
    CharacterAttack attack;
    attack.group = k.group;
    attack.customStillFrame = k.custom;
    // Set in every row, though it may count only where customStillFrame is on: the fresh
    // first-button row must still give 0.3 and not 0.6.
    attack.customStillFrameLen = 0.6f;
    const BlowFeedback f = BlowFeedback::Of(attack, k.extraSpeed, k.evil, k.hitStopOption);
    EXPECT_FLOAT_EQ(f.attackerFreeze, k.attacker) << k.name;
    EXPECT_FLOAT_EQ(f.targetFreeze, k.target) << k.name;
    EXPECT_FLOAT_EQ(f.shakeStrength, k.shake) << k.name;
  }
}

}  // namespace
