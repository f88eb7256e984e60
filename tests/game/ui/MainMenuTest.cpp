// The main menu of the scene "MENU" driven by keys: its windows, the first-play Continue entry and
// New Game fading into the first level.
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/services/GameConfig.h"
#include "game/services/Localization.h"
#include "game/ui/CharacterSelector.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/VelbricText.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

struct Front {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::MainMenu* menu = nullptr;
  Front() {
    EXPECT_TRUE(runner.engine().scenes().LoadNow("MENU"));
    runner.Step(3);
    menu = qor::MainMenu::instance();
  }
  void Tap(engine::KeyCode key) {
    auto* d = runner.engine().GetService<engine::ScriptedDevice>();
    d->PressKey(key);
    runner.Step();
    d->ReleaseKey(key);
    runner.Step();
  }
  [[nodiscard]] std::string Selected() const {
    const qor::GUISelectableElement* e = qor::GUIManager::instance()->currentElement();
    return e ? e->gameObject()->name : "none";
  }
  /// The fade quad's "_FadeOut" (-1 without a quad).
  [[nodiscard]] float Fade() const {
    engine::Renderer* q = menu->screenQuad.Get();
    return q && q->material() ? q->material()->GetFloat("_FadeOut") : -1.0f;
  }
};

}  // namespace

// On a first play there is no Continue; the keys walk past it into the options and back, the logo
// hiding with the main window.
TEST(MainMenu, WindowsSwitchWithTheKeysAndFirstPlayHasNoContinue) {
  Front f;
  ASSERT_NE(f.menu, nullptr);
  EXPECT_FALSE(f.menu->continueButton->activeSelf());
  EXPECT_EQ(f.Selected(), "NewGame");
  f.Tap(engine::KeyCode::DownArrow);
  EXPECT_EQ(f.Selected(), "Options") << "the hidden Continue is passed over";
  f.Tap(engine::KeyCode::Return);
  EXPECT_FALSE(f.menu->mainWindow->gameObject()->activeSelf());
  EXPECT_TRUE(f.menu->optionsWindow->gameObject()->activeSelf());
  EXPECT_FALSE(f.menu->logo->activeSelf());
  EXPECT_EQ(f.Selected(), "Language");
  f.Tap(engine::KeyCode::Escape);
  EXPECT_TRUE(f.menu->mainWindow->gameObject()->activeSelf());
  EXPECT_FALSE(f.menu->optionsWindow->gameObject()->activeSelf());
  EXPECT_TRUE(f.menu->logo->activeSelf());
  EXPECT_EQ(f.Selected(), "NewGame");
}

// New Game saves that the first play is over at once and fades into the character selection for
// the first level; the next visit shows Continue, which leads to the level list and back.
TEST(MainMenu, NewGameEndsTheFirstPlayAndLoadsTheFirstLevel) {
  Front f;
  ASSERT_NE(f.menu, nullptr);
  f.Tap(engine::KeyCode::Return);
  EXPECT_FALSE(qor::GameConfig::instance().firstPlay);
  EXPECT_TRUE(f.menu->fromNewGame());
  EXPECT_FALSE(f.menu->menu->activeSelf()) << "the windows go while the screen fades";
  f.runner.StepSeconds(1.5);
  EXPECT_TRUE(f.menu->characterSelector->activeSelf()) << "the fade leads into the character selection";
  EXPECT_EQ(qor::CharacterSelector::nextLevelName, "LVL_TUTORIAL");

  qor::GameConfig::Empty();  // the next visit reads the saved progress
  ASSERT_TRUE(f.runner.engine().scenes().LoadNow("MENU"));
  f.runner.Step(3);
  qor::MainMenu* again = qor::MainMenu::instance();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->continueButton->activeSelf());
  f.Tap(engine::KeyCode::DownArrow);
  EXPECT_EQ(f.Selected(), "Continue");
  f.Tap(engine::KeyCode::Return);
  EXPECT_TRUE(again->levelSelectionWindow->gameObject()->activeSelf());
  EXPECT_FALSE(again->fromNewGame());
  f.Tap(engine::KeyCode::Escape);
  EXPECT_TRUE(again->mainWindow->gameObject()->activeSelf());
}

// The shipped menu's fade quad darkens the screen over the load: it rises with the frame time (the
// menu's time scale makes it shorter than a second), the menu root goes with it once the character
// selection runs alone, and backing out of the selection clears it.
TEST(MainMenu, TheFadeQuadDarkensIntoTheCharacterSelectionAndClearsOnBack) {
  Front f;
  ASSERT_NE(f.menu, nullptr);
  ASSERT_NE(f.menu->screenQuad.Get(), nullptr) << "the scene gives the menu its fade quad";
  EXPECT_EQ(f.Fade(), 0.0f);
  f.Tap(engine::KeyCode::Return);
  const float early = f.Fade();
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 0.2f);
  f.runner.Step(10);
  EXPECT_GT(f.Fade(), early);
  EXPECT_TRUE(f.menu->gameObject()->activeSelf()) << "still fading";
  f.runner.StepSeconds(1.5);
  EXPECT_GE(f.Fade(), 1.0f);
  EXPECT_FALSE(f.menu->gameObject()->activeSelf()) << "the quad goes with the menu root";
  EXPECT_TRUE(f.menu->characterSelector->activeSelf());

  f.Tap(engine::KeyCode::Escape);
  EXPECT_TRUE(f.menu->gameObject()->activeSelf());
  EXPECT_TRUE(f.menu->screenQuad->gameObject()->activeInHierarchy());
  EXPECT_EQ(f.Fade(), 0.0f) << "back in the menu, the screen is clear";
}

