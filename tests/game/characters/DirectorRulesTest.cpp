// The combat director's rules: which rule a situation sets off, their order and exclusivity, the
// ping-pong between the heroes, and what a rule does once a fighter it picked is destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/CharacterAttackSelector.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/Director.h"
#include "game/characters/DirectorRules.h"
#include "game/core/CameraManager.h"
#include "game/items/PickableItem.h"
#include "game/states/CharacterState_ATTACK0.h"
#include "game/states/CharacterState_BLOCK.h"
#include "game/states/CharacterState_BLOCK_GORM.h"
#include "game/states/CharacterState_ENEMY.h"
#include "game/states/CharacterState_HEAVY.h"
#include "game/states/CharacterState_WALK.h"
#include "tests/game/characters/AttackFixture.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;
using qor::CharacterStats;
using qor::DirectorRule;
using V3 = engine::Vector3;
using BS = qor::InputState::ButtonState;

namespace {

/// The hero's own held form (the plain one never lets go).
class HeldGorm : public qor::CharacterState_BLOCKED {};

// The stage shared by the rule tests: two heroes 20 apart in z, so that an enemy placed beside one
// is far outside the other's attack areas, and a private list of rules. Tests evaluate the whole
// list with RunRules or pick one rule with Rule, after placing enemies, choosing the hero's state
// and writing his input by hand.
struct DirectorRulesTest : FighterTest {
  Fighter gorm, valix;
  std::vector<std::shared_ptr<DirectorRule>> rules;

  void SetUp() override {
    MakeGround(80.0f);
    SetDifficulty(2);
    qor::enemy::ResetMissingClipLog();
    const V3 ahead(1, 0, 0), behind(-1, 0, 0);
    gorm = Hero("Gorm", {0, 0, 0},
                {{"AutoFist", {ahead}},
                 {"Disarm", {ahead}},
                 {"Batman", {ahead, behind}},
                 {"BackJab", {behind}},
                 {"Push", {ahead}}});
    valix = Hero("Valix", {0, 0, 20}, {{"FistUR", {ahead}}, {"BlockFist", {ahead}}, {"Push", {ahead}}});
    // The hub learns its heroes before the first step, so that frame already runs with both set.
    hub()->gorm = gorm.c;
    hub()->valix = valix.c;
    runner.Step(1);
    // The scene's own director would evaluate its rules in every frame too; these tests drive theirs.
    qor::Director::instance()->ToggleRules(false);
    // The rules find the heroes by name, so these strings must match the names given to Hero()
    // above.
    rules = qor::MakeDirectorRules("Gorm", "Valix");
  }
  void TearDown() override {
    // These are static and outlive the scene: a forced attack or a running scrum left behind would
    // change the next test's outcome.
    qor::CharacterAttackSelector_GORM::forceNextAttack.clear();
    qor::CharacterAttackSelector_VALIX::forceNextAttack.clear();
    qor::CharacterState_BLOCK_GORM::ScrumBlock::isRunning = false;
  }

