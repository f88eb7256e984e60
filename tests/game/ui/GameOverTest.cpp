// The tutorial lost: the human's hero goes down, the overlay types its title and slows play while
// the low-colour palette comes in, then the game-over menu opens with time back to normal.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/TextMeshBase.h"
#include "engine/time/Time.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterStats.h"
#include "game/core/CameraManager.h"
#include "game/core/Game.h"
#include "game/core/QorCONSTS.h"
#include "game/core/GameState_PAUSE.h"
#include "game/core/LevelManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/HUDGameOver.h"
#include "tests/game/services/ServicesFixture.h"

TEST(GameOver, TheHumansHeroDownEndsInTheGameOverMenu) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  ASSERT_TRUE(runner.engine().scenes().LoadNow("LVL_TUTORIAL"));
  runner.Step(5);
  qor::Game* game = qor::Game::instance();
  qor::LevelManager* hub = qor::LevelManager::instance();
  ASSERT_NE(hub->valix.Get(), nullptr);
  hub->valix->stats()->health = 0.0f;  // the keyboard player's hero
  runner.Step(2);
  EXPECT_TRUE(hub->isGameOver());
  auto* overlay = engine::Object::FindObjectOfType<qor::HUDGameOver>();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->loFiFX(), nullptr);
  EXPECT_EQ(overlay->loFiFX()->gameObject(), qor::CameraManager::Current()->gameCamera->gameObject());
  EXPECT_EQ(overlay->loFiFX()->preset, 19);

  // Play slows down towards half speed while the palette fades in; the menu is not open yet.
  runner.Step(60);
  EXPECT_LT(engine::Time::timeScale(), 1.0f);
  EXPECT_GT(overlay->loFiFX()->amount, 0.0f);
  EXPECT_FALSE(game->IsState<qor::GameState_GAMEOVER>());

  for (int i = 0; i < 900 && !game->IsState<qor::GameState_GAMEOVER>(); ++i) runner.Step();
  ASSERT_TRUE(game->IsState<qor::GameState_GAMEOVER>());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), qor::QorVARS::timeScaleBase);  // the menu runs at play speed
  EXPECT_GT(overlay->loFiFX()->amount, 0.9f);
  for (const auto& t : overlay->gameOverTexts) {
    ASSERT_NE(t.Get(), nullptr);
    EXPECT_EQ(t->text(), "GAME OVER");
  }
  runner.Step(5);
  auto* state = dynamic_cast<qor::GameState_GAMEOVER*>(game->currentState());
  ASSERT_NE(state, nullptr);
  ASSERT_NE(state->mainWindow.Get(), nullptr);
  EXPECT_TRUE(state->mainWindow->gameObject()->activeInHierarchy());
  // The stage has its own title: the in-level one would cover its menu.
  for (const auto& t : overlay->gameOverTexts) EXPECT_FALSE(t->isActiveAndEnabled());
  EXPECT_EQ(qor::GameState_PAUSE::caller, -1);  // every player may use the menu
  // The level is not over twice.
  hub->GameOver();
  EXPECT_EQ(engine::Object::FindObjectsOfType<qor::HUDGameOver>().size(), 1u);
}
