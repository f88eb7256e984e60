// Attacks: the two-pass target search with its height filter, frame-event triggers, blow delivery
// with its charge cost and gain, props, misses, phases and clip rates.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/SceneLoader.h"
#include "tests/game/characters/AttackFixture.h"

using namespace qortest;
using GROUP = CharacterAttack::GROUP;
using STATE = CharacterAttack::STATE;
using V3 = engine::Vector3;

namespace {

// Drives attacks by hand against fighters that merely count blows. Begin starts a use and plays
// the clip, Exec advances it by asking the scripted drawer for events and for the end of the clip,
// and PerformAttack(true) strikes at once without either. Opponents must exist before Start, which
// swaps their state for the recording one; a fighter made later would count nothing. Tests that
// loop over cases rebuild the fixture and destroy their fighters themselves.
TEST_F(AttackTest, TheSearchAroundTheAttackerComesFirstAndStopsTheSearchAroundTheArea) {
  // The area lies 3 ahead with reach 1; body radius 0.75.
  struct Case {
    const char* what;
    std::vector<V3> enemies;
    std::vector<int> blows;
  };
  // With the body radius the reach is 1.75. An enemy at 3 is too far from the attacker at 0 but
  // stands on the area; one at -1 is near the attacker and 4 away from the area. Height does not
  // count towards the reach: 2.9 above the area exceeds 1.75 and is still struck, while 3.5 is cut
  // off by the height filter.
  const std::vector<Case> cases = {
      {"only at the area: second pass", {{3, 0, 0}}, {1}},
      {"right behind: first pass, the area is not searched", {{-1, 0, 0}, {3, 0, 0}}, {1, 0}},
      {"out of both reaches", {{-3, 0, 0}, {6, 0, 0}}, {0, 0}},
      {"more than 3 above is never struck", {{3, 3.5f, 0}}, {0}},
      {"3 above or less is struck", {{3, 2.9f, 0}}, {1}},
      {"high behind is filtered, the area is still searched", {{-1, 3.5f, 0}, {3, 0, 0}}, {0, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case needs a new hero, manager and blow count. AttackTest::TearDown resets the static
    // hooks but destroys no fighters, so the end of the loop does that.
    TearDown();
    SetUp();
    CharacterAttack* a = AddAttack("Punch", GROUP::ATTACK0, {3, 0, 0}, 1.0f);
    std::vector<Fighter> enemies;
    for (std::size_t i = 0; i < k.enemies.size(); ++i) enemies.push_back(Enemy(k.enemies[i], "E" + std::to_string(i)));
    Start();
    a->Begin(false);
    a->PerformAttack(true);
    for (std::size_t i = 0; i < enemies.size(); ++i) EXPECT_EQ(Blows(enemies[i]), k.blows[i]) << "enemy " << i;
    const bool any = std::find_if(k.blows.begin(), k.blows.end(), [](int b) { return b > 0; }) != k.blows.end();
    // The result is true as soon as one enemy was struck, whichever pass found it.
    EXPECT_EQ(a->GetResult(), any);
    for (Fighter& e : enemies) engine::Object::DestroyImmediate(e.c->gameObject());
    engine::Object::DestroyImmediate(hero.c->gameObject());
  }
}

TEST_F(AttackTest, TheAreaFollowsTheFacingSide) {
  CharacterAttack* a = AddAttack("Punch", GROUP::ATTACK0, {3, 0.5f, 0.25f}, 1.0f);
  Fighter left = Enemy({-3, 0, 0}, "Left");
  Start();
  hero.c->SetDirection({-1, 0, 0});
  CharacterAttack::AttackArea& area = a->targetAreas[0];
  // With true, the point (3, 0.5, 0.25) becomes (-3, 0.5, 0.25). With false it is turned around
  // the vertical axis, so depth changes sign as well and gives -0.25.
  area.UpdateWorldPosition(*hero.c, true);
  EXPECT_EQ(area.worldPosition, V3(-3, 0.5f, 0.25f)) << "mirrored in x only";
  area.UpdateWorldPosition(*hero.c, false);
  EXPECT_NEAR(area.worldPosition.x, -3.0f, 1e-4f);
  EXPECT_NEAR(area.worldPosition.z, -0.25f, 1e-4f) << "the full turn mirrors depth too";
  EXPECT_TRUE(area.Contains(*left.c));
  hero.c->SetDirection(V3(0.0f));
  // A value that no facing could produce from this point, so any write by the next call would
  // show.
  area.worldPosition = V3(9.0f);
  area.UpdateWorldPosition(*hero.c, true);
  EXPECT_EQ(area.worldPosition, V3(9.0f)) << "no facing, no change";
}

// The drawer gives an event away at the first ask, so the second area cannot ask for it again. It
// has to find the name in the list of events already triggered during this use.
TEST_F(AttackTest, AreasAreTestedOnTheirFrameEventOnceAndAlsoWhenAnEarlierAreaFiredIt) {
  // Both out of reach of the attacker's own position, so only the areas' own searches strike.
  CharacterAttack* a = AddAttack("Punch", GROUP::ATTACK0, {2, 0, 0}, 0.5f);
  CharacterAttack::AttackArea second = a->targetAreas[0];
  second.point = {2, 0, 6};
  a->targetAreas.push_back(second);
  // The reach is 0.5 plus the body radius 0.75, so 1.25, and both enemies are at least 2 away from
  // the attacker. They are also 6 apart, so neither area can strike the other's enemy.
  Fighter near = Enemy({2, 0, 0}, "Near");
  Fighter deep = Enemy({2, 0, 6}, "Deep");
  Start();
  a->Begin(false);
  // Keeps the clip running, since an Exec that finds it ended would strike without waiting for the
  // event.
  drawer->playing = true;

  a->Exec();
  EXPECT_EQ(Blows(near) + Blows(deep), 0) << "no event, no test";
  EXPECT_FALSE(a->IsPerformed());

  // Events have to be set after Begin, because playing a clip clears them.
  drawer->events.insert("HIT");
  a->Exec();
  EXPECT_EQ(Blows(near), 1);
  EXPECT_EQ(Blows(deep), 1) << "the second area shares the event that fired once";
  EXPECT_TRUE(a->IsPerformed());
  EXPECT_EQ(a->triggeredEvents(), std::vector<std::string>{"HIT"});

  a->Exec();
  EXPECT_EQ(Blows(near), 1) << "the event was consumed";
}

TEST_F(AttackTest, AClipWithoutEventsStrikesOnceAtItsEndThenTheAttackEnds) {
  CharacterAttack* a = AddAttack("Punch");
  a->animationClipName_hit = "Punch_hit";
  Fighter e = Enemy({1, 0, 0});
  Start();
  int actions = 0;
  a->OnAction.Subscribe([&] { ++actions; });
  a->Begin(false);
  ASSERT_TRUE(drawer->playing);
  // The clip runs and no event comes, so these calls must not strike.
  for (int i = 0; i < 3; ++i) a->Exec();
  EXPECT_EQ(Blows(e), 0);
  drawer->playing = false;  // the clip ends
  // One call does three things: it strikes because no event ever did, records the hit and starts
  // the hit clip. Playing that clip sets the drawer running again, so the test has to stop it once
  // more before the attack can end.
  a->Exec();
  EXPECT_EQ(Blows(e), 1);
  EXPECT_TRUE(a->hitted());
  EXPECT_EQ(a->currentState(), STATE::HIT);
  EXPECT_EQ(drawer->playingSlot, Anim::ATTACK0_HIT);
  drawer->playing = false;
  a->Exec();
  EXPECT_TRUE(a->IsEnded());
  EXPECT_EQ(Blows(e), 1);
  EXPECT_EQ(actions, 1) << "OnAction once per subscription";
}

TEST_F(AttackTest, AMissResetsTheRunOfBlowsAndPlaysTheMissClip) {
  CharacterAttack* a = AddAttack("Punch");
  a->animationClipName_miss = "Punch_miss";
  Start();
  manager->extraSpeed = 1.5f;
  a->Begin(false);
  drawer->events.insert("HIT");
  // The event finds nobody, so the miss is known and the gained speed of 1.5 is lost at once. The
  // miss clip waits until the attack clip has ended.
  a->Exec();
  EXPECT_TRUE(a->missed());
  EXPECT_FLOAT_EQ(manager->extraSpeed, 0.0f);
  drawer->playing = false;
  a->Exec();
  EXPECT_EQ(a->currentState(), STATE::MISS);
  EXPECT_EQ(drawer->playingSlot, Anim::ATTACK0_MISS);
  drawer->playing = false;
  a->Exec();
  EXPECT_TRUE(a->IsEnded());
}

// No miss clip is named, so there is no MISS phase to wait for and the Exec that sees the clip end
// also ends the attack.
TEST_F(AttackTest, AMissWithoutAClipEndsAtOnce) {
  CharacterAttack* a = AddAttack("Punch");
  Start();
  a->Begin(false);
  drawer->playing = false;
  a->Exec();
  EXPECT_TRUE(a->IsEnded());
}

TEST_F(AttackTest, EachBlowCostsAndEarnsChargeWithinZeroToHundredAndSpeedsUp) {
  struct Case {
    const char* what;
    float needed, adding, start;
    bool dontAddCharge;
    int targets;
    float expected;
  };
  // Cost and gain apply to each target struck, not to each use. Three blows at 20 take 100 to 40;
  // from 30 the charge goes to 10, then 0, and stays there. With cost 10 and gain 5, two blows
  // take 50 to 45 and then 40.
  const std::vector<Case> cases = {
      {"three blows cost 60", 20, 0, 100, false, 3, 40},   {"cost stops at 0", 20, 0, 30, false, 3, 0},
      {"gain stops at 100", 0, 15, 90, false, 2, 100},     {"no gain when told", 0, 15, 50, true, 2, 50},
      {"cost and gain per blow", 10, 5, 50, false, 2, 40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TearDown();
    SetUp();
    CharacterAttack* a = AddAttack("Punch", GROUP::ATTACK0, {1, 0, 0}, 2.0f);
    a->specialChargeNeeded = k.needed;
    a->specialChargeAdding = k.adding;
    std::vector<Fighter> enemies;
    for (int i = 0; i < k.targets; ++i) enemies.push_back(Enemy({1, 0, 0.1f * i}, "E" + std::to_string(i)));
    Start();
    // Set after Start and before Begin, so the blows work from exactly this charge.
    hero.stats->specialAttackCharge = k.start;
    a->Begin(k.dontAddCharge);
    a->PerformAttack(true);
    EXPECT_FLOAT_EQ(hero.stats->specialAttackCharge, k.expected);
    // Each blow adds 0.5, so three targets give 1.5. This also shows that blows still land after
    // the charge has run out.
    EXPECT_FLOAT_EQ(manager->extraSpeed, 0.5f * k.targets);
    for (Fighter& e : enemies) engine::Object::DestroyImmediate(e.c->gameObject());
    engine::Object::DestroyImmediate(hero.c->gameObject());
  }
}

// Two separate memories are tested. The one behind the flag is forgotten by Begin; the one behind
// recordHitsInfos lasts over several uses until ClearHitsInfos empties it.
TEST_F(AttackTest, OncePerUseAndOnceEverAreKeptApart) {
  CharacterAttack* once = AddAttack("OncePerUse");
  once->_inflictDamageAlsoIfTargetAlreadyHit = false;
  CharacterAttack* record = AddAttack("Recorded");
  record->recordHitsInfos = true;
  Fighter e = Enemy({1, 0, 0});
  Start();

  once->Begin(false);
  for (int i = 0; i < 3; ++i) once->PerformAttack(true);
  EXPECT_EQ(Blows(e), 1) << "struck once within a use";
  EXPECT_TRUE(once->IsAlreadyAttacked(*e.c));
  once->Begin(false);
  once->PerformAttack(true);
  EXPECT_EQ(Blows(e), 2) << "a new use forgets";

  BlowsTaken().clear();
  record->Begin(false);
  record->PerformAttack(true);
  record->Begin(false);
  record->PerformAttack(true);
  EXPECT_EQ(Blows(e), 1) << "the record outlives the use";
  record->ClearHitsInfos();
  // No Begin is needed in between: emptying the record is enough for the same enemy to be struck
  // again.
  record->PerformAttack(true);
  EXPECT_EQ(Blows(e), 2);
}

TEST_F(AttackTest, TargetsInAHitStateAreSkippedOnlyWhenTheAttackSaysSo) {
  CharacterAttack* a = AddAttack("Punch");
  Fighter e = Enemy({1, 0, 0});
  Start();
  // The hook is static and would reach into later tests; TearDown sets it back to null.
  CharacterAttack::isInHitState = [](const Character&) { return true; };
  a->PerformAttack(true);
  EXPECT_EQ(Blows(e), 1);
  a->_inflictDamageAlsoIfTargetIsInHitState = false;
  a->PerformAttack(true);
  EXPECT_EQ(Blows(e), 1);
  // The first call did strike, so a false result here shows that it belongs to the latest
  // PerformAttack and is not kept from earlier ones.
  EXPECT_FALSE(a->GetResult());
}

TEST_F(AttackTest, TargetAllStrikesFriendsButNeverTheAttacker) {
  // The area lies on the attacker himself, so distance cannot be what spares him when everyone is
  // a target.
  CharacterAttack* a = AddAttack("Punch", GROUP::ATTACK0, {0, 0, 0}, 2.0f);
  Fighter friendly = MakeOpponent("Friend", Character::Faction::GOOD, {1, 0, 0});
  Start();
  a->PerformAttack(true);
  EXPECT_EQ(Blows(friendly), 0);
  a->target = CharacterAttack::TARGET::ALL;
  a->PerformAttack(true);
  EXPECT_EQ(Blows(friendly), 1);
  EXPECT_EQ(Blows(hero), 0);
}

TEST_F(AttackTest, PropsAreHitByTheRayAheadOrTheSphereAtBlowHeight) {
  CharacterAttack* a = AddAttack("Kick", GROUP::ATTACK0, {2, 0, 0}, 1.0f);
  a->targetAreas[0].damage = 7.0f;
  a->type = CharacterAttack::TYPE::DOWN;
  // A box of size 1 centred at 1.5 spans 1 to 2 along x, so it stands right in front of the hero
  // at ground height.
  RecordingProp* ahead = MakeProp({1.5f, 0, 0});
  Start();
  runner.Step(1);
  EXPECT_TRUE(a->PerformAttackOnOtherColliders(a->targetAreas[0], 1.0f));
  EXPECT_EQ(ahead->hits, std::vector<float>{7.0f});

  engine::Object::DestroyImmediate(ahead->gameObject());
  // The cube is just 0.2 wide and sits at Y_UP, so whether it is struck depends on the height at
  // which the blow looks, not on the size of the prop.
  RecordingProp* high = MakeProp({2, CharacterAttack::Y_UP, 0}, {0.2f, 0.2f, 0.2f});
  runner.Step(1);
  // PerformAttackOnOtherColliders is called directly here, so the test itself brings the area's
  // world position up to date first.
  a->targetAreas[0].UpdateWorldPosition(*hero.c, true);
  EXPECT_FALSE(a->PerformAttackOnOtherColliders(a->targetAreas[0], 1.0f)) << "a low blow looks low";
  a->type = CharacterAttack::TYPE::UP;
  EXPECT_TRUE(a->PerformAttackOnOtherColliders(a->targetAreas[0], 1.0f));
  EXPECT_EQ(high->hits.size(), 1u);
  // The prop is still in place and was struck a moment ago, so the switch alone makes this fail.
  a->hitOnBreakableObjectEnabled = false;
  EXPECT_FALSE(a->PerformAttackOnOtherColliders(a->targetAreas[0], 1.0f));
}

TEST_F(AttackTest, ClipsPlayInTheGroupsSlotAtTheSpedUpRate) {
  struct Case {
    GROUP group;
    bool speedUp;
    float extraSpeed;
    Anim slot;
    float fps;
  };
  // The rate is 12 times one plus the extra speed: 0.5 gives 18. An extra speed of 5 would give 72
  // but stops at 36, three times the base. Without animSpeedUp the extra speed is ignored. The
  // fallback group shares the slot of ATTACK0.
  const std::vector<Case> cases = {
      {GROUP::ATTACK0, true, 0.0f, Anim::ATTACK0, 12},          {GROUP::ATTACK0, true, 0.5f, Anim::ATTACK0, 18},
      {GROUP::ATTACK1, true, 5.0f, Anim::ATTACK1, 36},          {GROUP::COMBO0, false, 5.0f, Anim::ATTACK2, 12},
      {GROUP::ATTACK1_FALLBACK, true, 0.0f, Anim::ATTACK0, 12},
  };
  CharacterAttack* a = AddAttack("Punch");
  Start();
  for (const Case& k : cases) {
    a->group = k.group;
    a->animSpeedUp = k.speedUp;
    manager->extraSpeed = k.extraSpeed;
    a->Begin(false);
    EXPECT_EQ(drawer->playingSlot, k.slot) << static_cast<int>(k.group);
    EXPECT_FLOAT_EQ(drawer->lastFps, k.fps) << static_cast<int>(k.group);
    // One attack runs through all the cases, so Begin has to bind its clip to the slot of the
    // current group each time.
    EXPECT_EQ(drawer->GetAnimationClipName(k.slot, ""), "Punch_clip");
  }
  // The fallback group stays in the plain ATTACK0 slot even for the HIT state, unlike COMBO0,
  // whose miss has a slot of its own.
  EXPECT_EQ(CharacterAttack::AnimationFor(GROUP::ATTACK1_FALLBACK, STATE::HIT), Anim::ATTACK0);
  EXPECT_EQ(CharacterAttack::AnimationFor(GROUP::COMBO0, STATE::MISS), Anim::ATTACK2_MISS);
}

TEST_F(AttackTest, BlowsAreIgnoredOnceTheAttackHasGotGoing) {
  CharacterAttack* a = AddAttack("Punch");
  Start();
  a->Begin(false);
  drawer->playing = true;
  EXPECT_FALSE(a->ignoreHits());
  runner.Step(12);  // 0.2 s of frames
  for (int i = 0; i < 12; ++i) a->Exec();
  EXPECT_TRUE(a->ignoreHits());
  // stopOnHit overrides the time already passed, so a blow can interrupt such an attack at any
  // point tested here.
  a->stopOnHit = true;
  EXPECT_FALSE(a->ignoreHits());
}

TEST_F(AttackTest, TheCurrentAreaIsTheBlowsAreaElseTheFirst) {
  CharacterAttack* a = AddAttack("Punch");
  CharacterAttack::AttackArea far = a->targetAreas[0];
  far.point = {4, 0, 0};
  far.damage = 3.0f;
  a->targetAreas.push_back(far);
  // At 4 the enemy is 3 away from the first area, beyond its reach of 1.75, so the blow can come
  // from the second area alone.
  Fighter e = Enemy({4, 0, 0});
  Start();
  EXPECT_EQ(a->GetCurrentArea(), &a->targetAreas[0]);
  a->PerformAttack(true);
  ASSERT_NE(a->GetCurrentArea(), nullptr);
  EXPECT_FLOAT_EQ(a->GetCurrentArea()->damage, 3.0f);
  // A blow has already chosen an area, yet with the list emptied the answer must be null and not a
  // pointer to a removed element.
  a->targetAreas.clear();
  EXPECT_EQ(a->GetCurrentArea(), nullptr);
}

// Goes through the same steps as a loaded scene: parse the text, build the objects, activate them.
// Enum values are given by name, and a button left out of a combo step is simply absent from the
// data.
TEST_F(AttackTest, TemplateDataSetsAttacksAreasAndCombos) {
  nlohmann::json doc;
  engine::SceneLoader::Parse(R"({"objects": [{"name": "T", "children": [{"name": "HammerFist", "components": [
      {"type": "CharacterAttack", "group": "COMBO0", "attackType": "DOWN", "limb": "HAND_BOTH", "specialChargeNeeded": 40,
       "animationClipName_attack": "hammer", "sfxMiss": "event:/X/MISS",
       "targetAreas": [{"point": [1.5, 0, 0], "radius": 1.2, "damage": 2, "animationEventName": "HIT2",
                        "maxHittedCharacter": 1, "pushRange": [2, 3]}],
       "combo": {"name": "hf", "inputStates": [{"attack1": "DOWN"}, {"attack0": "DOWN", "attack1": "PRESSING"}]}}
      ]}]}]})",
                             "t.json", doc);
  engine::SceneLoader::Activate(engine::SceneLoader::Build(doc, "t.json", false));
  // The attack sits on the child "HammerFist", not on the root "T", so it is looked up among the
  // children.
  auto* a = engine::Object::Find("T")->GetComponentInChildren<CharacterAttack>(true);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->group, GROUP::COMBO0);
  EXPECT_EQ(a->type, CharacterAttack::TYPE::DOWN);
  EXPECT_EQ(a->limb, CharacterAttack::LIMB::HAND_BOTH);
  EXPECT_FLOAT_EQ(a->specialChargeNeeded, 40.0f);
  ASSERT_EQ(a->targetAreas.size(), 1u);
  EXPECT_EQ(a->targetAreas[0].animationEventName, "HIT2");
  EXPECT_EQ(a->targetAreas[0].pushRange, engine::Vector2(2, 3));
  ASSERT_EQ(a->combo.inputStates.size(), 2u);
  EXPECT_EQ(a->combo.inputStates[1].attack1, qor::InputState::ButtonState::PRESSING);
}

// Both drains ask for more than is there, 8 from a health of 5 and 4 from a charge of 3, and must
// stop at 0 instead of going to -3 and -1.
TEST(StatsMend, DrainsKeepHealthAndChargeInRange) {
  qor::CharacterStats s;
  s.health = 5.0f;
  s.TakeHealth(8.0f);
  EXPECT_EQ(s.health, 0.0f);
  s.specialAttackCharge = 3.0f;
  s.AddSpecialCharge(-4.0f);
  EXPECT_EQ(s.specialAttackCharge, 0.0f);
}

}  // namespace
