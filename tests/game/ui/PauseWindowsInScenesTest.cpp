// Every shipped scene that can pause shows the pause player windows: the controls window with a
// help panel and a drop button per human, the drop window with a button per human, and a drop that
// hands the hero to the computer at once. The scenes are found by their pause state, so a new scene
// is checked as soon as it ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/Game.h"
#include "game/core/GameState_PAUSE.h"
#include "game/core/PlayerManager.h"
#include "game/ui/CharacterSelectorCharacterInfo.h"
#include "game/ui/GUIButton.h"
#include "game/ui/GUIPausePlayerWindows.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using CONTROLLER = qor::PlayerManager::CONTROLLER;
using CHARACTER = qor::PlayerManager::CHARACTER;

// Supplies the scene names for the parameterised suite at the end, so it runs before any test
// body. It searches the text of each .json lying directly in content/scenes instead of parsing it;
// the quotes in the search keep longer names from matching. A file that cannot be opened reads as
// empty and is passed over, while a missing folder throws.
std::vector<std::string> ScenesThatPause() {
  std::vector<std::string> out;
  const std::filesystem::path dir = std::filesystem::path(QOR_SOURCE_DIR) / "content" / "scenes";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // The extra parentheses around the first iterator are needed: without them this would declare
    // a function called text.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A level written on the level template takes its pause from there.
    if (text.find("\"GameState_PAUSE\"") != std::string::npos || text.find("\"Level/Game\"") != std::string::npos)
      out.push_back(entry.path().stem().string());
  }
  // A directory is listed in no particular order; sorting gives the suite the same order on each
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

// A missing component counts as hidden, so EXPECT_FALSE(Shown(...)) would also pass on null. The
// scene test therefore asserts the windows' fields before it relies on this.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

qor::GUIButton* Entry(const qor::GUIContainer* window, const char* name) {
  for (qor::GUIButton* b : window->gameObject()->GetComponentsInChildren<qor::GUIButton>(true))
    if (b->gameObject()->name == name) return b;
  return nullptr;
}

class PauseWindowsInScene : public ::testing::TestWithParam<std::string> {};

}  // namespace

// A scene missing from the list would simply go unchecked by the suite below, so a few that must
// be in it are named here. Further scenes in the list are fine.
TEST(PauseWindowsInScenes, TheShippedLevelsAndTestScenesAreFound) {
  const auto scenes = ScenesThatPause();
  for (const char* name : {"LVL_TUTORIAL", "LVL_DUNEBUGGY", "LVL_HIGHWAY", "JUKEBOX", "DUEL_TEST"})
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), name), scenes.end()) << name;
}

TEST_P(PauseWindowsInScene, ShowsEachHumansControlsAndDropsAPlayerToTheComputer) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  ASSERT_TRUE(runner.engine().scenes().LoadNow(GetParam()));
  runner.Step(3);
  // Cleared only after the scene has run for three frames, so that whoever it seated makes way for
  // two known players.
  qor::PlayerManager::ResetSlots();
  qor::PlayerManager::Join(0, CONTROLLER::KEYBOARD, CHARACTER::GORM);
  qor::PlayerManager::Join(1, CONTROLLER::KEYBOARD, CHARACTER::VALIX);
  qor::Game* game = qor::Game::instance();
  ASSERT_NE(game, nullptr);
  qor::GameState_PAUSE* pause = game->pauseState.Get();
  ASSERT_NE(pause, nullptr);
  game->Pause();
  runner.Step(2);
  ASSERT_TRUE(game->isPaused());

  // The cast gives null when a scene has wired some other kind of container here, which the
  // assertion below reports.
  auto* controls = dynamic_cast<qor::GUIPausePlayerControlsContainer*>(pause->controlsWindow.Get());
  auto* drops = dynamic_cast<qor::GUIPausePlayerDropContainer*>(pause->dropWindow.Get());
  ASSERT_NE(controls, nullptr) << "the controls window is the player controls window";
  ASSERT_NE(drops, nullptr) << "the drop window is the player drop window";
  ASSERT_TRUE(controls->p1 && controls->p2 && controls->dropP1 && controls->dropP2);
  ASSERT_TRUE(drops->p1 && drops->p2);

  pause->hClickOnControls();
  ASSERT_TRUE(controls->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(controls->p1.Get()) && Shown(controls->p2.Get())) << "both humans' help";
  // Only the sides are checked, because the spacing is left to each scene.
  EXPECT_LT(controls->p1->transform().localPosition().x, 0.0f);
  EXPECT_GT(controls->p2->transform().localPosition().x, 0.0f) << "side by side";
  EXPECT_TRUE(controls->p1->keyboardRoot->activeSelf() && controls->p2->keyboardRoot->activeSelf())
      << "each player sees the keys";
  EXPECT_TRUE(Shown(controls->dropP1.Get()) && Shown(controls->dropP2.Get()));
  pause->hBackFromControls();

  pause->hClickOnDrop();
  ASSERT_TRUE(drops->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(drops->p1.Get()) && Shown(drops->p2.Get()));
  qor::GUIButton* second = Entry(drops, "Valix");
  ASSERT_NE(second, nullptr);
  // Pressing the button found by its object's name goes through the scene's own wiring; calling
  // DropP2 directly would not show that the button is connected.
  second->ConfirmDown();  // the second player leaves and the menu goes back
  EXPECT_EQ(qor::PlayerManager::players[1].controller(), CONTROLLER::CPU);
  EXPECT_NE(qor::PlayerManager::players[0].controller(), CONTROLLER::CPU);
  EXPECT_TRUE(pause->mainWindow->gameObject()->activeSelf());

  // Opening the window again has to lay it out afresh: the same p1 that stood left of the centre
  // now belongs at 0.
  pause->hClickOnControls();
  EXPECT_TRUE(Shown(controls->p1.Get()));
  EXPECT_FALSE(Shown(controls->p2.Get()));
  EXPECT_FLOAT_EQ(controls->p1->transform().localPosition().x, 0.0f) << "the one human's help is centred";
  EXPECT_FALSE(Shown(controls->dropP2.Get()));
  EXPECT_FALSE(runner.log().Contains("GUIDropPlayer", engine::LogLevel::Warning));
  qor::PlayerManager::ResetSlots();
}

// File names become test names here, and gtest accepts only letters, digits and underscores in
// those.
INSTANTIATE_TEST_SUITE_P(Shipped, PauseWindowsInScene, ::testing::ValuesIn(ScenesThatPause()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
