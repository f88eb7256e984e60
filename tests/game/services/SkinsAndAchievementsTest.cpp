/*
 * Checks the skin library's lookups, colour choices and saving, and the achievement and
 * leaderboard facades, which here only log. Skin choices are changed in memory by SetIndex and
 * reach the preferences through Save.
 */
#include <gtest/gtest.h>

#include "game/services/Achievements.h"
#include "tests/game/services/ServicesFixture.h"

using qor::CharacterSkinSetsLibrary;

TEST(CharacterSkinSetsLibrary, PartsColoursAndTheFallback) {
  qortest::Services s;
  CharacterSkinSetsLibrary& lib = CharacterSkinSetsLibrary::instance();
  qor::CharacterSkinSet* gorm = lib.GetSetByID("GORM");
  ASSERT_NE(gorm, nullptr);
  EXPECT_EQ(lib.GetSetByID("NOBODY"), nullptr);
  // With true the lookup is strict and gives null for a missing part; with false it falls back to
  // the DEFAULT element, whose colour is fully transparent.
  EXPECT_EQ(gorm->GetElementByID("HAT", true), nullptr);
  qor::CharacterSkinSetElement* fallback = gorm->GetElementByID("HAT", false);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->ID, "DEFAULT");
  EXPECT_EQ(fallback->GetSelectedColor()->GetColor(), engine::Color(0, 0, 0, 0));
  qor::CharacterSkinSetElement* shirt = gorm->GetElementByID("SHIRT", true);
  ASSERT_NE(shirt, nullptr);
  int changed = 0;
  lib.OnChanged.Subscribe([&] { ++changed; });
  const std::string before = engine::PlayerPrefs::GetString("CHARACTERS_SKINS");
  // SetIndex takes an index without checking it against the colours and raises OnChanged, so
  // callers of GetSelectedColor must be ready for null.
  shirt->SetIndex("99");
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(shirt->GetSelectedColor(), nullptr);  // no colour has that index
  EXPECT_EQ(engine::PlayerPrefs::GetString("CHARACTERS_SKINS"), before);  // nothing written
  // An unreadable channel counts as 0 and leaves the others as they are.
  qor::CharacterSkinSetElementColor bad{"0", "x", "0.5", "1", "1"};
  EXPECT_EQ(bad.GetColor(), engine::Color(0, 0.5f, 1, 1));
}

TEST(Achievements, FacadesLogAndAwardNothing) {
  qortest::Services s;
  qor::Achievements::instance().UnlockAchievement(qor::ACHIEVEMENTS::GORMMAN);
  EXPECT_TRUE(s.runner.log().Contains("TRY TO UNLOCK GORMMAN", engine::LogLevel::Info));
  EXPECT_NE(engine::Object::Find("_ACHIEVEMENTS"), nullptr);
  EXPECT_TRUE(engine::Object::Find("_ACHIEVEMENTS")->keptAcrossLoads());
  EXPECT_EQ(qor::ParseAchievement("SECRET_STAR"), qor::ACHIEVEMENTS::SECRET_STAR);
  // Names are matched by exact case, and an unknown one gives an empty optional.
  EXPECT_EQ(qor::ParseAchievement("secret_star"), std::nullopt);
  qor::Leaderboards::instance().AddScore(qor::Leaderboards::GLOBAL_NAME, 1200);
  EXPECT_TRUE(s.runner.log().Contains("SCORE 1200"));
  bool called = false;
  qor::Leaderboards::instance().GetLeaderboard("GLOBAL", [&](const auto&) { called = true; }, 0, 10);
  // The steps give a delayed callback time to arrive, so the check covers more than the call
  // itself.
  s.runner.Step(3);
  EXPECT_FALSE(called);
}

TEST(CharacterSkinSetsLibrary, AChoiceSurvivesASaveAndReload) {
  qortest::Services s;
  CharacterSkinSetsLibrary::instance().GetSetByID("VALIX")->GetElementByID("SHOES", true)->SetIndex("3");
  CharacterSkinSetsLibrary::instance().Save();
  qortest::Services::Forget();
  CharacterSkinSetsLibrary& again = CharacterSkinSetsLibrary::instance();
  EXPECT_TRUE(again.fromSave);
  EXPECT_EQ(again.GetSetByID("VALIX")->GetElementByID("SHOES", true)->INDEX, "3");
  // The reload restores the chosen index and still offers all five colours.
  EXPECT_EQ(again.GetSetByID("VALIX")->GetElementByID("SHOES", true)->colors.size(), 5u);
}