  /// An AI that stands: the fighters stay where the test puts them.
  static void StandStill(const Fighter& f) {
    // A commander that is not computer-driven makes the cast null and is left as it is. Both
    // factories call this before the next runner step, so the standing chart is in place when the
    // fighter starts.
    if (auto* cpu = dynamic_cast<qor::CharacterCommander_CPU*>(f.commander()))
      cpu->AI_FC_TemplateName = "EnemyBase/Idle";
  }
  struct AttackSpec {
    std::string name;
    std::vector<V3> areas;
  };
  // Builds a hero with one child object per attack. Object and clip get the same name, and the
  // object's name is what AttackOf reports.
  Fighter Hero(const std::string& name, const V3& pos, const std::vector<AttackSpec>& attacks) {
    // Front, top and bottom slots for the hold and the ping-pong's target.
    Fighter f = MakeFighter(name, Character::Faction::GOOD, pos, Driver::CPU, {{1.5f, 0, 0}, {0, 0, 1}, {0, 0, -1}});
    StandStill(f);
    // The indices follow the slot positions passed to MakeFighter: 0 lies at x 1.5, 1 at z 1 and 2
    // at z -1. The holding tests book slots 1 and 2 by these indices, so keep the order.
    f.slotList[0]->isFrontForDirection = 1;
    f.slotList[1]->isTop = true;
    f.slotList[2]->isBottom = true;
    Child(f.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
    engine::Object* m = Child(f.c->gameObject(), "Attacks");
    m->AddComponent<qor::CharacterAttackManager>();
    for (const AttackSpec& s : attacks) {
      auto* a = Child(m, s.name)->AddComponent<qor::CharacterAttack>();
      a->animationClipName_attack = s.name;
      for (const V3& p : s.areas) {
        qor::CharacterAttack::AttackArea area;
        area.point = p;
        // A radius of 0.5 around a point 1 away takes in an enemy standing 1 from the hero on that
        // side, and leaves out one on the opposite side, 2 away from the point. That is how the
        // tests tell front from back.
        area.radius = 0.5f;
        a->targetAreas.push_back(area);
      }
    }
    return f;
  }
  Fighter Enemy(const V3& pos, int tags, const V3& facing = {-1, 0, 0}, const std::string& name = "Enemy") {
    Fighter e = MakeFighter(name, Character::Faction::EVIL, pos);
    StandStill(e);
    Child(e.c->gameObject(), "Body")->AddComponent<ScriptedDrawer>();
    // Replaces the whole tag set, so a case has exactly the flags it passes in.
    e.stats->tags = tags;
    e.stats->maxHealth = e.stats->health = 100.0f;
    // Tests ask for the plain HITTED or IDLE state and get the enemy form through these overrides.
    // HitByValix casts its result to HITTED_ENEMY and relies on that.
    e.sm->SetOverride<qor::CharacterState_HITTED, qor::CharacterState_HITTED_ENEMY>();
    e.sm->SetOverride<qor::CharacterState_IDLE, qor::CharacterState_IDLE_ENEMY>();
    e.sm->entryDirection = facing;
    e.c->SetDirection(facing);
    return e;
  }

  // Throws on an unknown name, so a typo fails the test instead of handing back a null. The
  // reference belongs to the rules vector: do not keep it across a rebuild or clear of that list.
  DirectorRule& Rule(const std::string& name) {
    for (auto& r : rules)
      if (r->Name() == name) return *r;
    throw std::runtime_error("no rule " + name);
  }
  /// One evaluation of every rule, in order, as the director runs them.
  void RunRules() {
    // isExclusive is not looked at here. That makes no difference for the built rules, since the
    // order test below checks that none of them is exclusive.
    for (auto& r : rules)
      if (r->CheckConditions()) r->Exec();
  }
  // The two markers keep failures apart: "-" means the fighter is not in the attack state, "?"
  // that he is in it with no current attack.
  static std::string AttackOf(const Fighter& f) {
    if (!f.sm->IsState<qor::CharacterState_ATTACK0>()) return "-";
    qor::CharacterAttack* a = f.c->attacks()->GetCurrentAttack();
    return a ? a->gameObject()->name : "?";
  }
  // Gives the live state of the input source. Tests write to it after the last runner step,
  // because the hand-over to the character state resets it.
  static qor::InputState& Input(const Fighter& f) { return f.commander()->input()->state(); }
};

TEST_F(DirectorRulesTest, TheDirectorBuildsTheTenRulesInTheirOrder) {
  qor::Director* d = qor::Director::instance();
  ASSERT_TRUE(d->BuildRules());
  std::vector<std::string> names;
  for (const auto& r : d->rules()) {
    names.emplace_back(r->Name());
    EXPECT_FALSE(r->isExclusive);
  }
  // Comparing whole vectors pins both the order and the number of rules. With none exclusive, a
  // rule that fires does not stop the later ones, so the order decides which of two firing rules
  // acts last.
  EXPECT_EQ(names,
            (std::vector<std::string>{"GORM_BATMAN_RULE", "GORM_BLOCKED_RULE", "GORM_AUTOFIST_RULE", "GORM_DISARM_RULE",
                                      "GORM_BACK_RULE", "VALIX_HORSE_RULE", "VALIX_BLOCKED_RULE", "VALIX_BLOCK_FIST",
                                      "GORM_VALIX_PINGPONG", "TWO_MUSCLED_THROWING_FAT"}));
}

// Situations around the first hero, each with the attack it ends in ("-": none forced).
TEST_F(DirectorRulesTest, EachSituationAroundTheFirstHeroForcesItsCounter) {
  const int AUTOFIST = CharacterStats::CAN_RECEIVE_AUTOFIST, DISARM = CharacterStats::CAN_RECEIVE_DISARM;
  struct Case {
    const char* what;
    bool blocking;
    V3 enemyAt;
    V3 enemyFacing;
    int tags;
    BS attack0, attack1;
    const char* expected;
  };
  // Most rows change one thing against a neighbour. The turned-away enemy has both flags and both
  // buttons are down, so its facing alone can make the counters fail; the boss row equals the
  // first one but for the added BOSS flag; the row with attack0 held differs from the BackJab row
  // just in PRESSING against DOWN.
  const Case cases[] = {
      {"block, a facing enemy open to the auto fist, attack1",
       true,
       {1, 0, 0},
       {-1, 0, 0},
       AUTOFIST,
       BS::OFF,
       BS::DOWN,
       "AutoFist"},
      {"block, a facing enemy open to the disarm, attack0",
       true,
       {1, 0, 0},
       {-1, 0, 0},
       DISARM,
       BS::DOWN,
       BS::OFF,
       "Disarm"},
      {"block, the enemy turned away", true, {1, 0, 0}, {1, 0, 0}, AUTOFIST | DISARM, BS::DOWN, BS::DOWN, "-"},
      {"block, an enemy open to neither counter", true, {1, 0, 0}, {-1, 0, 0}, 1, BS::DOWN, BS::DOWN, "-"},
      {"block, a boss in the area",
       true,
       {1, 0, 0},
       {-1, 0, 0},
       AUTOFIST | CharacterStats::BOSS,
       BS::OFF,
       BS::DOWN,
       "-"},
      {"standing, attack0 with an enemy behind", false, {-1, 0, 0}, {1, 0, 0}, 1, BS::DOWN, BS::OFF, "BackJab"},
      {"standing, attack0 held, an enemy behind", false, {-1, 0, 0}, {1, 0, 0}, 1, BS::PRESSING, BS::OFF, "-"},
      {"standing, attack0, the enemy in front", false, {1, 0, 0}, {-1, 0, 0}, 1, BS::DOWN, BS::OFF, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fighter e = Enemy(c.enemyAt, c.tags, c.enemyFacing);
    runner.Step(1);
    // Rules remember that they are running and then skip their conditions, so each case needs a
    // fresh set.
    rules = qor::MakeDirectorRules("Gorm", "Valix");
    if (c.blocking)
      gorm.sm->ChangeState<qor::CharacterState_BLOCK_GORM>();
    else
      gorm.sm->ChangeState<qor::CharacterState_IDLE>();
    // Written after the step and the state change, right before the rules read it, so that no
    // hand-over can reset it first.
    Input(gorm).attack0 = c.attack0;
    Input(gorm).attack1 = c.attack1;
    RunRules();
    EXPECT_EQ(AttackOf(gorm), c.expected);
    // The enemy has to go at once; otherwise the next case would find two fighters around the
    // hero.
    engine::Object::DestroyImmediate(e.c->gameObject());
    Input(gorm).Reset();
  }
}

TEST_F(DirectorRulesTest, TheCounterTargetIsSetWhileTheCounterIsDueAndClearedOtherwise) {
  Fighter e = Enemy({1, 0, 0}, CharacterStats::CAN_RECEIVE_AUTOFIST);
  runner.Step(1);
  gorm.sm->ChangeState<qor::CharacterState_BLOCK_GORM>();
  // In his arm block with the enemy on a slot the counter is due: the target is shown.
  Input(gorm).attack1 = BS::DOWN;
  // The result is ignored on purpose. What counts is the side effect on the static target, which
  // updates during the check itself.
  Rule("GORM_AUTOFIST_RULE").CheckConditions();
  EXPECT_EQ(qor::GORM_AUTOFIST_RULE::currentTarget.Get(), e.c);
  gorm.sm->ChangeState<qor::CharacterState_IDLE>();
  // The enemy has not moved and attack1 was not cleared by the test: leaving the block is what
  // withdraws the target.
  Rule("GORM_AUTOFIST_RULE").CheckConditions();
  EXPECT_EQ(qor::GORM_AUTOFIST_RULE::currentTarget.Get(), nullptr);
}

TEST_F(DirectorRulesTest, TheDoubleGrabNeedsAnEnemyInEachAreaAndPassesOnlyOnItsRoll) {
  Fighter front = Enemy({1, 0, 0}, 1, {-1, 0, 0}, "Front");
  Fighter back = Enemy({-1, 0, 0}, 1, {1, 0, 0}, "Back");
  runner.Step(1);
  // A fixed seed makes the rolls, and so the number of calls until the grab, repeat from run to
  // run.
  qor::SeedDirectorDice(7);
  gorm.sm->ChangeState<qor::CharacterState_BLOCK_GORM>();
  int frames = 0;
  // CheckConditions alone starts the attack, with no Exec: a rule whose conditions pass begins
  // within that call. No frames are run in between, so both enemies keep their places through up
  // to 120 rolls.
  for (; frames < 120 && AttackOf(gorm) == "-"; ++frames) Rule("GORM_BATMAN_RULE").CheckConditions();
  EXPECT_EQ(AttackOf(gorm), "Batman");
  // frames counts the passing call too, since the increment runs before the loop tests again. A
  // grab on the very first call would give 1.
  EXPECT_GT(frames, 1) << "the first quarter second of rolls never passes";

  // With only one of the two areas filled, never.
  engine::Object::DestroyImmediate(back.c->gameObject());
  rules = qor::MakeDirectorRules("Gorm", "Valix");
  // Also takes the hero out of the Batman attack, so that AttackOf starts from "-" again.
  gorm.sm->ChangeState<qor::CharacterState_BLOCK_GORM>();
  for (int i = 0; i < 120; ++i) Rule("GORM_BATMAN_RULE").CheckConditions();
  EXPECT_EQ(AttackOf(gorm), "-");
}

TEST_F(DirectorRulesTest, TwoEnemiesOnTheTopAndBottomSlotsHoldAWalkingHeroOnlyWhenBothCanBlock) {
  for (bool bothCanBlock : {false, true}) {
    SCOPED_TRACE(bothCanBlock);
    Fighter a = Enemy({0, 0, 1}, CharacterStats::CAN_BLOCK, {0, 0, -1}, "Top");
    // Both passes fill both slots. The second enemy's tags are the difference, so a full slot is
    // shown not to be enough for a hold.
    Fighter b = Enemy({0, 0, -1}, bothCanBlock ? CharacterStats::CAN_BLOCK : 1, {0, 0, 1}, "Bottom");
    for (auto* e : {&a, &b}) {
      engine::Object* m = Child(e->c->gameObject(), "Attacks");
      m->AddComponent<qor::CharacterAttackManager>();
      // Both enemies own both attacks. Which one plays BlockF and which BlockB is therefore the
      // rule's choice by slot, not a result of what they have.
      for (const char* name : {"BlockF", "BlockB"})
        Child(m, name)->AddComponent<qor::CharacterAttack>()->targetAreas.emplace_back();
    }
    runner.Step(1);
    // Slots are booked and marked full by hand, because the enemies run a standing chart and would
    // not take them by themselves.
    gorm.slotList[1]->Book(a.c);
    gorm.slotList[1]->SetState(qor::CharacterSlot::State::FULL);
    gorm.slotList[2]->Book(b.c);
    gorm.slotList[2]->SetState(qor::CharacterSlot::State::FULL);
    // Gives the hero a held form of his own. Without this override the rule refuses the hold, as
    // the next test shows.
    gorm.sm->SetOverride<qor::CharacterState_BLOCKED, HeldGorm>();
    gorm.sm->ChangeState<qor::CharacterState_WALK>();
    Rule("GORM_BLOCKED_RULE").CheckConditions();
    auto* held = dynamic_cast<qor::CharacterState_BLOCKED*>(gorm.sm->currentState());
    if (!bothCanBlock) {
      EXPECT_EQ(held, nullptr);
    } else {
      ASSERT_NE(held, nullptr);
      // The order matters: the enemy from the top slot comes first, then the one from the bottom
      // slot.
      EXPECT_EQ(held->blockers(), (std::vector<Character*>{a.c, b.c}));
      EXPECT_EQ(AttackOf(a), "BlockF");
      EXPECT_EQ(AttackOf(b), "BlockB");
    }
    for (auto* e : {&a, &b}) engine::Object::DestroyImmediate(e->c->gameObject());
    // Ends the hold, so the next pass does not start from a held hero.
    gorm.sm->ChangeState<qor::CharacterState_IDLE>();
  }
}

TEST_F(DirectorRulesTest, AHeroWithoutAHeldFormOfHisOwnIsNotHeld) {
  Fighter a = Enemy({0, 0, 1}, CharacterStats::CAN_BLOCK, {0, 0, -1}, "Top");
  Fighter b = Enemy({0, 0, -1}, CharacterStats::CAN_BLOCK, {0, 0, 1}, "Bottom");
  runner.Step(1);
  // Same slots and same walk as in the holding case, but the BLOCKED state has no override here.
  // The rule then leaves the hero walking and says so in the log.
  gorm.slotList[1]->Book(a.c);
  gorm.slotList[1]->SetState(qor::CharacterSlot::State::FULL);
  gorm.slotList[2]->Book(b.c);
  gorm.slotList[2]->SetState(qor::CharacterSlot::State::FULL);
  gorm.sm->ChangeState<qor::CharacterState_WALK>();
  Rule("GORM_BLOCKED_RULE").CheckConditions();
  EXPECT_TRUE(gorm.sm->IsState<qor::CharacterState_WALK>());
  EXPECT_TRUE(runner.log().Contains("DIRECTOR : Gorm HAS NO HELD STATE OF HIS OWN: NOT HELD"));
}

TEST_F(DirectorRulesTest, TheSecondHeroLeapsOnlyOverAnEnemyBentOverAndWithHealth) {
  Fighter e = Enemy({1, 0, 20}, 1);
  auto* down = Child(Child(valix.c->gameObject(), "Blows"), "push")->AddComponent<qor::CharacterAttack>();
  // This type is what separates the two blows: the other one keeps the default type, and both have
  // a push range of 0.
  down->type = qor::CharacterAttack::TYPE::DOWN;
  down->animationClipName_attack = "push";
  down->targetAreas.emplace_back().pushRange = {0, 0};
  auto* side = Child(Child(valix.c->gameObject(), "Blows2"), "jab")->AddComponent<qor::CharacterAttack>();
  side->animationClipName_attack = "jab";
  side->targetAreas.emplace_back().pushRange = {0, 0};
  runner.Step(1);
  struct Case {
    const char* what;
    qor::CharacterAttack* blow;
    float health;
    bool leaps;
  };
  // The health is the hero's, not the enemy's. The middle row has the right blow and fails on 0
  // health alone, the first has full health and the wrong blow.
  for (const Case& c : {Case{"a plain hit", side, 100.0f, false}, Case{"bent over, hero downed", down, 0.0f, false},
                        Case{"bent over", down, 100.0f, true}}) {
    SCOPED_TRACE(c.what);
    valix.sm->ChangeState<qor::CharacterState_IDLE>();
    valix.stats->health = c.health;
    // A new state is entered for each case and then told which blow and area it came from. The
    // area is passed as a pointer into targetAreas, so that vector must not grow while the hit is
    // in use.
    e.sm->ChangeState<qor::CharacterState_HITTED>()->Initialize(c.blow, &c.blow->targetAreas[0]);
    Rule("VALIX_HORSE_RULE").CheckConditions();
    EXPECT_EQ(valix.sm->IsState<qor::CharacterState_BLOCK>(), c.leaps);
    // The static target follows the outcome in both directions: the enemy when the hero leaps,
    // null otherwise.
    EXPECT_EQ(qor::VALIX_HORSE_RULE::currentTarget.Get(), c.leaps ? e.c : nullptr);
  }
}

TEST_F(DirectorRulesTest, TheBlockFistNeedsAnItemInTheRightHand) {
  Fighter e = Enemy({1, 0, 20}, CharacterStats::CAN_RECEIVE_DISARM);
  engine::Object* bat = engine::Object::Create("Bat");
  auto* item = bat->AddComponent<qor::PickableItem>();
  runner.Step(1);
  // The empty hand has to be tried first, since the item is not taken away again.
  for (bool holding : {false, true}) {
    SCOPED_TRACE(holding);
    if (holding) {
      valix.c->interactions()->GetHand(qor::CharacterInteractions::RIGHT)->AddItem(item);
    }
    // Entered anew in each pass along with the button, so that the item in the hand is the one
    // thing that changes.
    valix.sm->ChangeState<qor::CharacterState_BLOCK>();
    Input(valix).attack0 = BS::DOWN;
    Rule("VALIX_BLOCK_FIST").CheckConditions();
    EXPECT_EQ(AttackOf(valix), holding ? "BlockFist" : "-");
  }
}

TEST_F(DirectorRulesTest, OnlyAnExclusiveRuleThatFiresStopsTheRulesAfterIt) {
  // Counts its evaluations through a pointer into the test, so the count can be read without
  // keeping hold of the rule.
  struct Counting : DirectorRule {
    int* evaluated;
    bool fires;
    Counting(int* n, bool f, bool exclusive) : evaluated(n), fires(f) { isExclusive = exclusive; }
    bool CheckConditions() override {
      ++*evaluated;
      return fires;
    }
  };
  qor::Director* d = qor::Director::instance();
  // The fixture switched the rules off, so they must be on again for Step to evaluate this list.
  d->ToggleRules(true);
  for (bool firstFires : {false, true}) {
    for (bool exclusive : {false, true}) {
      int first = 0, second = 0;
      // The rules point at locals of this loop pass. The list is replaced before the next Step, so
      // no evaluation writes to a counter that has gone out of scope.
      d->SetRules({std::make_shared<Counting>(&first, firstFires, exclusive),
                   std::make_shared<Counting>(&second, true, false)});
      d->Step();
      EXPECT_EQ(first, 1);
      // Of the four combinations just one skips the second rule: the first is exclusive and also
      // fires. An exclusive rule that does not fire lets the list go on.
      EXPECT_EQ(second, firstFires && exclusive ? 0 : 1) << firstFires << exclusive;
    }
  }
  int evaluated = 0;
  d->SetRules({std::make_shared<Counting>(&evaluated, true, false)});
  d->ToggleRules(false);
  d->Step();
  EXPECT_EQ(evaluated, 0) << "switched off, no rule is looked at";
}

TEST_F(DirectorRulesTest, ARunningRuleSkipsItsConditionsAndExecsEveryFrameAndAFailedConditionStopsTheList) {
  struct Probe : DirectorRule::Condition {
    int* calls;
    bool pass;
    Probe(int* c, bool p) : calls(c), pass(p) {}
    bool Check(DirectorRule&) override {
      ++*calls;
      return pass;
    }
  };
  struct Held : DirectorRule {
    int execs = 0;
    void Exec() override { ++execs; }
  };
  int a = 0, b = 0, c = 0;
  Held rule;
  // The conditions are created with new and not deleted by the test: they are handed over to the
  // rule.
  rule.AddConditions({new Probe(&a, true), new Probe(&b, false), new Probe(&c, true)});
  EXPECT_FALSE(rule.CheckConditions());
  // The first probe passes, the second fails and the third is left alone: 1 + 1 + 0 = 2.
  EXPECT_EQ(a + b + c, 2) << "the third is not evaluated";
  // Replaces the earlier list instead of extending it. With the failing probe still in place, the
  // next check could not pass.
  rule.AddConditions({new Probe(&a, true)});
  ASSERT_TRUE(rule.CheckConditions());
  EXPECT_EQ(rule.state(), DirectorRule::STATE::RUNNING) << "the base Begin leaves it running";
  a = 0;
  // Once running, the rule answers true without asking its conditions, so the counter that was
  // just set back stays at 0 over three calls.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(rule.CheckConditions());
  EXPECT_EQ(a, 0);
}

TEST_F(DirectorRulesTest, AMissingAliasIsReportedAndTheConditionFails) {
  DirectorRule rule;
  // No earlier condition has named an EnemyA. The lookup fails with a log line and a false result,
  // not with an exception, so a rule written in the wrong order just never starts.
  rule.AddConditions({new qor::HasBlockInput("EnemyA")});
  EXPECT_FALSE(rule.CheckConditions());
  EXPECT_TRUE(runner.log().Contains("DIRECTOR : YOU MUST TELL ME WHO IS EnemyA FIRST"));
  // As() gives the chosen character the alias under which later conditions would find it. Here the
  // object to choose does not exist, so the selection itself fails.
  rule.AddConditions({(new qor::SelectCharacter("Nobody"))->As({"X"})});
  EXPECT_FALSE(rule.CheckConditions());
  EXPECT_TRUE(runner.log().Contains("DIRECTOR :Nobody G.O. NOT FOUND"));
}

// The ping-pong: heroes facing each other 6 apart, one enemy between them hit by the second hero.
struct PingPongTest : DirectorRulesTest {
  Fighter e;
  qor::CharacterAttack* jab = nullptr;
  void SetUp() override {
    // Must come first: it creates the heroes and the rules, and the lines below only move the
    // heroes into place.
    DirectorRulesTest::SetUp();
    gorm.c->transform().SetPosition({6, 0, 0});
    gorm.c->SetDirection({-1, 0, 0});
    valix.c->transform().SetPosition({0, 0, 0});
    valix.c->SetDirection({1, 0, 0});
    e = Enemy({3, 0, 0}, 1);
    jab = valix.c->attacks()->GetByName("Push");
    runner.Step(1);
  }
  // Looks the rule up anew on each call, so it stays right after a test rebuilds the list. A rule
  // of another type makes the reference cast throw.
  qor::GORM_VALIX_PINGPONG& Pong() { return dynamic_cast<qor::GORM_VALIX_PINGPONG&>(Rule("GORM_VALIX_PINGPONG")); }
  // Puts the enemy into a fresh hit as if the second hero's Push had landed. No blow is really
  // struck, so the age of the hit starts at zero and is under the test's control.
  qor::CharacterState_HITTED_ENEMY* HitByValix() {
    auto* hit = dynamic_cast<qor::CharacterState_HITTED_ENEMY*>(e.sm->ChangeState<qor::CharacterState_HITTED>());
    hit->Initialize(jab, &jab->targetAreas[0]);
    return hit;
  }
};

TEST_F(PingPongTest, AFreshHitBetweenTheFacingHeroesPushesTheEnemyToTheOtherAndItBouncesBack) {
  auto* hit = HitByValix();
  ASSERT_TRUE(Pong().CheckConditions());
  // The second hero struck, so the first is next. The forced attacks agree: the striker's is
  // empty, the receiver's is his Push.
  EXPECT_EQ(Pong().nextPG(), gorm.c);
  EXPECT_EQ(qor::CharacterAttackSelector_VALIX::forceNextAttack, "");
  EXPECT_EQ(qor::CharacterAttackSelector_GORM::forceNextAttack, "Push");
  auto* push = dynamic_cast<qor::CharacterState_HITTED_ENEMY::HitPushWithTarget*>(hit->currentHit());
  ASSERT_NE(push, nullptr);
  // Exactly one callback: a second one would make the enemy bounce twice at the end of a single
  // flight.
  ASSERT_EQ(push->OnEnd.size(), 1u);
  Pong().Exec();
  EXPECT_EQ(Input(gorm).lookVector, V3(-1, 0, 0)) << "the computer's hero is held facing his friend";
  // Calls the end of the push by hand instead of flying the enemy across. The callback is what
  // makes the waiting hero strike.
  push->OnEnd[0]();
  EXPECT_EQ(AttackOf(gorm), "Push");
  // The first bounce takes the multiplier to 1; a bounce that does nothing leaves it at 0, as the
  // test with the destroyed enemy shows.
  EXPECT_EQ(Pong().multiplierVal(), 1);
  EXPECT_FLOAT_EQ(Pong().multiplierTime(), 2.0f);
}

TEST_F(PingPongTest, NoPingPongUnlessTheHeroesStandRightAndTheHitIsFresh) {
  struct Case {
    const char* what;
    V3 gormAt;
    V3 gormFacing;
    bool secondEnemy;
    // Seconds, turned into updates at 60 per second plus one: 0.5 gives 31 updates, about 0.52 s
    // and clearly past 0.4. A value of 0 runs none.
    float hitAge;
    bool starts;
  };
  // Both distance limits are exclusive, so 4 and 10 themselves fail. The fourth row is about 4.6
  // apart in a straight line (the root of 4.5 squared plus 1), which is within the range, so its
  // depth of 1 is what rules it out.
  const Case cases[] = {
      {"6 apart, facing, fresh", {6, 0, 0}, {-1, 0, 0}, false, 0.0f, true},
      {"exactly 4 apart", {4, 0, 0}, {-1, 0, 0}, false, 0.0f, false},
      {"exactly 10 apart", {10, 0, 0}, {-1, 0, 0}, false, 0.0f, false},
      {"4.5 apart, 1 deep", {4.5f, 0, 1}, {-1, 0, 0}, false, 0.0f, false},
      {"not facing each other", {6, 0, 0}, {1, 0, 0}, false, 0.0f, false},
      {"two enemies between", {6, 0, 0}, {-1, 0, 0}, true, 0.0f, false},
      {"a hit older than 0.4 s", {6, 0, 0}, {-1, 0, 0}, false, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case starts the ping-pong. Without new rules it would still be running and would
    // skip the conditions in the cases after it.
    rules = qor::MakeDirectorRules("Gorm", "Valix");
    valix.c->transform().SetPosition({0, 0, 0});
    gorm.c->transform().SetPosition(c.gormAt);
    gorm.c->SetDirection(c.gormFacing);
    // Halfway between the heroes, as the second one stands at the origin: 6 apart puts the enemy
    // at 3, and the extra one at 3.3, still between them.
    e.c->transform().SetPosition(c.gormAt / 2.0f);
    std::optional<Fighter> other;
    if (c.secondEnemy) {
      other = Enemy(c.gormAt / 2.0f + V3(0.3f, 0, 0), 1, {-1, 0, 0}, "Other");
      runner.Step(1);
    }
    auto* hit = HitByValix();
    // Ages the hit without running the enemy's frames.
    for (int i = 0; i < static_cast<int>(c.hitAge * 60.0f) + 1 && c.hitAge > 0.0f; ++i) hit->Update();
    EXPECT_EQ(Pong().CheckConditions(), c.starts);
    if (other) engine::Object::DestroyImmediate(other->c->gameObject());
    e.sm->ChangeState<qor::CharacterState_IDLE>();
  }
}

TEST_F(PingPongTest, AnEnemyDestroyedInMidFlightEndsThePingPongAndItsBounceDoesNothing) {
  auto* hit = HitByValix();
  ASSERT_TRUE(Pong().CheckConditions());
  auto* push = dynamic_cast<qor::CharacterState_HITTED_ENEMY::HitPushWithTarget*>(hit->currentHit());
  ASSERT_NE(push, nullptr);
  // A copy, because the push and its list of callbacks belong to the hit of the enemy destroyed on
  // the next line.
  auto bounce = push->OnEnd[0];
  engine::Object::DestroyImmediate(e.c->gameObject());
  EXPECT_EQ(Pong().enemy(), nullptr) << "a destroyed fighter reads as none";
  // The late callback has to notice that its enemy is gone: no strike from the waiting hero and no
  // step of the multiplier.
  bounce();
  EXPECT_EQ(AttackOf(gorm), "-");
  EXPECT_EQ(Pong().multiplierVal(), 0);
  EXPECT_FALSE(Pong().CheckConditions());
  // The rule itself gone (the scene unloaded) leaves a bounce that does nothing either.
  rules.clear();
  // The callback outlives its rule here, so it must check that the rule still exists before it
  // touches it. Keep that in mind when changing what it captures.
  EXPECT_NO_FATAL_FAILURE(bounce());
}

TEST_F(DirectorRulesTest, AHeldEnemyDestroyedLeavesItsAliasEmptyAndTheTargetsAreClearedWithTheScene) {
  Fighter e = Enemy({1, 0, 0}, CharacterStats::CAN_RECEIVE_AUTOFIST);
  runner.Step(1);
  gorm.sm->ChangeState<qor::CharacterState_BLOCK_GORM>();
  // With the scrum running the counter passes although attack1 is not pressed. The flag is static,
  // and TearDown clears it.
  qor::CharacterState_BLOCK_GORM::ScrumBlock::isRunning = true;
  DirectorRule& autofist = Rule("GORM_AUTOFIST_RULE");
  ASSERT_TRUE(autofist.CheckConditions());
  EXPECT_EQ(autofist.GetCharacter("EnemyA"), e.c);
  engine::Object::DestroyImmediate(e.c->gameObject());
  // Aliases and the static target do not keep a fighter alive or leave a stale pointer: both read
  // as null right after the destruction, before any further evaluation.
  EXPECT_EQ(autofist.GetCharacter("EnemyA"), nullptr);
  EXPECT_EQ(qor::GORM_AUTOFIST_RULE::currentTarget.Get(), nullptr);
  // The rule had passed a moment ago, yet it does not carry on without its enemy.
  EXPECT_FALSE(autofist.CheckConditions());

  Fighter e2 = Enemy({1, 0, 0}, CharacterStats::CAN_RECEIVE_AUTOFIST);
  runner.Step(1);
  gorm.sm->ChangeState<qor::CharacterState_BLOCK_GORM>();
  ASSERT_TRUE(autofist.CheckConditions());
  ASSERT_NE(qor::GORM_AUTOFIST_RULE::currentTarget.Get(), nullptr);
  // The second enemy is still alive at this point, so the null below comes from the director's end
  // clearing the target, not from a destroyed fighter.
  engine::Object::DestroyImmediate(qor::Director::instance()->gameObject());
  EXPECT_EQ(qor::GORM_AUTOFIST_RULE::currentTarget.Get(), nullptr);
}

}  // namespace

namespace {

// The counters and specials are in none of the selector's sets: forcing one must not fall back to
// the set's first attack (a plain punch).
TEST_F(DirectorRulesTest, AForcedCounterOutsideTheSelectorsSetsIsStillThatCounter) {
  engine::Object* root = engine::Object::Create("Selective");
  Character* c = root->AddComponent<Character>();
  Child(root, "StateMachine")->AddComponent<qor::CharacterStateMachine>();
  Child(root, "Stats")->AddComponent<qor::CharacterStats>()->specialAttackCharge = 10.0f;
  Child(root, "Body")->AddComponent<ScriptedDrawer>();
  engine::Object* m = Child(root, "Attacks");
  auto* manager = m->AddComponent<qor::CharacterAttackManager>();
  manager->selectionMode = qor::CharacterAttackManager::SELECTION_MODE::CUSTOM_SELECTOR;
  auto* selector = m->AddComponent<qor::CharacterAttackSelector_GORM>();
  for (const char* name : {"Punch", "BackJab"}) {
    auto* a = Child(m, name)->AddComponent<qor::CharacterAttack>();
    a->targetAreas.emplace_back();
    // Just the Punch enters a set; BackJab is merely a child of the manager. A lookup limited to
    // the sets would miss BackJab, and a fallback would show up as Punch.
    if (std::string(name) == "Punch") selector->standardSet.attacks.emplace_back(a);
  }
  runner.Step(1);
  ASSERT_TRUE(qor::ForceAttack(c, "BackJab"));
  EXPECT_EQ(manager->GetCurrentAttack()->gameObject()->name, "BackJab");
  EXPECT_FALSE(runner.log().Contains("attack 'BackJab' not found"));
}

TEST_F(DirectorRulesTest, TwoMuscledEnemiesInViewThrowTheFatOneNearestTheHeroes) {
  // The rule considers enemies in view, so there has to be a camera before it is evaluated.
  MakeCamera();
  // Brings the second hero from z 20 next to the first. With the heroes at x 0 and 2, the fat
  // enemy at 8 is nearer to both than the one at 12.
  valix.c->transform().SetPosition({2, 0, 0});
  Fighter nearFat = Enemy({8, 0, 0}, CharacterStats::ISFAT, {-1, 0, 0}, "NearFat");
  Fighter farFat = Enemy({12, 0, 0}, CharacterStats::ISFAT, {-1, 0, 0}, "FarFat");
  Fighter a = Enemy({9, 0, 0.5f}, CharacterStats::ISMUSCLED, {-1, 0, 0}, "MuscledA");
  runner.Step(1);
  DirectorRule& rule = Rule("TWO_MUSCLED_THROWING_FAT");
  // Tried three times, so that a rule needing more than one call to fire is not mistaken for one
  // that refuses.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(rule.CheckConditions()) << "one muscled enemy alone throws nothing";
  EXPECT_EQ(rule.GetCharacter("MUSCLEDB"), nullptr);

  Fighter b = Enemy({9, 0, -0.2f}, CharacterStats::ISMUSCLED, {-1, 0, 0}, "MuscledB");
  runner.Step(1);
  bool fired = false;
  // Allows up to three evaluations and stops at the first that passes, so the aliases read below
  // are those of the firing call.
  for (int i = 0; i < 3 && !fired; ++i) fired = rule.CheckConditions();
  ASSERT_TRUE(fired);
  EXPECT_EQ(rule.GetCharacter("FAT"), nearFat.c);
  // Which thrower gets which alias is left open; the rule just must not pick the same fighter for
  // both.
  EXPECT_NE(rule.GetCharacter("MUSCLEDA"), rule.GetCharacter("MUSCLEDB"));
  // Passing the conditions chose the fighters, and this call is followed by the check that all
  // three have changed state. The far fat enemy is checked as well, to show that he is left out.
  rule.Exec();
  EXPECT_TRUE(nearFat.sm->IsState<qor::CharacterState_THROWED_FAT>());
  EXPECT_TRUE(a.sm->IsState<qor::CharacterState_THROW_MUSCLED>());
  EXPECT_TRUE(b.sm->IsState<qor::CharacterState_THROW_MUSCLED>());
  EXPECT_FALSE(farFat.sm->IsState<qor::CharacterState_THROWED_FAT>());

  // A thrower destroyed leaves his alias empty: the rule waits for another.
  engine::Object::DestroyImmediate(b.c->gameObject());
  // The rule has already fired once, but an empty alias makes it fail instead of going on with a
  // single thrower.
  EXPECT_FALSE(rule.CheckConditions());
}

}  // namespace
