// The level list of the scene "MENU" that Continue opens: which tiles are playable, which are
// locked, what is selected, and that a tile leads into the character selection.
#include <gtest/gtest.h>

#include "engine/input/ScriptedDevice.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/BaseSprite.h"
#include "game/services/GameConfig.h"
#include "game/ui/CharacterSelector.h"
#include "game/ui/GUIButton.h"
#include "game/ui/GUILevelSelectionContainer.h"
#include "game/ui/GUIManager.h"
#include "game/ui/LevelCompleteWidgets.h"
#include "game/ui/MainMenu.h"
#include "game/ui/NotShippedNotice.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

struct LevelList {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::MainMenu* menu = nullptr;
  qor::GUILevelSelectionContainer* window = nullptr;

  LevelList() {
    EXPECT_TRUE(runner.engine().scenes().LoadNow("MENU"));
    runner.Step(3);
    menu = qor::MainMenu::instance();
    if (menu) window = dynamic_cast<qor::GUILevelSelectionContainer*>(menu->levelSelectionWindow.Get());
  }
  void Tap(engine::KeyCode key) {
    auto* d = runner.engine().GetService<engine::ScriptedDevice>();
    d->PressKey(key);
    runner.Step();
    d->ReleaseKey(key);
    runner.Step();
  }
  [[nodiscard]] qor::GUIButton* Tile(size_t i) const { return window->levelButtons[i].Get(); }
  [[nodiscard]] engine::Object* Lock(size_t i) const { return window->lockSprites[i].Get(); }
  [[nodiscard]] const qor::GUISelectableElement* Selected() const {
    return qor::GUIManager::instance()->currentElement();
  }
};

// Every level reached is offered, the ones not reached are locked; the last offered tile is
// selected and the locks bounce to their resting size. A level reached but not built yet says so on
// screen when chosen, and the menu stays: no fade into a scene that is not there.
TEST(LevelSelection, ReachedLevelsAreOfferedAndOneNotBuiltYetSaysSoOnScreen) {
  LevelList f;
  ASSERT_NE(f.window, nullptr);
  ASSERT_EQ(f.window->levelButtons.size(), 3u);
  qor::GameConfig::Level missing;  // every level of the list ships: one whose scene is not there
  missing.ID = "LVL_NOT_BUILT";
  missing.sceneName = "LVL_NOT_BUILT";
  missing.unlocked = true;
  qor::GameConfig::instance().levels.push_back(missing);
  f.Tile(1)->gameObject()->GetComponent<qor::GUILevelButton>()->levelID = "LVL_NOT_BUILT";
  f.menu->hClickOnContinue();
  f.runner.Step(3);
  for (size_t i : {0u, 1u}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(f.Tile(i)->gameObject()->activeSelf());
    EXPECT_FALSE(f.Lock(i)->activeSelf());
    EXPECT_EQ(f.window->IndexOf(f.Tile(i)), static_cast<int>(i));
  }
  EXPECT_FALSE(f.Tile(2)->gameObject()->activeSelf()) << "a locked tile cannot be selected";
  EXPECT_TRUE(f.Lock(2)->activeSelf());
  EXPECT_EQ(f.window->IndexOf(f.Tile(2)), -1);
  ASSERT_EQ(f.Selected(), f.Tile(1));
  f.runner.StepSeconds(1.0);
  EXPECT_NEAR(f.Lock(2)->transform().localScale().x, 0.3595671f, 1e-4f);

  f.Tap(engine::KeyCode::Return);
  EXPECT_NE(qor::NotShippedNotice::current(), nullptr) << "the screen says the level is not built yet";
  f.runner.StepSeconds(1.5);
  EXPECT_FALSE(f.menu->characterSelector->activeSelf());
  EXPECT_TRUE(f.window->gameObject()->activeInHierarchy()) << "the list stays";
  EXPECT_EQ(f.Selected(), f.Tile(1));
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MENU");
}

