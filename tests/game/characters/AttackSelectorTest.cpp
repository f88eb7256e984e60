// Attack manager, sets and selectors: picks by mode with a seeded random source, fallbacks and their
// log lines, sets by held item and state, the forced push and the second hero's re-tuning.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/items/PickableItem.h"
#include "tests/game/characters/AttackFixture.h"

using namespace qortest;
using GROUP = CharacterAttack::GROUP;
using MODE = CharacterAttackManager::SELECTION_MODE;
using qor::CharacterAttackSelector_GORM;
using qor::CharacterAttackSelector_VALIX;
using qor::CharacterInteractions;
using qor::PickableItem;
using V3 = engine::Vector3;

namespace {

// Picks attacks through a real CharacterAttackManager and checks by name which one came out. Each
// test first adds attacks or fills a selector's sets, then calls Start, then changes hands,
// facing, position or a static hook and calls Pick again. The manager keeps its current attack
// between picks, so later expectations in a test can depend on earlier steps. Static hooks and
// forced names outlive a test body and are reset by AttackTest::TearDown.
struct Selectors : AttackTest {
  // Chooses anew and reads the result back from the manager. A null current attack becomes an
  // empty string, so a test can check for no attack without touching a null pointer.
  std::string Pick(GROUP g) {
    manager->ChooseSetAndAttack(g);
    CharacterAttack* a = manager->GetCurrentAttack();
    return a ? a->name() : "";
  }
  // Creates a new item on each call and sets its type before the hand receives it. The item is
  // returned so that a test can move the same one to the other hand.
  PickableItem* Hold(int hand, PickableItem::Type type) {
    auto* item = engine::Object::Create("Item")->AddComponent<PickableItem>();
    item->type = type;
    hero.c->interactions()->GetHand(hand)->AddItem(item);
    return item;
  }
  /// A selector of type T with its named attacks in sets (attacks live under "Sets", outside the
  /// manager's own children, so the default set holds only "Default").
  template <typename T>
  T* AddSelector() {
    manager->selectionMode = MODE::CUSTOM_SELECTOR;
    AddAttack("Default");
    return manager->gameObject()->AddComponent<T>();
  }
  // Created on first use and shared by all sets of one test, so every filled attack has a parent
  // that is not below the manager.
  engine::Object* sets() {
    if (!_sets) _sets = engine::Object::Create("Sets");
    return _sets;
  }
  // Appends to the set in the order of the names, which lets tests address the attacks by index.
  // With the default group, Pick(ATTACK0) can find them.
  void Fill(qor::CharacterAttackSet& set, const std::vector<std::string>& names, GROUP g = GROUP::ATTACK0) {
    for (const std::string& n : names) set.attacks.emplace_back(AddAttack(n, g, {1, 0, 0}, 1.0f, sets()));
  }

