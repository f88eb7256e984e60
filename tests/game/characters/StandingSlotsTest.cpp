/*
 * Checks how fighters book, fill and lose the standing slots around another fighter, and how two
 * hero layout managers pick which slots stay open. Bookings take effect on the call itself, while
 * arrival, the walkable-area test and the layout draws need frames, so most tests act, step the
 * runner and then read slot states. Plain owners get their slots as offsets from their own
 * position. Heroes come from a separate builder that puts in a layout manager with scripted draws,
 * which makes both the chosen layout and the time of each draw predictable.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterSlotsManager_GORM.h"
#include "game/characters/CharacterSlotsManager_VALIX.h"
#include "tests/game/core/LevelFixture.h"

using qor::CharacterSlot;
using qor::CharacterSlotsManager_GORM;
using qor::CharacterSlotsManager_VALIX;
using qortest::Character;
using qortest::Driver;
using qortest::Fighter;
using qortest::MakeFighter;
using State = CharacterSlot::State;
using F = Character::Faction;
using V3 = engine::Vector3;

namespace {

/// A hero layout whose draws are scripted (the last one repeats) and whose draw times are kept.
template <typename Base>
struct Scripted : Base {
  // Starts with a single 0, and the last entry is never popped, so front() stays valid as long as
  // a test assigns at least one value. {69, 70} yields 69, 70, 70 and so on.
  std::deque<int> draws{0};
  // One game time per draw, so the size tells how many draws were made and neighbouring entries
  // tell how long a layout was held.
  std::vector<float> drawTimes;
  int DrawPercent() override {
    drawTimes.push_back(engine::Time::time());
    const int d = draws.front();
    if (draws.size() > 1) draws.pop_front();
    return d;
  }
};

struct StandingSlots : qortest::LevelTest {
  /// Moves `f` to `x` on the ground line and runs one frame.
  void MoveTo(Fighter& f, float x) {
    // The position is written directly, so the fighter jumps there; the step then gives slots a
    // frame in which to notice the new distance.
    f.c->transform().SetPosition({x, 0, 0});
    runner.Step(1);
  }
};

// Both bookers stand 18 units from the nearest slot and no frame runs after the first booking, so
// every state change here comes from a direct call and none from arriving.
TEST_F(StandingSlots, BookingTakesOneSlotPerBookerAndOvertakesOnlyOnTheWay) {
  Fighter owner = MakeFighter("Owner", F::GOOD, {0, 0, 0}, Driver::CPU, {{-2, 0, 0}, {2, 0, 0}});
  Fighter a = MakeFighter("A", F::EVIL, {-20, 0, 0});
  Fighter b = MakeFighter("B", F::EVIL, {20, 0, 0});
  runner.Step(1);
  CharacterSlot* left = owner.slotList[0];
  CharacterSlot* right = owner.slotList[1];

  ASSERT_TRUE(left->Book(a.c));
  EXPECT_EQ(left->state(), State::BOOKED);
  EXPECT_EQ(a.c->GetBookedSlot(), left);
  // A second booking gives the first slot up.
  ASSERT_TRUE(right->Book(a.c));
  EXPECT_EQ(left->state(), State::FREE);
  EXPECT_EQ(left->GetItem(), nullptr);
  EXPECT_EQ(a.c->GetBookedSlot(), right);
  // Another booker takes over a slot someone is walking to.
  ASSERT_TRUE(right->Book(b.c));
  EXPECT_TRUE(right->HasItem(b.c));
  EXPECT_EQ(a.c->GetBookedSlot(), nullptr);
  // A FULL or OFF slot refuses, and the booker keeps what it had.
  ASSERT_TRUE(left->Book(a.c));
  // FULL is forced by hand, since B is still at x = 20 and never comes near the slot.
  right->SetState(State::FULL);
  EXPECT_FALSE(right->Book(a.c));
  // The refusal has to come before the old booking is given up; otherwise A would end with no slot
  // at all.
  EXPECT_EQ(a.c->GetBookedSlot(), left);
  EXPECT_TRUE(right->HasItem(b.c));
  // Turning the slot off also throws out its booker, even though the slot was FULL.
  right->Toggle(false, false);
  EXPECT_EQ(b.c->GetBookedSlot(), nullptr);
  EXPECT_FALSE(right->Book(a.c));
  EXPECT_EQ(a.c->GetBookedSlot(), left);
  // Unbooking a closed slot keeps it closed.
  right->UnBook();
  // Going back to FREE here would make a closed slot bookable again.
  EXPECT_EQ(right->state(), State::OFF);
}

TEST_F(StandingSlots, ArrivingFillsAndWalkingAwayFrees) {
  Fighter owner = MakeFighter("Owner", F::GOOD, {0, 0, 0}, Driver::CPU, {{3, 0, 0}});
  Fighter booker = MakeFighter("Booker", F::EVIL, {10, 0, 0});
  runner.Step(1);
  CharacterSlot* slot = owner.slotList[0];
  ASSERT_TRUE(slot->Book(booker.c));
  struct Step {
    // Measured along x from the slot, which lies at x = 3; 0.7 puts the booker at 3.7.
    float distance;
    State expected;
  };
  // The steps build on each other. 0.7 is too far to fill a booked slot and 0.4 is near enough,
  // yet once FULL the slot survives 0.9 and is given up only at 1.1. The gap between filling and
  // freeing keeps a fighter who shifts a little from losing its place.
  const Step walk[] = {{0.7f, State::BOOKED}, {0.4f, State::FULL}, {0.9f, State::FULL}, {1.1f, State::FREE}};
  for (const Step& s : walk) {
    MoveTo(booker, 3.0f + s.distance);
    EXPECT_EQ(slot->state(), s.expected) << "at " << s.distance;
  }
  // Both ends of the booking must be cleared, the booker's link to the slot as well as the slot's
  // link to the booker.
  EXPECT_EQ(booker.c->GetBookedSlot(), nullptr);
  EXPECT_EQ(slot->GetItem(), nullptr);
}

TEST_F(StandingSlots, ADestroyedBookerFreesItsSlot) {
  Fighter owner = MakeFighter("Owner", F::GOOD, {0, 0, 0}, Driver::CPU, {{3, 0, 0}});
  // Only 0.2 from the slot at x = 3, so a single frame after booking is enough to fill it.
  Fighter booker = MakeFighter("Booker", F::EVIL, {3.2f, 0, 0});
  runner.Step(1);
  CharacterSlot* slot = owner.slotList[0];
  ASSERT_TRUE(slot->Book(booker.c));
  runner.Step(1);
  ASSERT_EQ(slot->state(), State::FULL);
  engine::Object::DestroyImmediate(booker.c->gameObject());
  // The item already reads as null without a frame; the state is expected to be FREE only after
  // the next one.
  EXPECT_EQ(slot->GetItem(), nullptr);
  runner.Step(1);
  EXPECT_EQ(slot->state(), State::FREE);
}

TEST_F(StandingSlots, SlotsPastTheMeshEdgeCloseUntilTheWayIsClear) {
  qortest::MakeGround(20.0f);  // walkable from -10 to 10
  // From x = 8 the offsets put the first and third slots at x = 12, past the edge at 10, and the
  // second at x = 4, well inside.
  Fighter owner = MakeFighter("Owner", F::GOOD, {8, 0, 0}, Driver::CPU, {{4, 0, 0}, {-4, 0, 0}, {4, 0, 1}});
  Fighter booker = MakeFighter("Booker", F::EVIL, {-8, 0, 0});
  CharacterSlot* wall = owner.slotList[0];
  CharacterSlot* open = owner.slotList[1];
  CharacterSlot* disabled = owner.slotList[2];
  // Set before the first frame, so the walkable-area test never meets this slot enabled.
  disabled->Disable();
  runner.Step(1);

  EXPECT_EQ(wall->state(), State::OFF);
  EXPECT_LT(wall->transform().position().x, 10.0f);  // moved back to the edge of the walkable area
  EXPECT_EQ(open->state(), State::FREE);
  EXPECT_EQ(disabled->state(), State::FREE);  // a disabled slot is not closed by the mesh either
  EXPECT_FALSE(wall->Book(booker.c));
  // Closed by hand to check the other direction later: the mesh test must not reopen a disabled
  // slot either.
  disabled->SetState(State::OFF);

  // Standing still: it stays closed across tests.
  runner.StepSeconds(0.7);
  // The slot itself now stands inside the walkable area, so its current position does not prove
  // the way clear and must not reopen it.
  EXPECT_EQ(wall->state(), State::OFF);

  // Moving away: open again within one test period, back at its laid-out place.
  owner.c->transform().SetPosition({0, 0, 0});
  // With the owner at 0 the laid-out place is x = 4, inside the edge at 10. The extra 0.05 s lets
  // the periodic test come round.
  runner.StepSeconds(CharacterSlot::CLAMP_PERIOD + 0.05);
  EXPECT_EQ(wall->state(), State::FREE);
  EXPECT_NEAR(wall->transform().position().x, 4.0f, 1e-4f);
  EXPECT_EQ(disabled->state(), State::OFF);
}

// The first argument turns the slot on or off, the second says whether the disabled flag moves
// with it. With false the flag keeps its value, and a slot that is already disabled ignores the
// call.
TEST_F(StandingSlots, ToggleRespectsTheDisabledFlag) {
  Fighter owner = MakeFighter("Owner", F::GOOD, {0, 0, 0}, Driver::CPU, {{2, 0, 0}});
  Fighter booker = MakeFighter("Booker", F::EVIL, {20, 0, 0});
  runner.Step(1);
  CharacterSlot* s = owner.slotList[0];

  ASSERT_TRUE(s->Book(booker.c));
  s->Toggle(false, true);  // off and disabled: the booker loses it
  EXPECT_EQ(s->state(), State::OFF);
  EXPECT_TRUE(s->disabled());
  EXPECT_EQ(booker.c->GetBookedSlot(), nullptr);
  s->Toggle(true, false);  // a plain toggle leaves a disabled slot alone
  EXPECT_EQ(s->state(), State::OFF);
  s->Toggle(true, true);
  EXPECT_EQ(s->state(), State::FREE);
  EXPECT_FALSE(s->disabled());
  s->Toggle(false, false);
  EXPECT_EQ(s->state(), State::OFF);
  EXPECT_FALSE(s->disabled());
  s->Toggle(true, false);
  EXPECT_EQ(s->state(), State::FREE);
  // Enable and Disable touch the flag only.
  s->Disable();
  EXPECT_EQ(s->state(), State::FREE);
  s->Enable();
  EXPECT_FALSE(s->disabled());
}

TEST_F(StandingSlots, FrontRearTopAndBottomGroups) {
  Fighter owner = MakeFighter("Owner", F::GOOD, {0, 0, 0}, Driver::CPU,
                              {{2, 0, 1}, {-2, 0, 1}, {0, 0, 2}, {2, 0, -1}});
  // 1 marks a slot that is in front at the start and behind once the owner faces negative x; -1 is
  // the reverse, and 0 belongs to neither group.
  const int front[] = {1, -1, 0, 1};
  const bool top[] = {true, true, false, false};
  for (std::size_t i = 0; i < 4; ++i) {
    owner.slotList[i]->isFrontForDirection = front[i];
    owner.slotList[i]->isTop = top[i];
    // True for the last slot only. The third is neither top nor bottom, which leaves it out of all
    // four groups.
    owner.slotList[i]->isBottom = !top[i] && front[i] != 0;
  }
  runner.Step(1);
  auto& s = owner.slotList;
  using List = std::vector<CharacterSlot*>;
  EXPECT_EQ(owner.slots->GetFrontSlots(), (List{s[0], s[3]}));
  EXPECT_EQ(owner.slots->GetRearSlots(), (List{s[1]}));
  // A small negative x is enough to swap front and rear, and the slots need no frame to follow.
  owner.c->SetDirection({-0.3f, 0, 0});
  EXPECT_EQ(owner.slots->GetFrontSlots(), (List{s[1]}));
  EXPECT_EQ(owner.slots->GetRearSlots(), (List{s[0], s[3]}));

  EXPECT_EQ(owner.slots->GetTopSlots(), (List{s[0], s[1]}));
  EXPECT_EQ(owner.slots->GetBottomSlots(), (List{s[3]}));
  // Gathered once: later flag changes do not move slots between groups; destroyed ones drop out.
  s[2]->isTop = true;
  EXPECT_EQ(owner.slots->GetTopSlots(), (List{s[0], s[1]}));
  // The test's own list still holds this pointer afterwards, so s[0] must not be used again.
  engine::Object::DestroyImmediate(s[0]->gameObject());
  EXPECT_EQ(owner.slots->GetTopSlots(), (List{s[1]}));
  EXPECT_EQ(owner.slots->GetSlots().size(), 3u);
}

TEST_F(StandingSlots, HeroLayoutTables) {
  using G = CharacterSlotsManager_GORM::STATE;
  struct GormCase {
    // n is the enemy count after any reduction for a computer-driven hero, a the percentage drawn.
    int n, a;
    G expected;
  };
  // Rows sit on both sides of a threshold: with n = 3 a draw of 69 gives single attacks and 70
  // gives attacks, while with n = 2 the switch to the automatic punch lies between 89 and 90.
  // Negative n is ordinary input, as a computer-driven hero facing nobody gets -4.
  const GormCase gorm[] = {
      {4, 20, G::PREFER_SINGLE_ATTACKS}, {9, 21, G::PREFER_BLOCK},           {3, 70, G::PREFER_ATTACKS},
      {3, 69, G::PREFER_SINGLE_ATTACKS}, {2, 90, G::PREFER_AUTOFIST},        {2, 89, G::PREFER_SINGLE_ATTACKS},
      {1, 70, G::PREFER_ATTACKS},        {-3, 69, G::PREFER_SINGLE_ATTACKS}, {-4, 99, G::PREFER_ATTACKS},
  };
  for (const GormCase& k : gorm)
    EXPECT_EQ(CharacterSlotsManager_GORM::ChooseLayout(k.n, k.a), k.expected) << k.n << " " << k.a;

  using X = CharacterSlotsManager_VALIX::STATE;
  struct ValixCase {
    int n, a;
    X expected;
  };
  // With n = 7 the draw decides between melee at 69 and few attacks at 70, while n = 6 gives few
  // attacks at both 0 and 99.
  const ValixCase valix[] = {
      {8, 20, X::PREFER_RANGED},         {12, 19, X::PREFER_MELEE},      {7, 69, X::PREFER_MELEE},
      {7, 70, X::PREFER_FEW_ATTACKS},    {6, 0, X::PREFER_FEW_ATTACKS},  {6, 99, X::PREFER_FEW_ATTACKS},
      {5, 89, X::PREFER_FEW_ATTACKS},    {4, 90, X::PREFER_SINGLE_ATTACKS}, {3, 70, X::PREFER_FEW_ATTACKS},
      {-2, 69, X::PREFER_SINGLE_ATTACKS},
  };
  for (const ValixCase& k : valix)
    EXPECT_EQ(CharacterSlotsManager_VALIX::ChooseLayout(k.n, k.a), k.expected) << k.n << " " << k.a;
}

/// A hero with a scripted layout manager of kind M and the given slot types laid out in a row.
template <typename M>
struct Hero {
  // Only c, stats and sm are filled in; the hero's slots are kept in the list below instead.
  Fighter f;
  Scripted<M>* layout = nullptr;
  std::vector<CharacterSlot*> slots;
};

// Builds the hero by hand, because the layout manager must be the scripted subclass. No frame runs
// in here, so a test can still fill the layout's slot lists and draws before the first one.
template <typename M>
Hero<M> MakeHero(Driver driver, const std::vector<CharacterSlot::Type>& types) {
  Hero<M> h;
  engine::Object* root = engine::Object::Create("Hero");
  h.f.c = root->AddComponent<Character>();
  h.f.c->faction = F::GOOD;
  h.f.stats = qortest::Child(root, "Stats")->AddComponent<qor::CharacterStats>();
  h.f.sm = qortest::Child(root, "StateMachine")->AddComponent<qor::CharacterStateMachine>();
  engine::Object* slotsObj = qortest::Child(root, "Slots");
  h.layout = slotsObj->AddComponent<Scripted<M>>();
  for (std::size_t i = 0; i < types.size(); ++i) {
    // Slots stand at x = 1, 2, 3 and so on, in the order of `types`, so an index into one list
    // fits the other.
    auto* s = qortest::Child(slotsObj, "Slot" + std::to_string(i), {static_cast<float>(i) + 1, 0, 0})
                  ->AddComponent<CharacterSlot>();
    s->type = types[i];
    h.slots.push_back(s);
  }
  Character* c = h.f.c;
  // The choice changes the layout: a computer-driven hero counts four enemies fewer, a
  // human-driven one counts them as they are.
  if (driver == Driver::Human)
    c->SetCommander<qor::CharacterCommander_PLAYER>();
  else
    c->SetCommander<qor::CharacterCommander_CPU>();
  return h;
}

TEST_F(StandingSlots, ComputerDrivenHeroCountsFourEnemiesFewer) {
  using T = CharacterSlot::Type;
  auto hero = MakeHero<CharacterSlotsManager_GORM>(Driver::CPU, {T::MELEE, T::MELEE, T::MELEE});
  hero.layout->_attackSlots = {hero.slots[0], hero.slots[1], hero.slots[2]};
  for (int i = 0; i < 5; ++i) MakeFighter("Enemy" + std::to_string(i), F::EVIL, {static_cast<float>(i) - 2, 0, 2});
  hero.layout->draws = {69, 70};
  runner.StepSeconds(2.1);
  // n = 5 - 4 = 1: a draw of 69 keeps single attacks.
  ASSERT_EQ(hero.layout->drawTimes.size(), 1u);
  EXPECT_EQ(hero.layout->state, CharacterSlotsManager_GORM::STATE::PREFER_SINGLE_ATTACKS);
  // The first draw changed nothing, so the next follows after 2 s, at about 4 s. With n = 1 the 70
  // now opens the attack slots.
  runner.StepSeconds(2.0);
  ASSERT_EQ(hero.layout->drawTimes.size(), 2u);
  EXPECT_EQ(hero.layout->state, CharacterSlotsManager_GORM::STATE::PREFER_ATTACKS);
}

TEST_F(StandingSlots, ALayoutChangeHoldsLongerAndClosesAllButRangedAndItsOwn) {
  using T = CharacterSlot::Type;
  using G = CharacterSlotsManager_GORM::STATE;
  // No enemies (n = 0): 70+ opens the attack slots, below keeps single attacks. Two enemies: 90+
  // gives the automatic punch.
  auto hero = MakeHero<CharacterSlotsManager_GORM>(
      Driver::Human, {T::MELEE, T::MELEE, T::FAR_MELEE, T::MELEE, T::RANGED, T::MELEE});
  auto& s = hero.slots;
  // Slot 3 is in two lists and slot 4, the ranged one, in none, so it can stay open only because
  // of its type.
  hero.layout->_attackSlots = {s[0], s[1], s[2], s[3]};
  hero.layout->_blockSlots = {s[5]};
  hero.layout->_autofistSlots = {s[3]};
  hero.layout->draws = {0, 80, 80, 0};
  runner.StepSeconds(10.2);
  // Draws at 2 s (no change), 4 s (change: held 4 s), 8 s (no change), 10 s (change back), each
  // within a frame.
  ASSERT_EQ(hero.layout->drawTimes.size(), 4u);
  EXPECT_NEAR(hero.layout->drawTimes[1] - hero.layout->drawTimes[0], 2.0f, 0.05f);
  EXPECT_NEAR(hero.layout->drawTimes[2] - hero.layout->drawTimes[1], 4.0f, 0.05f);
  EXPECT_NEAR(hero.layout->drawTimes[3] - hero.layout->drawTimes[2], 2.0f, 0.05f);
  EXPECT_EQ(hero.layout->state, G::PREFER_SINGLE_ATTACKS);
  // Single attacks: the first two attack slots and the far-melee one; ranged stays open.
  const State expected[] = {State::FREE, State::FREE, State::FREE, State::OFF, State::FREE, State::OFF};
  for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(s[i]->state(), expected[i]) << i;
  // A slot closed by the layout is disabled too, which keeps the walkable-area test from opening
  // it again.
  EXPECT_TRUE(s[5]->disabled());

  // The automatic punch holds only 3 s.
  MakeFighter("E1", F::EVIL, {1, 0, 1});
  MakeFighter("E2", F::EVIL, {-1, 0, 1});
  // Drops the four earlier times, so that index 0 is the draw that gives the automatic punch.
  hero.layout->drawTimes.clear();
  hero.layout->draws = {95, 0};
  // The change at 10 s is held for 4 s, so the draws fall at about 14 s (95, the punch) and 17 s
  // (0, back to single attacks). Stepping from 10.2 s to 17.3 s covers both.
  runner.StepSeconds(7.1);
  ASSERT_GE(hero.layout->drawTimes.size(), 2u);
  EXPECT_NEAR(hero.layout->drawTimes[1] - hero.layout->drawTimes[0], 3.0f, 0.05f);
}

TEST_F(StandingSlots, TooFewAttackSlotsAreReportedNotFatal) {
  auto hero = MakeHero<CharacterSlotsManager_VALIX>(Driver::Human, {CharacterSlot::Type::MELEE});
  hero.layout->_attackSlots = {hero.slots[0]};
  // With no enemies a draw of 80 asks for few attacks, a layout that wants more attack slots than
  // the one given.
  hero.layout->draws = {80};
  runner.StepSeconds(2.1);
  EXPECT_TRUE(runner.log().Contains("needs at least two attack slots", engine::LogLevel::Error));
  EXPECT_EQ(hero.layout->state, CharacterSlotsManager_VALIX::STATE::PREFER_FEW_ATTACKS);
  // The layout is still entered after the error, and the lone attack slot stays open.
  EXPECT_EQ(hero.slots[0]->state(), State::FREE);
}

}  // namespace
