// A level or the menu that fails to load: the player sees why in the chosen language, then is led
// back to the menu; a broken menu ends the game instead of leaving a blank screen.
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/TextMesh.h"
#include "game/core/Main.h"
#include "game/services/Localization.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

// Looks a line up by its sentence key, which is also the name of its object on the error screen,
// and returns the text it shows. A missing object or one without a TextMesh gives a fixed marker
// text, so the comparison fails readably instead of reading through null.
std::string ShownText(const char* sentence) {
  engine::Object* line = engine::Object::Find(sentence);
  auto* text = line ? line->GetComponent<engine::TextMesh>() : nullptr;
  return text ? text->text() : std::string("<none>");
}

struct SceneLoadError : ::testing::Test {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  qor::Main* root = nullptr;
  void SetUp() override {
    // The quit request is application-wide and would outlive the runner, so it is cleared both
    // before and after a test.
    engine::Application::ClearQuit();
    ASSERT_TRUE(runner.engine().scenes().LoadNow("MAIN"));
    // The literal Italian sentence checked in the first test depends on this choice.
    qor::Localization::SetLanguage("ita", false);
    runner.Step();
    root = qor::Main::instance();
    ASSERT_NE(root, nullptr);
  }
  void TearDown() override { engine::Application::ClearQuit(); }
};

TEST_F(SceneLoadError, AMissingLevelShowsTheErrorOverTheLoadingScreenThenTheMenu) {
  root->LoadLevelWithLoading("LVL_NOT_SHIPPED");
  runner.Step(3);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "LOADING");
  ASSERT_NE(engine::Object::Find(qor::Main::kLoadErrorScreenName), nullptr) << "a blank loading screen and no way out";
  EXPECT_EQ(ShownText("ERROR_SCENE_LOAD"), qor::Localization::GetSentence("ERROR_SCENE_LOAD"));
  // Comparing with GetSentence alone would also pass if both sides gave back the bare key; the
  // literal shows that a translation was found.
  EXPECT_EQ(ShownText("ERROR_SCENE_LOAD"), "IMPOSSIBILE CARICARE QUESTA PARTE DEL GIOCO");
  EXPECT_EQ(ShownText("ERROR_SCENE_LOAD_MENU"), qor::Localization::GetSentence("ERROR_SCENE_LOAD_MENU"));

  runner.StepSeconds(qor::Main::kLoadErrorSeconds + 0.2);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MENU");
  EXPECT_EQ(engine::Object::Find(qor::Main::kLoadErrorScreenName), nullptr);
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(SceneLoadError, ABrokenMenuShowsTheErrorThenQuits) {
  // The shipped menu loads; its failure is what the scene manager reports of a broken one.
  engine::SceneManager::onLoadFailed().Raise("MENU");
  runner.Step();
  EXPECT_EQ(ShownText("ERROR_SCENE_LOAD_QUIT"), qor::Localization::GetSentence("ERROR_SCENE_LOAD_QUIT"));
  // Stops 0.5 s short of the limit, and the next 0.7 s ends 0.2 s past it, so the quit is pinned
  // to that window.
  runner.StepSeconds(qor::Main::kLoadErrorSeconds - 0.5);
  EXPECT_FALSE(engine::Application::quitRequested()) << "the player gets the time to read it";
  runner.StepSeconds(0.7);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_NE(engine::Application::exitCode(), 0) << "a broken game is no clean exit";
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MAIN");
}

TEST_F(SceneLoadError, AMissingLoadingScreenOnlyCostsThePicture) {
  root->LoadLevelWithLoading("LVL_TUTORIAL");
  // The failure is raised by hand while the level is being loaded. For this scene alone it must
  // neither show the error screen nor stop the level from coming up.
  engine::SceneManager::onLoadFailed().Raise("LOADING");
  runner.Step(3);
  EXPECT_EQ(engine::Object::Find(qor::Main::kLoadErrorScreenName), nullptr);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "LVL_TUTORIAL");
}

}  // namespace