 private:
  engine::Object* _sets = nullptr;
};

// The expected list is built by replaying the same seed with one Range(0, 3) per pick. The test
// therefore fixes both the number of draws a pick makes and the range it draws from: an extra draw
// would shift all later names.
TEST_F(Selectors, RandomPicksFollowTheSeededSourceAndFirstTakesTheFirst) {
  for (const char* n : {"A", "B", "C"}) AddAttack(n);
  AddAttack("Kick", GROUP::ATTACK1);
  Start();
  const std::vector<std::string> names = {"A", "B", "C"};
  // Seeded after Start, so a pick made while starting cannot use up draws of the compared
  // sequence.
  engine::Random::InitState(1234);
  std::vector<std::string> got;
  for (int i = 0; i < 30; ++i) got.push_back(Pick(GROUP::ATTACK0));
  engine::Random::InitState(1234);
  std::vector<std::string> expected;
  // The upper bound is exclusive, so the indices are 0, 1 and 2. "Kick" belongs to another group
  // and must not widen the range to 4.
  for (int i = 0; i < 30; ++i) expected.push_back(names[static_cast<std::size_t>(engine::Random::Range(0, 3))]);
  EXPECT_EQ(got, expected);
  EXPECT_NE(std::count(got.begin(), got.end(), "C"), 0) << "the last one is reachable";
  EXPECT_EQ(Pick(GROUP::ATTACK1), "Kick");

  manager->selectionMode = MODE::FIRST;
  EXPECT_EQ(Pick(GROUP::ATTACK0), "A");
}

// The first attack is "Push" because it was added first. An unknown group, an unknown name and a
// removal by unknown name all end at it, which is why the order of the two AddAttack calls
// matters.
TEST_F(Selectors, MissingGroupsAndNamesFallBackToTheFirstAttackWithTheirLines) {
  AddAttack("Push");
  AddAttack("Kick");
  Start();
  engine::LogCapture log;
  EXPECT_EQ(Pick(GROUP::ATTACK1), "Push");
  EXPECT_TRUE(
      log.Contains("Hero has no attacks of group ATTACK1: Fallbacking to first attack found", engine::LogLevel::Error));
  manager->SetAttack("Kick");
  EXPECT_EQ(manager->GetCurrentAttack()->name(), "Kick");
  manager->SetAttack("Nope");
  EXPECT_EQ(manager->GetCurrentAttack()->name(), "Push");
  EXPECT_TRUE(
      log.Contains("attack 'Nope' not found for Hero: Fallbacking to first attack found", engine::LogLevel::Error));
  manager->RemoveAttack("Nope");  // the fallback is what goes
  EXPECT_EQ(manager->GetByName("Kick")->name(), "Kick");
  // Two attacks less the removed fallback "Push" leaves "Kick" alone in the set.
  EXPECT_EQ(manager->defaultSet().attacks.size(), 1u);
  manager->RemoveAttack("Kick");
  EXPECT_FALSE(manager->HasAttacks());
  // With the set empty there is nothing to fall back to, so the current attack is null and an
  // error line is logged.
  EXPECT_EQ(Pick(GROUP::ATTACK0), "");
  EXPECT_TRUE(log.Contains("Hero has no attacks!!", engine::LogLevel::Error));
}

TEST_F(Selectors, AFighterAlwaysHasACurrentAttackAfterStart) {
  AddAttack("Jab");
  Start();
  ASSERT_NE(manager->GetCurrentAttack(), nullptr);
  EXPECT_EQ(manager->GetCurrentAttack()->name(), "Jab");
  EXPECT_EQ(manager->GetCurrentAttack()->manager(), manager);
  // A group without attacks gives a null pointer, not an empty list, so callers have to check
  // before they walk it.
  ASSERT_NE(manager->GetAllFromGroup(GROUP::ATTACK0), nullptr);
  EXPECT_EQ(manager->GetAllFromGroup(GROUP::COMBO0), nullptr);
}

TEST_F(Selectors, AnAttackForcedBeforeStartSurvivesStartsFirstPick) {
  AddAttack("Jab");
  CharacterAttack* counter = AddAttack("Counter");
  // FIRST would choose "Jab", so finding "Counter" after Start shows that the earlier choice was
  // kept and not picked again by luck.
  manager->selectionMode = MODE::FIRST;
  manager->SetAttack(counter);
  Start();
  EXPECT_EQ(manager->GetCurrentAttack(), counter);
}

// "High" keeps the default type and "Low" is a DOWN attack. A prop ahead at ground height narrows
// the group to the low one.
TEST_F(Selectors, HeightCheckAimsAtAPropAheadAtItsHeight) {
  CharacterAttack* high = AddAttack("High");
  CharacterAttack* low = AddAttack("Low");
  low->type = CharacterAttack::TYPE::DOWN;
  manager->selectionMode = MODE::RANDOM_HEIGHTCHECK;
  Start();
  std::set<std::string> free;
  // With even picks between two attacks, 40 tries miss one of them with a chance of about 1 in 2
  // to the power 39, so the check needs no seed.
  for (int i = 0; i < 40; ++i) free.insert(Pick(GROUP::ATTACK0));
  EXPECT_EQ(free, (std::set<std::string>{"High", "Low"})) << "nothing ahead: the whole group";
  MakeProp({2, 0, 0});
  // The step lets the new prop start before the picks look for it.
  runner.Step(1);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Pick(GROUP::ATTACK0), "Low");
  hero.c->SetDirection({-1, 0, 0});
  std::set<std::string> behind;
  for (int i = 0; i < 40; ++i) behind.insert(Pick(GROUP::ATTACK0));
  EXPECT_EQ(behind.size(), 2u) << "the prop is behind";
  (void)high;
}

