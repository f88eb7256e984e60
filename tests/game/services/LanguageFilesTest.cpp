#include <gtest/gtest.h>

#include "engine/base/Resources.h"
#include "game/services/Localization.h"
#include "tests/game/services/ServicesFixture.h"

TEST(LanguageFiles, EveryLanguageShipsEverySentenceOfEnglish) {
  qortest::Services s;
  auto load = [](const std::string& code) {
    auto text = engine::Resources::Load<engine::TextAsset>(code);
    EXPECT_TRUE(text) << code;
    auto dict = text ? qor::Localization::LoadFromString(text->text) : nullptr;
    EXPECT_TRUE(dict) << code;
    if (dict) dict->Initialize();
    return dict;
  };
  auto eng = load("eng");
  ASSERT_TRUE(eng);
  EXPECT_FALSE(eng->GetSentences().empty());
  for (const std::string& code : qor::Localization::LanguageCodes()) {
    auto dict = load(code);
    if (!dict) continue;
    for (const auto& [id, text] : eng->GetSentences()) {
      EXPECT_TRUE(dict->HasSentence(id)) << code << " lacks " << id;
    }
  }
}
