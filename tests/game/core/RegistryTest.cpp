/*
 * Exercises the hub's registries of pickable items and breakable props, and its ray queries for
 * ground and ledges, on objects built in code inside a level fixture. The item tests bind fighters
 * and items by hand, then read the relation from both sides after each change. The prop test lets
 * the components register themselves when a frame runs and then queries the list with and without
 * filters. A destroyed object has to leave these lists with no explicit removal call. The ray test
 * puts thin slabs on named layers and syncs their transforms before casting.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/BreakablesManager.h"
#include "game/core/PickablesManager.h"
#include "game/core/RayCastManager.h"
#include "game/items/BreakableItem.h"
#include "game/items/JumpableElement.h"
#include "tests/game/core/LevelFixture.h"

using qor::Character;
using qor::IPickableItem;
using qortest::Fighter;
using qortest::MakeFighter;

namespace {

// A carried item as the registries see it.
struct Item : engine::Component, IPickableItem {
  [[nodiscard]] engine::Vector3 GetPickHandlePosition() const override { return transform().position(); }
  [[nodiscard]] bool IsPickable() const override { return true; }
  [[nodiscard]] bool IsThrowable() const override { return true; }
  // Picking is refused and Drop and Throw do nothing, so a bind changes only through the registry
  // calls a test makes itself.
  bool TryToPick(Character*, qor::CharacterHand*) override { return false; }
  void Drop(const engine::Vector3&) override {}
  void Throw(const engine::Vector3&) override {}
};

Item* MakeItem(const std::string& name) { return engine::Object::Create(name)->AddComponent<Item>(); }

// Position and attractAI are set before any frame runs, so the prop has both by the time it
// registers at its start. A test that needs it listed must step the runner first.
qor::BreakableItem* MakeProp(const std::string& name, const engine::Vector3& pos, bool attract) {
  engine::Object* o = engine::Object::Create(name);
  o->transform().SetPosition(pos);
  auto* b = o->AddComponent<qor::BreakableItem>();
  b->attractAI = attract;
  return b;
}

using Registries = qortest::LevelTest;

TEST_F(Registries, CandidatesKeepArrivalOrderAndBothSidesAgree) {
  Fighter gorm = MakeFighter("Gorm", Character::Faction::GOOD, {0, 0, 0});
  Fighter valix = MakeFighter("Valix", Character::Faction::GOOD, {1, 0, 0});
  Item* box = MakeItem("Box");
  Item* stick = MakeItem("Stick");
  qor::PickablesManager& p = hub()->pickablesManager();
  // With nothing bound, the queries answer false, null and an empty list.
  EXPECT_FALSE(p.HaveCharacterSomePickableItemsAround(gorm.c));
  EXPECT_EQ(p.GetFirstPickableItemFromCharacter(gorm.c), nullptr);
  EXPECT_TRUE(p.GetCharactersThatCanPickMe(box).empty());

  p.AddCandidateBind(gorm.c, box);
  p.AddCandidateBind(gorm.c, stick);
  p.AddCandidateBind(gorm.c, box);  // no duplicate
  p.AddCandidateBind(valix.c, box);
  EXPECT_EQ(p.GetFirstPickableItemFromCharacter(gorm.c), box);
  EXPECT_EQ(p.GetCharactersThatCanPickMe(box), (std::vector<Character*>{gorm.c, valix.c}));
  // Removing one pair moves the stick up to Gorm's first place and leaves Valix's own bind to the
  // box alone.
  p.RemoveCandidateBind(gorm.c, box);
  EXPECT_EQ(p.GetFirstPickableItemFromCharacter(gorm.c), stick);
  EXPECT_EQ(p.GetCharactersThatCanPickMe(box), std::vector<Character*>{valix.c});

  // Gorm is bound again so that the clear has two fighters to take the box from, while his stick
  // has to survive it.
  p.AddCandidateBind(gorm.c, box);
  p.ClearPickableItem(box);  // picked: out of both heroes' reach
  EXPECT_TRUE(p.GetCharactersThatCanPickMe(box).empty());
  EXPECT_EQ(p.GetFirstPickableItemFromCharacter(valix.c), nullptr);
  EXPECT_FALSE(p.HaveCharacterSomePickableItemsAround(valix.c));
  EXPECT_EQ(p.GetFirstPickableItemFromCharacter(gorm.c), stick);

  // The mirror case: clearing a fighter must also empty the item's side, here the stick, whose one
  // candidate was Gorm.
  p.ClearCharacter(gorm.c);
  EXPECT_TRUE(p.GetCharactersThatCanPickMe(stick).empty());
  EXPECT_EQ(p.GetFirstPickableItemFromCharacter(gorm.c), nullptr);
}

TEST_F(Registries, DestroyedItemsAndFightersDropOut) {
  Fighter gorm = MakeFighter("Gorm", Character::Faction::GOOD, {0, 0, 0});
  Fighter enemy = MakeFighter("Enemy", Character::Faction::EVIL, {1, 0, 0});
  Item* box = MakeItem("Box");
  Item* pan = MakeItem("Pan");
  qor::PickablesManager& p = hub()->pickablesManager();
  p.AddCandidateBind(gorm.c, box);
  p.AddCandidateBind(gorm.c, pan);
  p.AddCandidateBind(enemy.c, pan);
  p.AddToPickables(box);
  p.AddToPickables(pan);
  // Added twice but counted once: this list drops duplicates, unlike the list of breakables.
  p.AddToPickables(pan);
  EXPECT_EQ(p.GetAllPickables().size(), 2u);

  // No frame runs after the destruction, so the lookups must skip the box at once; Gorm's first
  // item becomes the pan.
  engine::Object::DestroyImmediate(box->gameObject());
  EXPECT_EQ(p.GetFirstPickableItemFromCharacter(gorm.c), pan);
  EXPECT_EQ(p.GetAllPickables(), std::vector<IPickableItem*>{pan});

  engine::Object::DestroyImmediate(enemy.c->gameObject());
  EXPECT_EQ(p.GetCharactersThatCanPickMe(pan), std::vector<Character*>{gorm.c});
  // A new item made where the old one was is not mistaken for it.
  Item* fresh = MakeItem("Fresh");
  EXPECT_TRUE(p.GetCharactersThatCanPickMe(fresh).empty());
}

TEST_F(Registries, BreakablesListsAreSnapshotsInRegistrationOrder) {
  qor::BreakableItem* crate = MakeProp("Crate", {0, 0, 0}, true);
  qor::BreakableItem* barrel = MakeProp("Barrel", {4, 0, 0}, false);
  runner.Step(1);  // props register at their start
  qor::BreakablesManager& b = hub()->breakablesManager();
  b.Add(crate);  // a prop registered twice is listed twice
  EXPECT_EQ(b.GetAllBreakables(false), (std::vector<qor::IBreakableItem*>{crate, barrel, crate}));
  // Both results are taken before either is checked, so a manager that handed out one shared
  // buffer would fail here.
  const auto attractors = b.GetAllBreakables(true);
  // From x = 3 the barrel at 4 is 1 away and the crate at 0 is 3 away, so a radius of 1.5 takes
  // the barrel alone.
  const auto near = b.GetAllBreakables({3, 0, 0}, 1.5f, false);
  EXPECT_EQ(attractors, (std::vector<qor::IBreakableItem*>{crate, crate}));
  EXPECT_EQ(near, std::vector<qor::IBreakableItem*>{barrel});  // the earlier result survives the later call
  EXPECT_TRUE(b.GetAllBreakables({3, 0, 0}, 1.0f, false).empty());  // exactly 1 away: not below
  // The barrel lies right at the centre but does not attract, and the crate is 4 away.
  EXPECT_TRUE(b.GetAllBreakables({4, 0, 0}, 1.0f, true).empty());

  // Remove takes out a single entry, the first one, so the second registration stays behind the
  // barrel until the crate is destroyed.
  b.Remove(crate);
  EXPECT_EQ(b.GetAllBreakables(false), (std::vector<qor::IBreakableItem*>{barrel, crate}));
  engine::Object::DestroyImmediate(crate->gameObject());
  EXPECT_EQ(b.GetAllBreakables(false), std::vector<qor::IBreakableItem*>{barrel});
}

TEST_F(Registries, BreakableFoundFromAChildColliderOnItsLayer) {
  qor::BreakableItem* prop = MakeProp("Prop", {0, 0, 0}, false);
  engine::Object* part = qortest::Child(prop->gameObject(), "Part");
  engine::Object* other = qortest::Child(prop->gameObject(), "Other");
  // This child alone gets the layer, which is what separates its result from the other child's: a
  // child leads to its prop only from the right layer.
  part->layer = engine::Layers::NameToLayer("BreakableItem");
  ASSERT_GE(part->layer, 0);
  EXPECT_EQ(qor::BreakablesManager::GetBreakableFromSceneObject(prop->gameObject()), prop);
  EXPECT_EQ(qor::BreakablesManager::GetBreakableFromSceneObject(part), prop);
  EXPECT_EQ(qor::BreakablesManager::GetBreakableFromSceneObject(other), nullptr);
  EXPECT_EQ(qor::BreakablesManager::GetBreakableFromSceneObject(nullptr), nullptr);
}

engine::Object* Slab(const std::string& name, const char* layer, const engine::Vector3& pos) {
  engine::Object* o = engine::Object::Create(name);
  o->layer = engine::Layers::NameToLayer(layer);
  o->transform().SetPosition(pos);
  o->AddComponent<engine::BoxCollider>()->size = {4, 0.2f, 4};
  return o;
}

TEST_F(Registries, RaysFindGroundBelowAndLedgesWithinReach) {
  Slab("Floor", "Ground", {0, -2, 0});
  engine::Object* ledge = Slab("Ledge", "Jump", {0, 7, 0});
  ledge->AddComponent<qor::JumpableElement>();
  engine::Object* high = Slab("High", "Jump", {10, 8.1f, 0});
  high->AddComponent<qor::JumpableElement>();
  // No frame has run since the slabs were placed, so their positions are handed to physics here
  // before the rays are cast.
  engine::Physics::SyncTransforms();
  qor::RayCastManager& r = hub()->rayCastManager();
  const engine::Vector3 ground = r.GetGroundPointFromPosition({0, 3, 0});
  EXPECT_NEAR(ground.y, -1.9f, 1e-3f);
  EXPECT_EQ(r.lastHitInfo().gameObject.Get()->name, "Floor");
  const engine::Vector3 nowhere{30, 3, 0};
  // With no ground below, the position asked for comes back unchanged.
  EXPECT_EQ(r.GetGroundPointFromPosition(nowhere), nowhere);
  // The undersides are at 7 - 0.1 = 6.9 and 8.1 - 0.1 = 8, so the two cases bracket the reach of
  // the upward search: 6.9 is within it, 8 is not.
  EXPECT_EQ(r.GetJumpableElement({0, 0, 0}), ledge->GetComponent<qor::JumpableElement>());  // 6.9 above
  EXPECT_EQ(r.GetJumpableElement({10, 0, 0}), nullptr);                                     // 8 above
}

}  // namespace
