/*
 * Drives the Game object through its states and checks what each switch does to objects, clocks,
 * routines and input. A state is entered by activating its object and deactivating the previous
 * one, so anything parented under the play state stops with it. Most tests load the shared scene,
 * change state through Game's methods and step frames to let time pass. The last test leaves the
 * scene out to see how the missing object is reported.
 */
#include <gtest/gtest.h>

#include "engine/input/InputManager.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/time/Time.h"
#include "game/cutscenes/Cutscene.h"
#include "tests/game/core/GameFixture.h"

using qor::Game;
using qor::GameState_BEATEMUP;
using qor::GameState_GAMEOVER;
using qor::GameState_LEVELCOMPLETE;
using qor::GameState_PAUSE;

TEST(Game, StatesSwitchByActivationAndPauseIncludesGameOver) {
  qortest::GameScene s;
  ASSERT_NE(s.game, nullptr);
  EXPECT_TRUE(s.game->IsState<GameState_BEATEMUP>());
  EXPECT_FALSE(s.game->isPaused());
  s.game->Pause();
  EXPECT_TRUE(s.game->isPaused());
  // The switch works on the state objects themselves: play goes off as pause comes on.
  EXPECT_FALSE(s.game->beatEmUpState->gameObject()->activeSelf());
  EXPECT_TRUE(s.game->pauseState->gameObject()->activeSelf());
  s.game->GameOverState();
  EXPECT_TRUE(s.game->IsState<GameState_GAMEOVER>());
  // Being paused covers game over as well, so code that asks isPaused need not test for both.
  EXPECT_TRUE(s.game->isPaused());
  // Pause was called from code and not by a player's key, so no player is named as the caller.
  EXPECT_EQ(GameState_PAUSE::caller, -1);
  s.game->LevelCompleteState();  // carried out during game over
  EXPECT_TRUE(s.game->IsState<GameState_LEVELCOMPLETE>());
  s.game->GameOverState();  // dropped once the level is complete
  EXPECT_TRUE(s.game->IsState<GameState_LEVELCOMPLETE>());
  // Resume leads back to play from the completed level too, not just from pause.
  s.game->Resume();
  EXPECT_TRUE(s.game->IsState<GameState_BEATEMUP>());
}

TEST(Game, DisallowedGameOverIsIgnored) {
  qortest::GameScene s;
  // The request is dropped rather than delayed, so play simply continues.
  s.game->set_gameOverAllowed(false);
  s.game->GameOverState();
  EXPECT_TRUE(s.game->IsState<GameState_BEATEMUP>());
}

TEST(Game, StateTimesAccumulateAcrossVisitsAndPlayTimeOnlyInPlay) {
  qortest::GameScene s;
  engine::Time::SetTimeScale(1.0f);
  // 60 steps make about one second of game time, hence 30 steps below are half a second.
  s.runner.Step(60);
  const float play = s.game->playTime;
  EXPECT_NEAR(play, 1.0f, 0.05f);
  // Pausing restores the play speed; the test counts seconds at scale 1.
  s.game->Pause();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f);
  engine::Time::SetTimeScale(1.0f);
  s.runner.Step(30);
  s.game->Resume();
  s.runner.Step(30);
  s.game->Pause();
  // Needed again after the second Pause: at 1.4 the 30 frames would count as 0.7 s and the sum
  // would be 1.2 instead of 1.0.
  engine::Time::SetTimeScale(1.0f);
  s.runner.Step(30);
  EXPECT_NEAR(s.game->pauseState->time(), 1.0f, 0.05f);  // two visits, never reset
  // The two pauses add nothing here; just the 30 frames of play between them count.
  EXPECT_NEAR(s.game->playTime, play + 0.5f, 0.05f);
  // The time of the current state, which at this point is pause.
  EXPECT_NEAR(s.game->gameStateTime(), s.game->pauseState->time(), 1e-6);
}