TEST_F(Selectors, DirectionModeMatchesTheFacing) {
  CharacterAttack* side = AddAttack("Side");
  CharacterAttack* front = AddAttack("Front");
  front->direction = CharacterAttack::DIRECTION::FRONT;
  CharacterAttack* back = AddAttack("Back");
  back->direction = CharacterAttack::DIRECTION::BACK;
  manager->selectionMode = MODE::DIRECTION;
  Start();
  struct Case {
    V3 facing;
    std::string expected;
  };
  // Depth decides between back and front, and a facing mainly along x counts as side: in the last
  // case x is 1 against a depth of 0.5, so "Side" wins although the depth is not zero.
  for (const Case& k :
       std::vector<Case>{{{0, 0, 1}, "Back"}, {{0, 0, -1}, "Front"}, {{1, 0, 0}, "Side"}, {{-1, 0, 0.5f}, "Side"}}) {
    hero.c->SetDirection(k.facing);
    EXPECT_EQ(Pick(GROUP::ATTACK0), k.expected) << k.facing.x << "," << k.facing.z;
  }
  (void)side;
}

TEST_F(Selectors, TheFirstHerosSetFollowsTheFirstItemInHand) {
  auto* sel = AddSelector<CharacterAttackSelector_GORM>();
  Fill(sel->standardSet, {"Std"});
  Fill(sel->bigItemInHandSet, {"Big"});
  Fill(sel->panItemInHandSet_R, {"PanR"});
  Fill(sel->panItemInHandSet_L, {"PanL"});
  Start();
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Std");
  PickableItem* pan = Hold(CharacterInteractions::LEFT, PickableItem::Type::PAN);
  EXPECT_EQ(Pick(GROUP::ATTACK0), "PanL");
  // The left hand is emptied first, so the pan is held in one hand when the right-hand set is
  // expected.
  hero.c->interactions()->GetHand(CharacterInteractions::LEFT)->RemoveItem();
  hero.c->interactions()->GetHand(CharacterInteractions::RIGHT)->AddItem(pan);
  EXPECT_EQ(Pick(GROUP::ATTACK0), "PanR");
  hero.c->interactions()->GetHand(CharacterInteractions::RIGHT)->RemoveItem();
  Hold(CharacterInteractions::LEFT, PickableItem::Type::BIG_BOX);
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Big");
  // The big box is still in the left hand. The small box on the right is looked at first and has
  // no set of its own, so the standard set is used.
  Hold(CharacterInteractions::RIGHT, PickableItem::Type::SMALL_BOX);
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Std") << "only the first item counts";
}

TEST_F(Selectors, TheSecondHeroLooksAtTheRightHandAndAtBeingHeld) {
  auto* sel = AddSelector<CharacterAttackSelector_VALIX>();
  Fill(sel->standardSet, {"Std"});
  Fill(sel->stickInHandSet, {"Stick"});
  Fill(sel->blockedSet, {"Held"});
  Fill(sel->panItemInHandSet, {"Pan"});
  Start();
  Hold(CharacterInteractions::LEFT, PickableItem::Type::STICK);
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Std") << "a stick in the left hand only";
  Hold(CharacterInteractions::RIGHT, PickableItem::Type::STICK);
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Stick");
  hero.c->interactions()->GetHand(CharacterInteractions::RIGHT)->RemoveItem();
  Hold(CharacterInteractions::RIGHT, PickableItem::Type::PAN);
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Pan");
  // The right hand still holds the pan here, so this also shows that being held takes precedence
  // over the item.
  CharacterAttackSelector_VALIX::isHeldState = [](const Character&) { return true; };
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Held");
}

