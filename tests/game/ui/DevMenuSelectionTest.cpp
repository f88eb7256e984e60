// The development menu's level buttons lead into its own character selection (back returns to the
// development menu), and the jukebox room's endless fight.
#include <gtest/gtest.h>

#include "engine/input/ScriptedDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterStats.h"
#include "game/core/Game.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerManager.h"
#include "game/ui/CharacterSelector.h"
#include "game/ui/GUIContainer.h"
#include "game/ui/Jukebox.h"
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
  engine::Renderer* quad = m.menu->screenQuad.Get();
  ASSERT_NE(quad, nullptr) << "the development menu fades through its own quad";
  ASSERT_NE(quad->material(), nullptr);
  m.Tap(engine::KeyCode::Return);  // the first button: the dune-buggy race
  const float early = quad->material()->GetFloat("_FadeOut");
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 1.0f);
  m.runner.StepSeconds(1.5);
  EXPECT_GE(quad->material()->GetFloat("_FadeOut"), 1.0f);
  EXPECT_TRUE(selection->activeSelf());
  EXPECT_EQ(qor::CharacterSelector::nextLevelName, "LVL_DUNEBUGGY");
  ASSERT_NE(selection->GetComponentInChildren<qor::CharacterSelector>(), nullptr);
  EXPECT_FALSE(m.menu->gameObject()->activeSelf()) << "the selection runs alone";

  m.Tap(engine::KeyCode::Escape);
  EXPECT_FALSE(selection->activeSelf());
  EXPECT_TRUE(m.menu->gameObject()->activeSelf());
  EXPECT_EQ(quad->material()->GetFloat("_FadeOut"), 0.0f) << "back in the menu, the screen is clear";
  EXPECT_TRUE(m.menu->mainWindow->gameObject()->activeSelf());
  // And the menu works again: the same button leads back in.
  m.Tap(engine::KeyCode::Return);
  m.runner.StepSeconds(1.5);
  EXPECT_TRUE(selection->activeSelf());
}

}  // namespace

// The jukebox room's fight: both heroes on the computer, never hurt, and an endless stream of enemies
// spawned at the room's points, at least three at a time, that fight them.
TEST(JukeboxRoom, HeroesOnTheComputerFightAnEndlessStreamOfEnemies) {
  // The room leaves both slots to the computer: later tests start from fresh slots, pass or fail.
  struct FreshSlots {
    ~FreshSlots() { qor::PlayerManager::ResetSlots(); }
  } freshSlots;
  qortest::Services services;
  qor::PlayerManager::Join(0, qor::Player::CONTROLLER::KEYBOARD, qor::Player::CHARACTER::GORM);
  ASSERT_TRUE(services.runner.engine().scenes().LoadNow("JUKEBOX"));
  services.runner.StepSeconds(1.0);
  auto* box = engine::Object::FindObjectOfType<qor::Jukebox>();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(qor::LevelManager::exists());
  qor::LevelManager* hub = qor::LevelManager::instance();
  ASSERT_TRUE(hub->gorm && hub->valix);
  EXPECT_GE(box->CountEnemies(), 3);
  EXPECT_FALSE(qor::Game::instance()->canPause);
  // Two enemies may be beaten in one frame (Gorm's scrum burst throws off all his holders), and a
  // new enemy counts only once it has started: the room refills one per frame, so a shortfall below
  // three lasts a few frames at most.
  int shortfall = 0, longestShortfall = 0;
  float weakest = 1.0f;  // the lowest health seen, as a share of the maximum
  for (int i = 0; i < 600; ++i) {
    services.runner.Step();
    shortfall = box->CountEnemies() < 3 ? shortfall + 1 : 0;
    longestShortfall = std::max(longestShortfall, shortfall);
    // A blow landed after the room's refill shows for one frame at most: the heroes never wear down.
    for (qor::Character* hero : {hub->gorm.Get(), hub->valix.Get()})
      weakest = std::min(weakest, hero->stats()->health / hero->stats()->maxHealth);
  }
  EXPECT_GT(weakest, 0.75f);
  EXPECT_LE(longestShortfall, 4) << "beaten enemies are replaced at once";
  for (qor::Character* hero : {hub->gorm.Get(), hub->valix.Get()})
    EXPECT_NE(dynamic_cast<qor::CharacterCommander_CPU*>(hero->commander()), nullptr) << "both heroes on the computer";
  EXPECT_GT(services.runner.log().Count("(Clone): reaction "), 0) << "the heroes hit the spawned enemies";
}
