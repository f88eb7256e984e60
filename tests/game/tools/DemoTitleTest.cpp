// The internal demo's title scene and control sheet: the slots and difficulty it sets, the fade a
// key starts, and where the fade leads.
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/PlayerManager.h"
#include "game/core/QorCONSTS.h"
#include "game/tools/DFIGHT.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using qor::Player;

// Loads the demo's title scene for real and drives it with key strokes, reading the outcome from
// the player slots, the colour blend, the recorded GUI commands and the log. Most tests begin with
// the title component that SetUp finds in the scene and has already run for one frame. A key
// starts a fade, and the fade ends in a scene load or a quit, so the tests count frames of 1/60 s
// to look just before and just after that point. The quit request and the difficulty multiplier
// outlive a scene, so the fixture resets them.
struct DemoTitle : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::DFIGHT_MainMenuGUI* title = nullptr;

  void SetUp() override {
    engine::Application::ClearQuit();
    engine::Time::SetTimeScale(1.0f);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the title
    // pointer without checking it again.
    ASSERT_TRUE(runner.engine().scenes().LoadNow("DFIGHT_MainMenu"));
    title = engine::Object::FindObjectOfType<qor::DFIGHT_MainMenuGUI>();
    ASSERT_NE(title, nullptr);
    runner.Step();
  }
  void TearDown() override {
    engine::Application::ClearQuit();
    // The scene sets the multiplier to 2, which would otherwise stay in force for whatever runs
    // next.
    qor::QorVARS::difficultyMultiplier = 1.0f;
  }
  void Stroke(engine::KeyCode key) {
    auto* dev = runner.engine().GetService<engine::ScriptedDevice>();
    dev->PressKey(key);
    runner.Step();
    // The release comes after the step, so the key is down for one frame and the engine sees it go
    // up only in the caller's next step.
    dev->ReleaseKey(key);
  }
  // The fun park is shipped: the fade lands in it.
  int LoadsAsked() { return runner.log().Count("Scene 'LVL_LUNAPARK' loaded"); }
};

TEST_F(DemoTitle, BindsGormToTheKeyboardValixToTheComputerAndTheHardMultiplier) {
  // These are references to the live slots, so the later checks see what the setters change.
  const Player& p0 = qor::PlayerManager::players[0];
  const Player& p1 = qor::PlayerManager::players[1];
  EXPECT_EQ(p0.character(), Player::CHARACTER::GORM);
  EXPECT_EQ(p0.controller(), Player::CONTROLLER::KEYBOARD);
  EXPECT_EQ(p1.character(), Player::CHARACTER::VALIX);
  EXPECT_EQ(p1.controller(), Player::CONTROLLER::CPU);
  EXPECT_FALSE(title->GormCPU());
  EXPECT_TRUE(title->ValixCPU());
  EXPECT_FLOAT_EQ(qor::QorVARS::difficultyMultiplier, 2.0f);
  EXPECT_FALSE(title->DifficultyModeEasy());

  title->DifficultyHardMultiplier = 3.0f;
  // The mode is hard already, yet the call must still write the multiplier: setting the field
  // alone is not expected to do so, and a setter that ignored an unchanged mode would leave 2.
  title->SetDifficultyModeEasy(false);
  EXPECT_FLOAT_EQ(qor::QorVARS::difficultyMultiplier, 3.0f);
  title->SetDifficultyModeEasy(true);
  EXPECT_FLOAT_EQ(qor::QorVARS::difficultyMultiplier, 1.0f);
  EXPECT_TRUE(title->DifficultyModeEasy());
  title->SetGormCPU(true);
  EXPECT_TRUE(title->GormCPU());
  // Handing the slot to the computer changes who controls it, not which character it holds.
  EXPECT_EQ(p0.character(), Player::CHARACTER::GORM);
}

