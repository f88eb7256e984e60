/*
 * Tests an interactive item in two ways: using it drives a trigger on the same object, and it
 * answers where to stand and which way to face. The fixture supplies the services and the runner
 * that advances frames. Each test builds its objects in code, so nothing depends on a scene file.
 */
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "game/core/LevelLogic.h"
#include "game/core/LogicNodes.h"
#include "game/items/InteractiveItem.h"
#include "tests/game/services/ServicesFixture.h"

namespace {
struct TriggerInteraction : ::testing::Test {
  qortest::Services services;
  // A reference into services, so it must stay declared after it: members are initialised in
  // declaration order.
  engine::testing::Runner& runner = services.runner;
};
}  // namespace

// Using the interactive object on a trigger follows its press exit once, and the object can't be
// used again.
TEST_F(TriggerInteraction, UsingTheObjectFollowsThePressExitOnce) {
  // Static, so a value set by another test would still be here; it is reset before the level logic
  // is created.
  qor::LevelLogic::currentCheckpoint = "";
  engine::Object::Create("LevelLogic")->AddComponent<qor::LevelLogic>();
  engine::Object* lever = engine::Object::Create("TR_LEVER");
  auto* item = lever->AddComponent<qor::InteractiveItem>();
  auto* trigger = lever->AddComponent<qor::LTrigger>();
  trigger->GoOnPressAction = "AFTER";
  auto* after = engine::Object::Create("AFTER")->AddComponent<qor::LTrigger>();
  engine::Object* shown = engine::Object::Create("Shown");
  // Starts inactive so that the later activeSelf check proves the trigger switched it on.
  shown->SetActive(false);
  trigger->ActivateObjects.push_back(shown);
  runner.Step();
  qor::LevelLogic* logic = engine::Object::FindObjectOfType<qor::LevelLogic>();
  ASSERT_NE(logic, nullptr);
  logic->GoTo("TR_LEVER");

  EXPECT_TRUE(item->CanInteract(nullptr));
  item->BeginCharacterInteraction(nullptr);
  EXPECT_FALSE(item->CanInteract(nullptr));
  // Beginning already blocks a second use, but the exit is followed only when the interaction
  // ends.
  EXPECT_FALSE(after->IsEnabled());
  item->EndCharacterInteraction();
  EXPECT_TRUE(after->IsEnabled());
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(runner.log().Contains("TR_LEVER: GoOnPressAction->AFTER"));
  runner.Step();
  EXPECT_EQ(lever->GetComponent<qor::InteractiveItem>(), nullptr);
}

TEST_F(TriggerInteraction, NearestPointAndFacing) {
  engine::Object* o = engine::Object::Create("Door");
  auto* item = o->AddComponent<qor::InteractiveItem>();
  const engine::Vector3 far(5.0f, 0.0f, 0.0f);
  EXPECT_EQ(item->GetNearestInteractionPoint(far), far);  // no points: the position itself
  engine::Object* left = engine::Object::Create("L");
  left->transform().SetPosition({-1.0f, 0.0f, 0.0f});
  engine::Object* right = engine::Object::Create("R");
  right->transform().SetPosition({1.0f, 0.0f, 0.0f});
  item->interactionPoints = {left, right};
  // From x 5 the left point is 6 away and the right one 4, so the right one wins.
  EXPECT_EQ(item->GetNearestInteractionPoint(far), engine::Vector3(1.0f, 0.0f, 0.0f));
  // Standing right of the door, looking left, faces it; looking right turns the back on it.
  EXPECT_TRUE(item->IsInteractionDirectionMatching(far, {-1.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(item->IsInteractionDirectionMatching(far, {1.0f, 0.0f, 0.0f}));
}