// In Italian New Game types the inscription first: a key held in its first two seconds does not
// end it, one held later does, and the fade into the character selection follows.
TEST(MainMenu, NewGameInItalianTypesTheInscriptionFirst) {
  Front f;
  ASSERT_NE(f.menu, nullptr);
  qor::Localization::SetLanguage("ita", false);
  qor::VelbricText* v = f.menu->velbric.Get();
  ASSERT_NE(v, nullptr);
  f.Tap(engine::KeyCode::Return);
  ASSERT_TRUE(v->gameObject()->activeSelf());
  EXPECT_FALSE(qor::GameConfig::instance().firstPlay) << "saved before the inscription ends";
  auto* keys = f.runner.engine().GetService<engine::ScriptedDevice>();
  keys->PressKey(engine::KeyCode::A);
  f.runner.StepSeconds(0.5);
  EXPECT_TRUE(v->gameObject()->activeSelf());
  EXPECT_EQ(qor::Localization::instance().currentLangID(), "ita");
  ASSERT_NE(v->text.Get(), nullptr);
  EXPECT_EQ(v->text->text().rfind("Nelle terre", 0), 0u) << "typed from the Italian sentence";
  f.runner.StepSeconds(1.5);
  keys->ReleaseKey(engine::KeyCode::A);
  EXPECT_FALSE(v->gameObject()->activeSelf());
  f.runner.StepSeconds(1.5);
  EXPECT_TRUE(f.menu->characterSelector->activeSelf());
  EXPECT_EQ(qor::CharacterSelector::nextLevelName, "LVL_TUTORIAL");
}

// The two web-page buttons show only in their periods (local time): the campaign's from 16 September to
// 1 November 2021, the sequel's from 21 November 2024 at noon. A hidden one is never selected.
TEST(MainMenu, WebButtonsShowOnlyInTheirPeriods) {
  struct Case {
    engine::DateTime now;
    bool campaign, sequel;
  };
  const Case cases[] = {{{2021, 9, 15, 23, 0, 0}, false, false},
                        {{2021, 10, 1, 12, 0, 0}, true, false},
                        {{2024, 11, 21, 11, 59, 0}, false, false},
                        {{2026, 12, 28, 4, 0, 0}, false, true}};
  for (const Case& c : cases) {
    engine::Application::SetClock([at = c.now] { return at; });
    Front f;
    ASSERT_NE(f.menu, nullptr);
    engine::Object* root = engine::Object::Find("MenuRoot");
    ASSERT_NE(root, nullptr);
    engine::Transform* campaignAt = root->transform().Find("Menu/MainWindow/Campaign");
    engine::Transform* sequelAt = root->transform().Find("Menu/MainWindow/Sequel");
    ASSERT_NE(campaignAt, nullptr);
    ASSERT_NE(sequelAt, nullptr);
    engine::Object* campaign = campaignAt->gameObject();
    engine::Object* sequel = sequelAt->gameObject();
    EXPECT_EQ(campaign->activeSelf(), c.campaign) << c.now.year << "-" << c.now.month;
    EXPECT_EQ(sequel->activeSelf(), c.sequel) << c.now.year << "-" << c.now.month;
    // Walk the right-hand column down to its end: the selection stops on a shown button.
    for (int i = 0; i < 6; ++i) f.Tap(engine::KeyCode::RightArrow), f.Tap(engine::KeyCode::DownArrow);
    if (!c.campaign) {
      EXPECT_NE(f.Selected(), "Campaign");
    }
    if (!c.sequel) {
      EXPECT_NE(f.Selected(), "Sequel");
    } else {
      // A shown item grows while it has the focus and gets its own size back after.
      auto* button = sequel->GetComponent<qor::GUISelectableElement>();
      engine::Transform* text = sequelAt->Find("Text");
      ASSERT_NE(button, nullptr);
      ASSERT_NE(text, nullptr);
      qor::GUIManager::instance()->SelectElement(button);
      f.Tap(engine::KeyCode::UpArrow);
      ASSERT_NE(f.Selected(), "Sequel");
      const engine::Vector3 before = text->localScale();
      EXPECT_NEAR(before.x, 1.0f, 1e-4f) << "the scene's own size";
      qor::GUIManager::instance()->SelectElement(button);
      EXPECT_NEAR(text->localScale().x, 1.1f * 1.0f, 1e-4f);
      f.Tap(engine::KeyCode::UpArrow);
      ASSERT_NE(f.Selected(), "Sequel");
      EXPECT_EQ(text->localScale(), before);
    }
  }
  engine::Application::SetClock({});
}

// A key held a few frames on the start screen makes the user and opens the menu; letting it go
// once the menu is up must not confirm New Game as well: a press acts once.
TEST(MainMenu, StartScreenKeyHeldIntoTheMenuDoesNotConfirmNewGame) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  ASSERT_TRUE(runner.engine().scenes().LoadNow("MAIN"));
  runner.Step(2);
  auto* keys = runner.engine().GetService<engine::ScriptedDevice>();
  for (engine::KeyCode key : {engine::KeyCode::Return, engine::KeyCode::Space}) {
    SCOPED_TRACE(static_cast<int>(key));
    if (key == engine::KeyCode::Space) {
      ASSERT_TRUE(runner.engine().scenes().LoadNow("MAIN"));
      runner.Step(2);
    }
    keys->PressKey(key);
    runner.Step(3);
    keys->ReleaseKey(key);
    runner.StepSeconds(1.5);
    qor::MainMenu* menu = qor::MainMenu::instance();
    ASSERT_NE(menu, nullptr) << "the key opened the menu";
    EXPECT_FALSE(menu->fromNewGame());
    EXPECT_TRUE(menu->menu->activeSelf());
    EXPECT_FALSE(menu->characterSelector->activeSelf());
  }
}