TEST_F(Selectors, TheForcedPushIsTakenOnceByEitherHeroOfThatKind) {
  auto* sel = AddSelector<CharacterAttackSelector_GORM>();
  Fill(sel->standardSet, {"Jab", "Push"});
  // Moved out of ATTACK0 so that an ordinary pick of that group can yield nothing but "Jab".
  // "Push" can then come out of Pick(ATTACK0) only by force.
  sel->standardSet.attacks.back()->group = GROUP::ATTACK1;
  manager->selectionMode = MODE::CUSTOM_SELECTOR;
  Start();
  // Any text that is not empty sets off the push here; it does not have to name the attack. The
  // pick clears it, so the next one is ordinary again.
  CharacterAttackSelector_GORM::forceNextAttack = "anything";
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Push");
  EXPECT_TRUE(CharacterAttackSelector_GORM::forceNextAttack.empty());
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Jab");
  CharacterAttackSelector_VALIX::forceNextAttack = "Push";
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Jab") << "the other hero's switch is his own";
}

// Start does the re-tuning, so the values are set before it and read after it. "Other" matches no
// name and keeps its group and its 30, which shows that the change goes by name.
TEST_F(Selectors, TheSecondHerosAttacksAreRetunedByName) {
  auto* sel = AddSelector<CharacterAttackSelector_VALIX>();
  Fill(sel->standardSet, {"Stick_Kick", "HeavySlap", "HammerFist", "HammerFist_DOUBLE", "Other"});
  Fill(sel->stickInHandSet, {"StickOnly"});
  // Both sets now refer to the same attack object, so a pass over each set changes it twice and
  // its gain falls from 25 to 5.
  sel->stickInHandSet.attacks.push_back(sel->standardSet.attacks[1]);  // "HeavySlap" in both sets
  for (auto& r : sel->standardSet.attacks) {
    r->specialChargeNeeded = 30.0f;
    r->specialChargeAdding = 25.0f;
  }
  Start();
  const auto& a = sel->standardSet.attacks;
  EXPECT_EQ(a[0]->specialChargeNeeded, 0.0f);
  EXPECT_EQ(a[1]->group, GROUP::ATTACK1_FALLBACK);
  EXPECT_EQ(a[1]->specialChargeAdding, 5.0f) << "listed in both sets: lowered twice";
  EXPECT_EQ(a[2]->group, GROUP::COMBO0);
  // The combo is two steps: press attack1 alone, then press attack0 while attack1 is still held
  // down.
  ASSERT_EQ(a[2]->combo.inputStates.size(), 2u);
  EXPECT_EQ(a[2]->combo.inputStates[0].attack1, qor::InputState::ButtonState::DOWN);
  EXPECT_EQ(a[2]->combo.inputStates[0].attack0, qor::InputState::ButtonState::OFF);
  EXPECT_EQ(a[2]->combo.inputStates[1].attack0, qor::InputState::ButtonState::DOWN);
  EXPECT_EQ(a[2]->combo.inputStates[1].attack1, qor::InputState::ButtonState::PRESSING);
  EXPECT_EQ(a[3]->group, GROUP::COMBO0);
  EXPECT_EQ(a[4]->group, GROUP::ATTACK0);
  EXPECT_EQ(a[4]->specialChargeNeeded, 30.0f);
  // The combo listener walks the combo group of the current set.
  const auto* combos = manager->GetAllFromGroup(GROUP::COMBO0);
  // Both hammer attacks were filled in as ATTACK0, so finding them here shows that the lookup sees
  // the groups as they are after the re-tuning.
  ASSERT_NE(combos, nullptr);
  EXPECT_EQ(combos->size(), 2u);
}

TEST_F(Selectors, ACustomModeWithoutASelectorSaysSoAndUsesTheDefaultSet) {
  manager->selectionMode = MODE::CUSTOM_SELECTOR;
  AddAttack("Jab");
  // Captures from before Start, because the line is logged while the manager starts.
  engine::LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains("You selected CUSTOM_SELECTOR, so please add a CharacterAttackSelector component here",
                           engine::LogLevel::Error));
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Jab");
}

TEST_F(Selectors, TheWesternBossFightsOnTheBridgeWithItsOwnSet) {
  auto* sel = AddSelector<qor::CharacterAttackSelector_ZOLTAN>();
  Fill(sel->standardSet, {"Ground"});
  Fill(sel->bridgeSet, {"Bridge"});
  Start();
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Ground");
  // Height alone changes the set: the boss stands at 0 for "Ground" and at 3.5 for "Bridge".
  hero.c->transform().SetPosition({0, 3.5f, 0});
  EXPECT_EQ(Pick(GROUP::ATTACK0), "Bridge");
}

}  // namespace
