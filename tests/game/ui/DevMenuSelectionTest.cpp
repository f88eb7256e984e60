// The development menu's level buttons lead into its own character selection, and back out of it
// returns to the development menu (it has no main menu to go back to).
#include <gtest/gtest.h>

#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PlayerManager.h"
#include "game/ui/CharacterSelector.h"
#include "game/ui/GUIContainer.h"
#include "game/ui/MenuTemp.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

struct DevMenu {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::MenuTemp* menu = nullptr;
  DevMenu() {
    qor::PlayerManager::ResetSlots();
    EXPECT_TRUE(runner.engine().scenes().LoadNow("MENUTEMP"));
    runner.Step(3);
    menu = engine::Object::FindObjectOfType<qor::MenuTemp>();
  }
  void Tap(engine::KeyCode key) {
    auto* d = runner.engine().GetService<engine::ScriptedDevice>();
    d->PressKey(key);
    runner.Step();
    d->ReleaseKey(key);
    runner.Step();
  }
};

TEST(DevelopmentMenu, ALevelButtonOpensTheSelectionAndBackReturnsToTheMenu) {
  DevMenu m;
  ASSERT_NE(m.menu, nullptr);
  engine::Object* selection = m.menu->characterSelector.Get();
  ASSERT_NE(selection, nullptr) << "the development menu carries its own character selection";
  EXPECT_FALSE(selection->activeSelf());
  qor::CharacterSelector::nextLevelName.clear();
  m.Tap(engine::KeyCode::Return);  // the first button: the dune-buggy race
  m.runner.StepSeconds(1.5);
  EXPECT_TRUE(selection->activeSelf());
  EXPECT_EQ(qor::CharacterSelector::nextLevelName, "LVL_DUNEBUGGY");
  ASSERT_NE(selection->GetComponentInChildren<qor::CharacterSelector>(), nullptr);
  EXPECT_FALSE(m.menu->gameObject()->activeSelf()) << "the selection runs alone";

  m.Tap(engine::KeyCode::Escape);
  EXPECT_FALSE(selection->activeSelf());
  EXPECT_TRUE(m.menu->gameObject()->activeSelf());
  EXPECT_TRUE(m.menu->mainWindow->gameObject()->activeSelf());
  // And the menu works again: the same button leads back in.
  m.Tap(engine::KeyCode::Return);
  m.runner.StepSeconds(1.5);
  EXPECT_TRUE(selection->activeSelf());
}

}  // namespace