TEST(Game, OpenMenuPressPausesWithTheFirstListedPlayerAsCaller) {
  qortest::GameScene s;
  auto* input = engine::InputManager::Current();
  auto* scripted = s.runner.engine().GetService<engine::ScriptedDevice>();
  ASSERT_NE(input, nullptr);
  ASSERT_NE(scripted, nullptr);
  s.runner.Step();
  // Both players' open-menu keys in one frame: player 0 is listed first.
  auto p0 = input->GetPlayer(0)->FirstElementMapWithAction(engine::ControllerType::Keyboard,
                                                           input->GetActionId("OpenMenu"), true);
  auto p1 = input->GetPlayer(1)->FirstElementMapWithAction(engine::ControllerType::Keyboard,
                                                           input->GetActionId("OpenMenu"), true);
  // Both maps are dereferenced next, so a missing default binding has to end the test here.
  ASSERT_TRUE(p0 && p1);
  // The key codes come from the input maps, so the test keeps working when the default keys
  // change.
  scripted->PressKey(p0->keyCode);
  scripted->PressKey(p1->keyCode);
  s.runner.Step();
  EXPECT_TRUE(s.game->isPaused());
  EXPECT_EQ(GameState_PAUSE::caller, 0);
}

TEST(Game, StopOnPauseHoldsWhilePausedOrTheCutsceneIsFrozen) {
  qortest::GameScene s;
  int resumed = 0;
  // The lambda captures nothing and takes the counter as a parameter. Parameters are copied into
  // the coroutine, whereas captures would die with the temporary lambda at the end of this
  // statement.
  s.game->StartRoutine([](int* r) -> engine::Routine {
    for (;;) {
      // Waited on afresh in every round, so the counter rises by one for each frame that is not
      // held.
      co_await engine::WaitFor(Game::stopOnPause());
      ++*r;
    }
  }(&resumed));
  EXPECT_EQ(resumed, 0);  // holds at least one frame
  s.runner.Step();
  EXPECT_EQ(resumed, 1);
  s.game->Pause();
  s.runner.Step(5);
  EXPECT_EQ(resumed, 1);
  s.game->Resume();
  s.runner.Step();
  EXPECT_EQ(resumed, 2);
  auto* cut = engine::Object::Create("CUT")->AddComponent<qor::Cutscene>();
  // A timescale of 0 on the current cutscene holds the routine although the game itself is not
  // paused; setting it to 1 lets the next frame through.
  cut->cutsceneTimescale = 0;
  qor::Cutscene::currentCutscene = cut;
  s.runner.Step(3);
  EXPECT_EQ(resumed, 2);
  cut->cutsceneTimescale = 1;
  s.runner.Step();
  EXPECT_EQ(resumed, 3);
}

// The object sits at 5 + 1 = 6 along x, so its world position is (6, 2, 3) before and after the
// move, while its local position has to change with the new parent.
TEST(Game, AddToBeatEmUpKeepsTheWorldPositionAndLeavesTheOldParent) {
  qortest::GameScene s;
  engine::Object* parent = engine::Object::Create("Holder");
  parent->transform().SetPosition({5, 0, 0});
  engine::Object* fx = engine::Object::Create("FX");
  fx->transform().SetParent(&parent->transform());
  fx->transform().SetLocalPosition({1, 2, 3});
  s.game->AddToBeatEmUp(fx->transform());
  EXPECT_EQ(fx->transform().parent(), &s.game->beatEmUpState->transform());
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_NEAR(glm::distance(fx->transform().position(), engine::Vector3(6, 2, 3)), 0.0f, 1e-5);
  s.game->Pause();
  EXPECT_FALSE(fx->activeInHierarchy());  // freezes with play
}

// The types are registered but no scene is loaded. The instance is then null rather than created
// on demand, and an error is logged.
TEST(Game, MissingGameObjectIsLogged) {
  engine::testing::Runner runner(qortest::GameConfig());
  qor::RegisterGameTypes(engine::TypeRegistry::Get());
  EXPECT_EQ(Game::instance(), nullptr);
  EXPECT_FALSE(Game::exists());
  EXPECT_TRUE(runner.log().Contains("THIS LEVEL MUST CONTAINS A GAMEOBJECT WITH 'Game' COMPONENT! ",
                                    engine::LogLevel::Error));
}
