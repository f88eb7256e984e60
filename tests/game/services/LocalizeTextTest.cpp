/*
 * Puts a localised label through several languages and checks the sentence shown, the font in use
 * and how many labels the fonts manager remembers. A new label gets its text in a runner step,
 * while a later SetLanguage call changes a live label at once.
 */
#include <gtest/gtest.h>

#include "engine/sprite/Font.h"
#include "engine/sprite/TextMesh.h"
#include "game/services/LocalizationFonts.h"
#include "tests/game/services/ServicesFixture.h"

TEST(LocalizeTextMesh, FollowsTheLanguageAndSwapsFontsForCjk) {
  qortest::Services s;
  qor::Localization::SetLanguage("eng", false);
  engine::Object* o = engine::Object::Create("Label");
  auto* text = o->AddComponent<engine::TextMesh>();
  auto* loc = o->AddComponent<qor::LocalizeTextMesh>();
  loc->sentenceID = "OPTIONS_HARD";
  loc->textToUpper = true;
  s.runner.Step();
  EXPECT_EQ(text->text(), "HARD");
  // Nothing here adds a fonts manager to the scene, so its first use logs this error, yet
  // instance() still serves the Process call below.
  EXPECT_TRUE(s.runner.log().Contains("ADD LocalizationFontsManager in scene!", engine::LogLevel::Error));
  const std::string original = text->font() ? text->font()->path : "";

  qor::Localization::SetLanguage("jap", false);
  EXPECT_EQ(text->text(), "むずかしい");
  ASSERT_TRUE(text->font());
  EXPECT_EQ(text->font()->path, "fonts/cjk");
  qor::Localization::SetLanguage("rus", false);  // no substitutions: the original font comes back
  EXPECT_EQ(text->text(), "СЛОЖНО");
  EXPECT_EQ(text->font() ? text->font()->path : "", original);

  engine::Object::Destroy(o);
  // The step completes the destruction before Process runs; otherwise the old label could still be
  // counted beside t2.
  s.runner.Step();
  engine::Object* other = engine::Object::Create("Other");
  auto* t2 = other->AddComponent<engine::TextMesh>();
  qor::Localization::SetLanguage("chn", false);
  qor::LocalizationFontsManager::instance()->Process(t2);
  EXPECT_EQ(qor::LocalizationFontsManager::instance()->rememberedCount(), 1u);  // the destroyed one is forgotten
}

TEST(LocalizeTextMesh, WithoutATextMeshItRemovesItself) {
  qortest::Services s;
  // A Ref tests false once its component is destroyed, where a raw pointer would dangle.
  engine::Ref<qor::LocalizeTextMesh> loc = engine::Object::Create("Bare")->AddComponent<qor::LocalizeTextMesh>();
  s.runner.Step(2);
  EXPECT_FALSE(loc);
}