// Each opening re-reads the progress: a level playable since the last visit gets the next place
// among the playable tiles and, being the last, the selection.
TEST(LevelSelection, ReopeningReadsTheProgressAgain) {
  LevelList f;
  ASSERT_NE(f.window, nullptr);
  f.menu->hClickOnContinue();
  f.runner.Step(3);
  f.Tap(engine::KeyCode::Escape);
  ASSERT_TRUE(f.menu->mainWindow->gameObject()->activeSelf());

  qor::GameConfig::Level demo;  // a second shipped scene stands in for a later level
  demo.ID = "LVL_SECOND";
  demo.sceneName = "DEMO";
  demo.unlocked = true;
  qor::GameConfig::instance().levels.push_back(demo);
  f.Tile(2)->gameObject()->GetComponent<qor::GUILevelButton>()->levelID = "LVL_SECOND";
  f.menu->hClickOnContinue();
  f.runner.Step(3);
  EXPECT_EQ(f.window->IndexOf(f.Tile(0)), 0);
  EXPECT_EQ(f.window->IndexOf(f.Tile(1)), -1);
  EXPECT_EQ(f.window->IndexOf(f.Tile(2)), 1);
  EXPECT_EQ(f.window->SceneOf(f.Tile(2)), "DEMO");
  EXPECT_EQ(f.Selected(), f.Tile(2));
}

// Confirming a tile fades into the character selection with the tile's scene; back from there
// returns to the still open level list, not the main window.
TEST(LevelSelection, ATileLeadsIntoTheCharacterSelectionAndBack) {
  LevelList f;
  ASSERT_NE(f.window, nullptr);
  f.menu->hClickOnContinue();
  f.runner.Step(3);
  ASSERT_EQ(f.Selected(), f.Tile(0));
  qor::CharacterSelector::nextLevelName.clear();
  f.Tap(engine::KeyCode::Return);
  f.runner.StepSeconds(1.5);
  ASSERT_TRUE(f.menu->characterSelector->activeSelf());
  EXPECT_EQ(qor::CharacterSelector::nextLevelName, "LVL_TUTORIAL");
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MENU");

  f.Tap(engine::KeyCode::Escape);
  EXPECT_FALSE(f.menu->characterSelector->activeSelf());
  EXPECT_TRUE(f.window->gameObject()->activeInHierarchy());
  EXPECT_FALSE(f.menu->mainWindow->gameObject()->activeSelf());
}

// The list's tiles are level tiles: the selected one shows its over picture and text, the others
// neither. Opening slides the window's root in and blends the vintage look out; closing puts it back.
TEST(LevelSelection, TileLooksRootSlideAndVintageFade) {
  LevelList f;
  ASSERT_NE(f.window, nullptr);
  engine::Object* cam = engine::Object::Create("FX");
  auto* vintage = cam->AddComponent<engine::VintageFilter>();
  vintage->amount = 1.0f;
  f.window->vintageFX = vintage;
  f.menu->hClickOnContinue();
  f.runner.Step(3);
  auto* look = f.Tile(0)->gameObject()->GetComponent<qor::GUILevelButton>();
  ASSERT_NE(look, nullptr);
  EXPECT_TRUE(look->selected);
  EXPECT_TRUE(look->labelObject->activeSelf());
  EXPECT_EQ(look->levelSprite->CurrentSpriteName(), "level_button");
  engine::Transform* root = f.window->transform().Find("root");
  ASSERT_NE(root, nullptr);
  EXPECT_LT(root->localPosition().y, 3.0f);
  f.runner.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(root->localPosition().y, 3.0f);
  EXPECT_FLOAT_EQ(vintage->amount, 0.0f);

  f.Tap(engine::KeyCode::Escape);
  EXPECT_FLOAT_EQ(vintage->amount, 1.0f);
  EXPECT_FALSE(look->selected) << "leaving the list deselects the tile";
  EXPECT_FALSE(look->labelObject->activeSelf());
}

}  // namespace