TEST_F(DemoTitle, AKeyFadesForHalfASecondThenLandsInTheFunPark) {
  engine::ColorBlend* blend = title->blend.Get();
  ASSERT_NE(blend, nullptr);
  Stroke(engine::KeyCode::Return);
  EXPECT_TRUE(title->fading);
  EXPECT_FLOAT_EQ(blend->amount, 0.0f) << "the fade starts in the frame after the stroke";
  // The blend grows by 1/30 a frame, so 29 frames bring it to 29/30, one short of the end. This is
  // the last moment at which no load may have been asked for.
  runner.Step(29);
  EXPECT_TRUE(title->fading);
  EXPECT_NEAR(blend->amount, 29.0f / 30.0f, 1e-3f);
  EXPECT_EQ(LoadsAsked(), 0);
  // The first of these frames completes the fade; the others leave room for the load to happen.
  // The count of exactly 1 also shows that a finished fade does not ask again.
  runner.Step(3);
  EXPECT_EQ(LoadsAsked(), 1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "LVL_LUNAPARK");
  EXPECT_EQ(runner.log().Count("is not in this build yet"), 0);
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(DemoTitle, EscapeDuringTheFadeTurnsItIntoAQuit) {
  Stroke(engine::KeyCode::A);
  runner.Step(10);
  Stroke(engine::KeyCode::Escape);
  EXPECT_TRUE(title->exit);
  // The Escape stroke is itself frame 11 of the fade, and 25 more make 36, past the 30 it needs. A
  // fade that started over at Escape would still be short of its end here.
  runner.Step(25);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(LoadsAsked(), 0);
}

TEST_F(DemoTitle, WithoutTheBlendAKeyLoadsInTheNextFrame) {
  // With no blend there is nothing to fade, so the wait is skipped, but the load still does not
  // come in the frame of the stroke.
  title->blend = nullptr;
  Stroke(engine::KeyCode::A);
  EXPECT_EQ(LoadsAsked(), 0);
  runner.Step(2);
  EXPECT_EQ(LoadsAsked(), 1);
}

TEST_F(DemoTitle, TheShownSheetHidesTheBannerButKeysStillFade) {
  auto* gui = engine::GuiSystem::Current();
  ASSERT_NE(gui, nullptr);
  // Makes the GUI record its commands without a display; the lambda below searches that record.
  gui->SetHeadlessPass(true);
  auto banner = [&] {
    for (const auto& c : gui->lastFrame())
      if (c.text == qor::DFIGHT_MainMenuGUI::kBanner) return true;
    return false;
  };
  runner.Step();
  EXPECT_TRUE(banner());
  engine::Object* sheet = title->option_panel.Get();
  ASSERT_NE(sheet, nullptr);
  sheet->SetActive(true);
  // The record still describes the frame before the sheet was shown, so a new frame is needed
  // before looking again.
  runner.Step();
  EXPECT_FALSE(banner());
  bool menuButton = false;
  for (const auto& c : gui->lastFrame())
    if (c.kind == engine::GuiCommand::Kind::Button && c.text == "Main Menu") menuButton = true;
  EXPECT_TRUE(menuButton);
  Stroke(engine::KeyCode::A);
  EXPECT_TRUE(title->fading);
}

TEST_F(DemoTitle, TheSheetsMainMenuButtonOnlyHidesItOutsideTheDemoScene) {
  engine::Object* sheet = title->option_panel.Get();
  sheet->SetActive(true);
  sheet->GetComponent<qor::DFIGHT_OptionPanel>()->hMainMenu();
  EXPECT_FALSE(sheet->activeSelf());
  // A scene change, had one been asked for, would take effect in this frame; checking the name
  // without it would prove little.
  runner.Step();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "DFIGHT_MainMenu");

  ASSERT_TRUE(runner.engine().scenes().LoadNow("DFIGHT"));
  // The panel is looked up again because the earlier sheet belonged to the title scene. In this
  // scene the same handler goes back to the title.
  auto* panel = engine::Object::FindObjectOfType<qor::DFIGHT_OptionPanel>();
  ASSERT_NE(panel, nullptr);
  panel->hMainMenu();
  runner.Step();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "DFIGHT_MainMenu");
}

TEST_F(DemoTitle, GagWalkersWalkRightAndGoTwentySecondsAfterTheirEnable) {
  // Refs turn empty when their object is destroyed, which is how the end of the test sees the
  // walkers go; plain pointers would be left dangling.
  std::vector<engine::Ref<engine::Object>> walkers;
  for (int i = 0; i < 2; ++i) {
    engine::Object* o = engine::Object::Create("Walker");
    o->AddComponent<qor::DonOrvo>();
    walkers.emplace_back(o);
  }
  // Sixty frames are one second, so x near 4 means a speed of 4 units a second.
  runner.Step(60);
  for (auto& w : walkers) {
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->transform().position().x, 4.0f, 0.1f);
    const int fate = w->GetComponent<qor::DonOrvo>()->fate;
    EXPECT_TRUE(fate >= 0 && fate <= 4) << fate;
  }
  // Brings the age to 19.9 s, just before the limit; the next 0.2 s takes it to 20.1 s, just
  // beyond.
  runner.StepSeconds(18.9);
  for (auto& w : walkers) EXPECT_TRUE(w);
  runner.StepSeconds(0.2);
  for (auto& w : walkers) EXPECT_FALSE(w);
}

}  // namespace
