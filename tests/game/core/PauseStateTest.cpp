#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/core/GameState_PAUSE.h"
#include "game/ui/GUIManager.h"
#include "tests/game/core/GameFixture.h"

using qor::GameState_PAUSE;

namespace {
qor::GUIContainer* Window(GameState_PAUSE* pause, const char* name) {
  engine::Object* o = engine::Object::Create(name);
  o->transform().SetParent(&pause->transform());
  o->SetActive(false);
  return o->AddComponent<qor::GUIContainer>();
}
}  // namespace

TEST(PauseState, OpensTheMenuForItsCallerIgnoresAnEarlyResumeThenFadesBackToPlay) {
  qortest::GameScene s;
  GameState_PAUSE* pause = s.game->pauseState.Get();
  pause->mainWindow = Window(pause, "Main");
  GameState_PAUSE::caller = 1;
  s.game->Pause();
  EXPECT_TRUE(pause->mainWindow->gameObject()->activeSelf());
  EXPECT_EQ(qor::GUIManager::menuInputPlayer, 1);
  auto* audio = engine::AudioSystem::Current();
  EXPECT_EQ(audio->nullDevice()->Count(engine::audio::AudioRecord::Kind::Started, "snapshot:/Pause"), 1);
  s.runner.Step(10);
  pause->hBackFromMain();  // within the pause's first second: ignored
  EXPECT_TRUE(s.game->isPaused());
  EXPECT_FALSE(pause->fading());
  s.runner.StepSeconds(1.0);
  pause->hBackFromMain();
  EXPECT_TRUE(pause->fading());
  EXPECT_FALSE(pause->mainWindow->gameObject()->activeSelf());
  pause->BeginResume();  // a fade already runs: not restarted
  s.runner.StepSeconds(0.5);
  EXPECT_TRUE(s.game->IsState<qor::GameState_BEATEMUP>());
  EXPECT_EQ(qor::GUIManager::menuInputPlayer, -2);
  // A later pause ignores an early back as well (the key that opened it may still be held): the
  // first second counts from each opening, not from the state's first.
  s.game->Pause();
  pause->hBackFromMain();
  EXPECT_FALSE(pause->fading());
  s.runner.StepSeconds(1.0);
  pause->hBackFromMain();
  EXPECT_TRUE(pause->fading());
}

TEST(PauseState, GameOverOpensTheMenuToEveryPlayer) {
  qortest::GameScene s;
  GameState_PAUSE::caller = 0;
  s.game->GameOverState();
  EXPECT_EQ(GameState_PAUSE::caller, -1);
  EXPECT_EQ(qor::GUIManager::menuInputPlayer, -1);
  EXPECT_TRUE(s.game->isPaused());
}
