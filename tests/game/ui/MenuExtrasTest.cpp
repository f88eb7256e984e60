// Main menu extras and the development menu: the unlock-all chord, the web-link buttons that open
// only a fixed secure page and nothing in a run without a display, the development menu's fixed
// levels, and the jukebox room's enemy count and view.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/services/GameConfig.h"
#include "game/ui/CharacterSelector.h"
#include "game/ui/Jukebox.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuTemp.h"
#include "game/ui/NotShippedNotice.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

// Loads the scene MENU and lets it run three frames before a test touches it; the tests then act
// through scripted keys, direct calls or objects they create in that scene. Outcomes are read from
// the saved config, the captured log, the on-screen notice and the static
// CharacterSelector::nextLevelName. The enemy count rule of the jukebox is the exception: it is a
// plain function of time and count and runs without any scene.
struct MenuScene {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  MenuScene() {
    EXPECT_TRUE(runner.engine().scenes().LoadNow("MENU"));
    runner.Step(3);
  }
  engine::ScriptedDevice& keys() { return *runner.engine().GetService<engine::ScriptedDevice>(); }
};

TEST(MainMenuExtras, UnlockChordUnlocksEveryLevelAndSaves) {
  MenuScene m;
  m.keys().PressKey(engine::KeyCode::N);
  m.runner.Step();
  m.keys().ReleaseKey(engine::KeyCode::N);
  m.runner.Step();
  EXPECT_FALSE(qor::GameConfig::instance().GetLevelByID("LVL_HARBOR")->unlocked) << "N alone is no chord";
  // U goes down a frame before N and is still held when N is pressed, so the two keys overlap
  // without starting together.
  m.keys().PressKey(engine::KeyCode::U);
  m.runner.Step();
  m.keys().PressKey(engine::KeyCode::N);
  m.runner.Step();
  m.keys().ReleaseKey(engine::KeyCode::N);
  m.keys().ReleaseKey(engine::KeyCode::U);
  m.runner.Step();
  // Without this the loop would see the flags still in memory and pass even if nothing had been
  // saved.
  qor::GameConfig::Empty();  // read back what was saved
  for (const qor::GameConfig::Level& l : qor::GameConfig::instance().levels) EXPECT_TRUE(l.unlocked) << l.ID;
}

TEST(MainMenuExtras, WebLinksOpenOnlyASecurePageAndNothingHeadless) {
  MenuScene m;
  engine::LogCapture log;
  struct Case {
    const char* url;
    const char* logged;
  };
  const Case cases[] = {{"https://example.org/next", "not opened without a display"},
                        {"http://example.org/next", "is not an https address"},
                        {"file:///etc/passwd", "is not an https address"},
                        {"https://x.org/a b;rm", "is not an https address"},
                        {"", "is not an https address"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Several cases expect the same message, so one left over from the case before would satisfy
    // the next check.
    log.Clear();
    EXPECT_FALSE(qor::MainMenu::OpenWebPage(c.url));
    EXPECT_TRUE(log.Contains(c.logged)) << "logged";
  }
  qor::MainMenu* menu = qor::MainMenu::instance();
  ASSERT_NE(menu, nullptr);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(menu->sequelURL.rfind("https://", 0), 0u) << "the scene keeps a secure address";
}

TEST(DevelopmentMenu, LevelButtonsLeadToTheCharacterSelectionWithTheirFixedScene) {
  MenuScene m;
  engine::Object* root = engine::Object::Create("DevRoot");
  engine::Object* windows = engine::Object::Create("Windows");
  windows->transform().SetParent(&root->transform(), false);
  engine::Object* selector = engine::Object::Create("Selector");
  // The selector starts inactive and has no parent, so it can be seen to come on later and stays
  // on when the menu root is switched off.
  selector->SetActive(false);
  auto* dev = root->AddComponent<qor::MenuTemp>();
  dev->menu = windows;
  dev->characterSelector = selector;
  m.runner.Step();
  // The name is static and outlives a scene, so it is cleared to make sure the value checked at
  // the end was set by this test.
  qor::CharacterSelector::nextLevelName.clear();
  engine::LogCapture log;
  dev->LoadWestern();  // not shipped in this build
  m.runner.Step();
  EXPECT_TRUE(windows->activeSelf()) << "no fade into a scene that is not there";
  EXPECT_TRUE(log.Contains("Development menu: 'LVL_WESTERN_draft' is not in this build yet", engine::LogLevel::Warning));
  ASSERT_NE(qor::NotShippedNotice::current(), nullptr) << "the screen says so";
  // The extra 0.2 seconds carry the run past the notice's own lifetime instead of stopping right
  // on its edge.
  m.runner.StepSeconds(qor::NotShippedNotice::kSeconds + 0.2);
  EXPECT_EQ(qor::NotShippedNotice::current(), nullptr) << "and takes the notice down by itself";
  // Locked in the progress, the level still starts from here.
  ASSERT_FALSE(qor::GameConfig::instance().GetLevelByID("LVL_DUNEBUGGY")->unlocked);
  dev->LoadDuneBuggy();
  m.runner.StepSeconds(1.5);
  EXPECT_TRUE(selector->activeSelf());
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(qor::CharacterSelector::nextLevelName, "LVL_DUNEBUGGY");
}

TEST(JukeboxRoom, KeepsThreeEnemiesThenFive) {
  struct Case {
    float time;
    int enemies;
    bool spawn;
  };
  // A spawn is due while the count is below a limit that grows with time. At 3 s two enemies allow
  // another and three do not; at 39 s three still do, so the limit has risen by then; at 45 s it
  // is five, and at 500 s it has not grown past that.
  for (const Case& c : {Case{3, 2, true}, Case{3, 3, false}, Case{29, 2, true}, Case{39, 3, true}, Case{45, 4, true},
                        Case{45, 5, false}, Case{500, 5, false}}) {
    SCOPED_TRACE(testing::Message() << c.time << " s, " << c.enemies << " enemies");
    EXPECT_EQ(qor::Jukebox::ShouldSpawn(c.time, c.enemies), c.spawn);
  }
}

TEST(JukeboxRoom, TheCabinetViewMovesTheJukeboxAndFadesTheBackground) {
  MenuScene m;
  engine::Object* o = engine::Object::Create("Jukebox");
  auto* box = o->AddComponent<qor::Jukebox>();
  // The state is written straight to the field with no call to announce it, so the jukebox has to
  // pick it up while the frames run.
  box->state = qor::Jukebox::STATE::GAME;
  m.runner.StepSeconds(3.0);
  EXPECT_NEAR(o->transform().localScale().x, 1.713542f, 1e-3f);
  EXPECT_NEAR(o->transform().localPosition().z, -2268.0f, 1.0f);
  EXPECT_GT(box->fadeOut(), 0.9f);
  // The way back starts from the finished cabinet view, so this also shows that scale and fade
  // return to their resting values.
  box->state = qor::Jukebox::STATE::DEFAULT;
  m.runner.StepSeconds(2.0);
  EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-3f);
  EXPECT_LT(box->fadeOut(), 0.01f);
}

}  // namespace
