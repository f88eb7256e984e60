/*
 * Checks the language files that ship and the loader's handling of damaged ones. The first test
 * takes the English ids as the reference and looks for each in every listed language. The second
 * feeds in a small made-up dictionary and checks both the repaired texts and the number of log
 * entries.
 */
#include <gtest/gtest.h>

#include "engine/base/Resources.h"
#include "game/services/Localization.h"
#include "tests/game/services/ServicesFixture.h"

TEST(LanguageFiles, EveryLanguageShipsEverySentenceOfEnglish) {
  qortest::Services s;
  // Uses EXPECT because ASSERT cannot be used in a lambda that returns a value. A failed load is
  // recorded and gives null, and the loop below then goes on to the next language.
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
  // With no English sentences the comparison would pass without checking anything.
  EXPECT_FALSE(eng->GetSentences().empty());
  for (const std::string& code : qor::Localization::LanguageCodes()) {
    auto dict = load(code);
    if (!dict) continue;
    for (const auto& [id, text] : eng->GetSentences()) {
      EXPECT_TRUE(dict->HasSentence(id)) << code << " lacks " << id;
    }
  }
}

TEST(LanguageFiles, BrokenSentencesAreRepairedCutAndReported) {
  qortest::Services s;
  const std::string longAscii(100 * 1024, 'x');
  std::string longAccented;
  // 3000 characters make 6000 bytes. The bound of 4096 is even, so the cut leaves 2048 whole
  // characters.
  for (int i = 0; i < 3000; ++i) longAccented += "\xC3\xA9";  // é: two bytes, never split
  const int errorsBefore = s.runner.log().CountAtLeast(engine::LogLevel::Error);
  auto dict = qor::Localization::LoadFromString(
      "<LocalizationDictionary><Sentence ID=\"BAD\">A\xFF"
      "B\xE2\x82</Sentence>"
      "<Sentence ID=\"LONG\">" +
      longAscii +
      "</Sentence>"
      "<Sentence ID=\"ACCENTS\">" +
      longAccented +
      "</Sentence>"
      "<Sentence ID=\"OK\">fine</Sentence></LocalizationDictionary>");
  ASSERT_TRUE(dict);
  dict->Initialize("tst");

  // The lone FF byte becomes one replacement character. The unfinished three-byte sequence E2 82
  // becomes two, one for each byte.
  EXPECT_EQ(dict->GetSentence("BAD"),
            "A\xEF\xBF\xBD"
            "B\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(s.runner.log().Count("'BAD' of the language file 'tst' is not valid UTF-8", engine::LogLevel::Error), 1);

  const std::size_t bound = qor::LocalizationDictionary::kMaxSentenceBytes;
  EXPECT_EQ(dict->GetSentence("LONG"), longAscii.substr(0, bound));
  EXPECT_EQ(dict->GetSentence("ACCENTS"), longAccented.substr(0, bound));
  EXPECT_EQ(s.runner.log().Count("bytes long; cut to 4096", engine::LogLevel::Error), 2);
  EXPECT_EQ(dict->GetSentence("OK"), "fine");
  // One error for BAD, despite its three bad bytes, and one for each of the two sentences that
  // were cut.
  EXPECT_EQ(s.runner.log().CountAtLeast(engine::LogLevel::Error) - errorsBefore, 3) << "a sound sentence says nothing";

  // Texts look their ids up on every refresh; each missing id is reported once.
  for (int i = 0; i < 3; ++i) {
    // A missing sentence shows its own id as the text.
    EXPECT_EQ(dict->GetSentence("NO_SUCH_ID"), "NO_SUCH_ID");
    EXPECT_EQ(dict->GetSentence("NOR_THIS"), "NOR_THIS");
  }
  EXPECT_EQ(s.runner.log().Count("no sentence 'NO_SUCH_ID' in 'tst'", engine::LogLevel::Warning), 1);
  EXPECT_EQ(s.runner.log().Count("no sentence 'NOR_THIS'", engine::LogLevel::Warning), 1);
}
