/*
 * Exercises how a fighter's two hands take, hold, throw, drop and re-catch items, and how the same
 * part finds interactive items, its mid point and climbable ground. The fixture builds a bare hero
 * and steps one frame, so the hands exist before a test body runs. Stub items record the forces
 * they receive, which lets the throw and drop arithmetic be checked without physics; real pickable
 * items are used where item state, ownership or destruction matters. Items enter a hand by adding
 * themselves from their own pick method, so a refusal is the item's decision and must leave the
 * hands as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/FighterHelpers.h"
#include "game/core/QorCONSTS.h"
#include "game/items/ClimbableElement.h"
#include "game/items/InteractiveItem.h"
#include "game/items/PickableItem.h"
#include "game/states/CharacterState_CATCH.h"
#include "game/states/CharacterState_EMPTY.h"
#include "game/states/CharacterState_IDLE.h"
#include "tests/game/characters/FighterFixture.h"

using qor::CharacterHand;
using qor::CharacterInteractions;
using qor::IPickableItem;
using qortest::Character;
using qortest::Fighter;
using V3 = engine::Vector3;

namespace {

/// A carried thing that records what was done to it; it takes a hand unless told to refuse.
struct RecordingItem : IPickableItem {
  bool accepts = true;
  // Forces in call order, so the size of a list is the number of throws or drops the item has
  // received.
  std::vector<V3> throws, drops;
  [[nodiscard]] V3 GetPickHandlePosition() const override { return V3(0.0f); }
  [[nodiscard]] bool IsPickable() const override { return true; }
  [[nodiscard]] bool IsThrowable() const override { return true; }
  // The item adds itself to the offered hand before answering true. The answer and the hand's
  // content must agree: returning true without AddItem would report a pick that left the hand
  // empty.
  bool TryToPick(Character*, CharacterHand* hand) override {
    if (accepts) hand->AddItem(this);
    return accepts;
  }
  void Drop(const V3& force) override { drops.push_back(force); }
  void Throw(const V3& force) override { throws.push_back(force); }
};

/// A carried thing that also hurts.
struct DamagingItem : RecordingItem, qor::IDamagerItem {
  float damage;
  explicit DamagingItem(float d) : damage(d) {}
  [[nodiscard]] V3 GetPosition() const override { return V3(0.0f); }
  [[nodiscard]] float GetDamageValue() const override { return damage; }
};

// The member initializers run in declaration order, so hands must stay below hero, whose character
// it is read from. Both pointers are taken at construction, but the hands can be used only after
// the step in SetUp.
struct Hands : qortest::LevelTest {
  Fighter hero = qortest::MakeBareFighter("Hero", Character::Faction::GOOD, {0, 0, 0});
  CharacterInteractions* hands = hero.c->interactions();

  void SetUp() override {
    LevelTest::SetUp();
    runner.Step(1);  // parts start: hands made, idle state entered
  }

  // A newly added PickableItem rests and refuses a hand, so SetPickable is what makes it usable
  // here. The scene object owns the component; tests that need it gone destroy the object, not the
  // returned pointer.
  qor::PickableItem* MakePickable(const std::string& name) {
    auto* item = engine::Object::Create(name)->AddComponent<qor::PickableItem>();
    item->SetPickable();
    return item;
  }
};

TEST_F(Hands, OnlyTheLeftHandHoldsAndIsThrownFromFirst) {
  RecordingItem item;
  EXPECT_TRUE(hands->AreAllHandsFree());
  EXPECT_EQ(hands->GetFirstItemInHands(), nullptr);
  // Adding straight to the left hand skips PutInHand, which would fill the right one first. That
  // is the way to get a held left hand beside an empty right one.
  hands->GetHand(CharacterInteractions::LEFT)->AddItem(&item);

  EXPECT_TRUE(hands->IsHandFree(CharacterInteractions::RIGHT));
  EXPECT_FALSE(hands->IsHandFree(CharacterInteractions::LEFT));
  EXPECT_EQ(hands->GetFirstItemInHands(), &item);
  EXPECT_TRUE(hands->HasItemInHands());
  EXPECT_TRUE(hands->HaveIAFreeHand());

  // RecordingItem::Throw stores the force and does not touch the hand, so a free hand afterwards
  // shows that the throwing side does the emptying.
  hands->ThrowFirstItem(1.0f);
  ASSERT_EQ(item.throws.size(), 1u);
  EXPECT_TRUE(hands->AreAllHandsFree());
  // Empty hands: nothing more is thrown or dropped.
  hands->ThrowFirstItem(1.0f);
  hands->DropAllItems(1.0f);
  EXPECT_EQ(item.throws.size(), 1u);
  EXPECT_TRUE(item.drops.empty());
  // Unknown hands hold nothing and are never free.
  EXPECT_FALSE(hands->IsHandFree(2));
  EXPECT_EQ(hands->GetItemInHand(-1), nullptr);
  EXPECT_EQ(hands->GetHand(2), nullptr);
}

// The expected forces follow two formulas. A throw gives (sign of facing.x * 500, 50, 0) times the
// force, so facing -0.5 still gives -500. A drop gives (facing.x * 300, 150, 0) times the force,
// so facing -0.5 gives -150, and facing 1 at force 0.5 gives (150, 75, 0).
TEST_F(Hands, ThrowUsesTheFacingSignAndDropTheFacingItself) {
  struct Case {
    V3 facing;
    bool drop;
    float force;
    V3 expected;
  };
  const Case cases[] = {
      {{-1, 0, 0}, false, 1.0f, {-500, 50, 0}},
      {{-0.5f, 0, 0}, false, 1.0f, {-500, 50, 0}},
      {{0, 0, 1}, false, 2.0f, {1000, 100, 0}},  // x = 0 counts as right
      {{-0.5f, 0, 0}, true, 1.0f, {-150, 150, 0}},
      {{1, 0, 0}, true, 0.5f, {150, 75, 0}},
  };
  for (const Case& k : cases) {
    // A new item per case keeps the recorded lists at one entry. It lives on the stack while the
    // hand holds its address, so the hand has to be empty again before the loop body ends; the
    // last check of the body confirms that.
    RecordingItem item;
    hero.c->SetDirection(k.facing);
    ASSERT_TRUE(hands->PutInHand(&item));
    if (k.drop)
      hands->DropFirstItem(k.force);
    else
      hands->ThrowFirstItem(k.force);
    const std::vector<V3>& got = k.drop ? item.drops : item.throws;
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].x, k.expected.x, 1e-3f);
    EXPECT_NEAR(got[0].y, k.expected.y, 1e-3f);
    EXPECT_NEAR(got[0].z, k.expected.z, 1e-3f);
    EXPECT_TRUE(hands->AreAllHandsFree());
  }
}

TEST_F(Hands, PuttingFillsRightThenLeftAndRefusalsChangeNothing) {
  RecordingItem a, b, c, refusing;
  refusing.accepts = false;
  EXPECT_FALSE(hands->PutInHand(nullptr));
  // The refusing item answers false without adding itself, so the right hand stays free and takes
  // the next item, a.
  EXPECT_FALSE(hands->PutInHand(&refusing));
  EXPECT_TRUE(hands->AreAllHandsFree());

  ASSERT_TRUE(hands->PutInHand(&a));
  ASSERT_TRUE(hands->PutInHand(&b));
  EXPECT_EQ(hands->GetItemInHand(CharacterInteractions::RIGHT), &a);
  EXPECT_EQ(hands->GetItemInHand(CharacterInteractions::LEFT), &b);
  EXPECT_FALSE(hands->HaveIAFreeHand());
  EXPECT_FALSE(hands->PutInHand(&c));  // both hands full
  EXPECT_EQ(hands->GetItemInHand(CharacterInteractions::RIGHT), &a);

  // Dropping a given item empties its own hand only; an item not held is left alone.
  hands->DropItem(&c, 1.0f);
  EXPECT_TRUE(c.drops.empty());
  hands->DropItem(&b, 1.0f);
  EXPECT_EQ(b.drops.size(), 1u);
  EXPECT_EQ(hands->GetItemInHand(CharacterInteractions::RIGHT), &a);
  EXPECT_TRUE(hands->IsHandFree(CharacterInteractions::LEFT));

  // Only the left hand is free here, so b returns to it. That makes two drops for b in the end,
  // one from DropItem and one from DropAllItems, against one for a.
  ASSERT_TRUE(hands->PutInHand(&b));
  hands->DropAllItems(1.0f);
  EXPECT_TRUE(hands->AreAllHandsFree());
  EXPECT_EQ(a.drops.size(), 1u);
  EXPECT_EQ(b.drops.size(), 2u);
}

// The box has no damage interface and adds nothing: stick plus box is 7.5. Once the box is dropped
// the pan takes its hand, and the sum becomes 7.5 + 2.0 = 9.5.
TEST_F(Hands, HeldDamageSumsOnlyDamagingItems) {
  DamagingItem stick(7.5f);
  RecordingItem box;
  ASSERT_TRUE(hands->PutInHand(&stick));
  ASSERT_TRUE(hands->PutInHand(&box));
  EXPECT_FLOAT_EQ(hands->GetItemsInHandsDamage(), 7.5f);
  DamagingItem pan(2.0f);
  hands->DropItem(&box, 1.0f);
  ASSERT_TRUE(hands->PutInHand(&pan));
  EXPECT_FLOAT_EQ(hands->GetItemsInHandsDamage(), 9.5f);
}

TEST_F(Hands, AnItemDestroyedInTheHandLeavesItFree) {
  qor::PickableItem* item = MakePickable("Crate");
  ASSERT_TRUE(hands->PutInHand(item));
  EXPECT_EQ(item->state(), qor::PickableItem::STATE::PICKED);
  EXPECT_EQ(item->hand(), hands->GetHand(CharacterInteractions::RIGHT));
  // The object goes while the hand still refers to it, with no drop call in between. The hand has
  // to notice this by itself, and the throw at the end must not reach the destroyed item.
  engine::Object::DestroyImmediate(item->gameObject());
  EXPECT_TRUE(hands->AreAllHandsFree());
  EXPECT_EQ(hands->GetFirstItemInHands(), nullptr);
  hands->ThrowFirstItem(1.0f);  // nothing left to throw
}

// Throwing with empty hands still raises the in-air flag. With no item to wait for, a single
// listening call passes through CATCH into IDLE and lowers the flag; the previous state is the
// evidence that CATCH was entered on the way.
TEST_F(Hands, ThrowingNothingUpCatchesAndIdlesAtOnce) {
  hands->ThrowBothItemsInAir();
  EXPECT_TRUE(hands->throwedItemsInAir());
  hands->ListenItemsToReCatch();
  EXPECT_FALSE(hands->throwedItemsInAir());
  EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_IDLE>());
  EXPECT_NE(dynamic_cast<qor::CharacterState_CATCH*>(hero.sm->previousState()), nullptr);
  // The watch is over: another call changes nothing.
  qor::CharacterState* now = hero.sm->currentState();
  hands->ListenItemsToReCatch();
  EXPECT_EQ(hero.sm->currentState(), now);
}

// Two items are thrown up, placed by hand around the catch point, and the watch is asked once. An
// item straight below the point is caught at 1.4 units and missed at 2, so the lower reach lies
// between those. One item still high above keeps the watch going, even with the other exactly at
// the point.
TEST_F(Hands, CatchWatchFollowsTheFallingItems) {
  // Item offsets from the catch point, 13 units above the hero.
  struct Case {
    const char* what;
    V3 first, second;
    bool landed;          // both are pickable again instead of falling
    bool stillWatching;   // the flag stays set and the state unchanged
    bool caught;          // else the watch fails into idle
  };
  const Case cases[] = {
      {"both within reach", {0, -1.4f, 0}, {1.0f, 0.5f, 0}, false, false, true},
      {"both fell past", {0, -2, 0}, {0.5f, -2, 0}, false, false, false},
      {"one still above", {0, 0, 0}, {0, 3, 0}, false, true, false},
      {"both landed unclaimed", {0, -13, 0}, {2, -13, 0}, true, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    qor::PickableItem* a = MakePickable("A");
    qor::PickableItem* b = MakePickable("B");
    ASSERT_TRUE(hands->PutInHand(a));
    ASSERT_TRUE(hands->PutInHand(b));
    // EMPTY is a neutral start. The case before may have ended in IDLE or CATCH, and without this
    // change an unmoved state could pass for a fresh transition.
    hero.sm->ChangeState<qor::CharacterState_EMPTY>();
    hands->ThrowBothItemsInAir();
    EXPECT_TRUE(hands->AreAllHandsFree());
    // The list follows the hands, right before left, and a went into the right hand first.
    ASSERT_EQ(hands->itemsToReCatch(), (std::vector<IPickableItem*>{a, b}));
    EXPECT_EQ(a->state(), qor::PickableItem::STATE::DROPPING);
    EXPECT_TRUE(a->thrown());
    const V3 catchPoint = hero.c->GetPosition() + V3(0, 13, 0);
    // Positions are set directly and no frame runs before the watch is asked, so no motion from
    // the throw can shift the offsets of the case.
    a->transform().SetPosition(catchPoint + k.first);
    b->transform().SetPosition(catchPoint + k.second);
    if (k.landed) {
      // The throw left both items DROPPING. Making them pickable again stands for having landed,
      // which ends the watch in failure.
      a->SetPickable();
      b->SetPickable();
    }
    hands->ListenItemsToReCatch();
    EXPECT_EQ(hands->throwedItemsInAir(), k.stillWatching);
    if (k.stillWatching)
      EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_EMPTY>());
    else if (k.caught)
      EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_CATCH>());
    else
      EXPECT_TRUE(hero.sm->IsState<qor::CharacterState_IDLE>());
    // The next case needs both hands free to fill them again, and a destroyed item leaves its hand
    // free, even if it was caught.
    engine::Object::DestroyImmediate(a->gameObject());
    engine::Object::DestroyImmediate(b->gameObject());
  }
}

TEST_F(Hands, AnItemTakesAHandOnlyWhenPickable) {
  qor::PickableItem* item = MakePickable("Stick");
  // A resting item (not yet pickable) refuses the hand.
  auto* resting = engine::Object::Create("Rest")->AddComponent<qor::PickableItem>();
  // IsPickable is true for a resting item although the hand is refused, so it does not tell
  // whether PutInHand will succeed. While an item is held it turns false.
  EXPECT_TRUE(resting->IsPickable());
  EXPECT_FALSE(hands->PutInHand(resting));
  ASSERT_TRUE(hands->PutInHand(item));
  EXPECT_EQ(item->picker(), hero.c);
  EXPECT_FALSE(item->IsPickable());
  hands->DropFirstItem(1.0f);
  EXPECT_EQ(item->state(), qor::PickableItem::STATE::DROPPING);
  EXPECT_EQ(item->dropper(), hero.c);
  EXPECT_EQ(item->picker(), nullptr);
  // Thrown and dropped items share the DROPPING state; this flag tells them apart. The picker is
  // cleared on release and the same character is then known as the dropper.
  EXPECT_FALSE(item->thrown());
}

TEST_F(Hands, AreaItemWinsOverTheRayTargetInFront) {
  const int layer = engine::Layers::NameToLayer("InteractiveItem");
  ASSERT_GE(layer, 0);
  auto makeItem = [&](const std::string& name, const V3& pos, qor::InteractiveItem::COLLIDER_MEANING meaning) {
    engine::Object* o = engine::Object::Create(name);
    o->layer = layer;
    o->transform().SetPosition(pos);
    o->AddComponent<engine::BoxCollider>();
    auto* item = o->AddComponent<qor::InteractiveItem>();
    item->colliderMeaning = meaning;
    return item;
  };
  // The lever stands 1.2 units to the right at a height of 0.5, in the path of the hero's forward
  // ray. The step that follows lets its parts start before the first search.
  qor::InteractiveItem* lever = makeItem("Lever", {1.2f, 0.5f, 0}, qor::InteractiveItem::COLLIDER_MEANING::RAYCAST_TARGET);
  runner.Step(1);

  qor::InteractiveItem* found = nullptr;
  EXPECT_TRUE(hands->HaveISomeInteractiveItemAround(found));
  EXPECT_EQ(found, lever);
  // Facing away, or the lever busy: nothing.
  hero.c->SetDirection({-1, 0, 0});
  EXPECT_FALSE(hands->HaveISomeInteractiveItemAround(found));
  // A failed search also clears the out parameter, which still held the lever from the successful
  // call before.
  EXPECT_EQ(found, nullptr);
  hero.c->SetDirection({1, 0, 0});
  lever->BeginCharacterInteraction(hero.c);
  EXPECT_FALSE(hands->HaveISomeInteractiveItemAround(found));
  lever->EndCharacterInteraction();

  // The area the hero stands in answers first.
  qor::InteractiveItem* area = makeItem("Area", {-5, 0, 0}, qor::InteractiveItem::COLLIDER_MEANING::AREA);
  // The area item lies at x = -5, behind the hero, so the ray cannot be what finds it. It is
  // returned because it was set as the near item; clearing that brings the ray target back.
  hands->SetNearInteractiveItem(area);
  EXPECT_TRUE(hands->HaveISomeInteractiveItemAround(found));
  EXPECT_EQ(found, area);
  hands->SetNearInteractiveItem(nullptr);
  EXPECT_TRUE(hands->HaveISomeInteractiveItemAround(found));
  EXPECT_EQ(found, lever);

  // An area item in front is no ray target.
  lever->colliderMeaning = qor::InteractiveItem::COLLIDER_MEANING::AREA;
  EXPECT_FALSE(hands->HaveISomeInteractiveItemAround(found));
}

TEST_F(Hands, MidPointIsTheTemplateChildOrOneMadeUnderThePart) {
  // The first call makes the point because a bare fighter has no such child, and later calls
  // return the same one.
  engine::Transform* made = hands->midPoint();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name, "MidPoint");
  EXPECT_EQ(made->parent(), &hands->transform());
  EXPECT_EQ(hands->midPoint(), made);

  // A point made here moves with the fighter.
  hero.c->transform().SetPosition({5, 0, 2});
  EXPECT_EQ(hands->midPoint()->position(), V3(5, 0, 2));

  // A template point's updater is pointed at the fighter, and again once it lost it.
  Fighter other = qortest::MakeBareFighter("Other", Character::Faction::EVIL, {4, 0, 0});
  engine::Object* templatePoint = qortest::Child(other.c->gameObject(), "MidPoint", {0, 2, 0});
  auto* updater = templatePoint->AddComponent<qor::MidPointUpdater>();
  EXPECT_EQ(other.c->interactions()->midPoint(), &templatePoint->transform());
  EXPECT_EQ(updater->target.Get(), other.c);
  // An updater may lose its target while the point lives on. The next midPoint call must set it
  // again on the existing updater, which is why one updater is still counted at the end.
  updater->target.Reset();
  (void)other.c->interactions()->midPoint();
  EXPECT_EQ(updater->target.Get(), other.c);
  EXPECT_EQ(templatePoint->GetComponents<qor::MidPointUpdater>().size(), 1u);
}

TEST_F(Hands, LookAndClimbableGround) {
  // Forcing the look writes both the character's direction and the look vector in the current
  // state's input, so the state must already be entered, as SetUp ensures.
  hands->ForceLookDirection({-1, 0, 0});
  EXPECT_EQ(hero.c->direction(), V3(-1, 0, 0));
  ASSERT_NE(hero.c->currentState(), nullptr);
  EXPECT_EQ(hero.c->currentState()->inputState().lookVector, V3(-1, 0, 0));

  auto* ledge = engine::Object::Create("Ledge")->AddComponent<qor::ClimbableElement>();
  int fellAway = 0;
  ledge->onFallAway.AddListener([&] { ++fellAway; });
  hands->FallFromCurrentClimbableElement();  // none yet
  hands->SetCurrentClimbableElementGround(ledge);
  EXPECT_EQ(hands->currentClimbableElement(), ledge);
  hands->FallFromCurrentClimbableElement();
  // The first fall fires the event and forgets the ledge, so this second one finds none and the
  // count stays at 1.
  hands->FallFromCurrentClimbableElement();
  EXPECT_EQ(fellAway, 1);
  EXPECT_EQ(hands->currentClimbableElement(), nullptr);
}

}  // namespace
