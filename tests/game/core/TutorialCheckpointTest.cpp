// The tutorial level restarted after its mid-level checkpoint: the checkpoint survives the reload
// and the level starts there, heroes and all.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/core/Game.h"
#include "game/core/LevelLogic.h"
#include "game/core/LevelManager.h"
#include "game/core/LogicNodes.h"
#include "tests/game/services/ServicesFixture.h"

TEST(TutorialCheckpoint, RestartResumesAtTheLastCheckpointReached) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::LevelLogic::currentCheckpoint = "TR_START";
  ASSERT_TRUE(runner.engine().scenes().LoadNow("LVL_TUTORIAL"));
  runner.Step(5);
  qor::LevelLogic* logic = qor::LevelLogic::Instance.Get();
  ASSERT_NE(logic, nullptr);
  // Running the node after the fight marks it (a checkpoint on the default difficulty).
  logic->GoTo("TR_AFTER_FIGHT");
  EXPECT_EQ(qor::LevelLogic::currentCheckpoint, "TR_AFTER_FIGHT");

  qor::Game::instance()->Restart();
  runner.Step(5);
  EXPECT_EQ(qor::LevelLogic::currentCheckpoint, "TR_AFTER_FIGHT");
  auto* checkpoint = engine::Object::Find("TR_AFTER_FIGHT");
  ASSERT_NE(checkpoint, nullptr);
  EXPECT_TRUE(checkpoint->GetComponent<qor::LTrigger>()->IsEnabled());
  // The first trigger of the level was never run again.
  EXPECT_FALSE(engine::Object::Find("TR_WALK")->GetComponent<qor::LTrigger>()->IsEnabled());
  qor::LevelManager* hub = qor::LevelManager::instance();
  for (qor::Character* hero : {hub->gorm.Get(), hub->valix.Get()}) {
    ASSERT_NE(hero, nullptr);  // placed beside the checkpoint, not back at the start (x -4)
    EXPECT_NEAR(hero->transform().position().x, checkpoint->transform().position().x, 5.0f) << hero->name();
  }
  qor::LevelLogic::currentCheckpoint = "TR_START";
}
