// The pause and game-over menus speak the player's language, and change when the language does.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprite/TextMesh.h"
#include "game/services/Localization.h"
#include "tests/game/services/ServicesFixture.h"

namespace {
// An object under "_GAME" by its path, switched off or not.
engine::Object* Under(const char* path) {
  engine::Object* root = engine::Object::Find("_GAME");
  engine::Transform* t = root ? root->transform().Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}
std::string TextOf(const char* path) {
  engine::Object* o = Under(path);
  auto* t = o ? o->GetComponent<engine::TextMesh>() : nullptr;
  return t ? t->text() : std::string("(missing)");
}
}  // namespace

TEST(MenuTexts, PauseAndGameOverMenusAreTranslated) {
  qortest::Services services;
  engine::testing::Runner& runner = services.runner;
  ASSERT_TRUE(runner.engine().scenes().LoadNow("LVL_TUTORIAL"));
  runner.Step(3);
  qor::Localization::SetLanguage("ita", true);  // after the level's start has read the options
  struct Case {
    const char* path;
    const char* ita;
    const char* ger;
  };
  const Case cases[] = {
      {"PAUSE/MainWindow/Resume", "RIPRENDI", "WEITER"},
      {"PAUSE/Stage/Title", "PAUSA", "PAUSE"},
      {"GAMEOVER/MainWindow/MainMenu", "MENU PRINCIPALE", "HAUPTMENÜ"},
  };
  for (const auto& c : cases) {
    engine::Object* o = Under(c.path);
    ASSERT_NE(o, nullptr) << c.path;
    // The windows start switched off; showing each text runs its translation, as opening does.
    for (engine::Transform* t = &o->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
  }
  runner.Step();
  for (const auto& c : cases) EXPECT_EQ(TextOf(c.path), c.ita) << c.path;
  qor::Localization::SetLanguage("ger", true);
  runner.Step();
  for (const auto& c : cases) EXPECT_EQ(TextOf(c.path), c.ger) << c.path;
}
