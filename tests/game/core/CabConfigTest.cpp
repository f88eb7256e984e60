/*
 * Feeds CabConfig text in its key:value line format and checks the static settings it writes, some
 * on CabConfig and some on Game. Since those settings are global, the fixture resets them around
 * each test. Bad lines are skipped, and a broken colour is logged while its default stays.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/core/CabConfig.h"
#include "game/core/Game.h"

namespace {

using qor::CabConfig;
using qor::Game;

struct CabTest : ::testing::Test {
  void SetUp() override { CabConfig::ResetDefaults(); }
  void TearDown() override { CabConfig::ResetDefaults(); }
};

// A value must match exactly: " 1" with its leading space does not enable the cab. Text after a
// second colon is ignored, a later line overrides an earlier one, and a Windows line ending does
// no harm.
TEST_F(CabTest, KeysAreCaseInsensitiveAndValuesUntrimmed) {
  struct Case {
    const char* text;
    bool cab;
  } cases[] = {
      {"CAB_ENABLED:1", true},
      {"cab_enabled: 1", false},
      {"cab_enabled:1:extra", true},
      {"cab_enabled", false},
      {"cab_enabled:1\ncab_enabled:0", false},
      {"cab_enabled:1\r\n", true},
  };
  for (const Case& c : cases) {
    // Otherwise the first case's true would carry over into "cab_enabled", which has no colon and
    // so sets nothing.
    CabConfig::ResetDefaults();
    CabConfig::ParseCabConfig(c.text);
    EXPECT_EQ(Game::IS_CAB, c.cab) << c.text;
  }
}

TEST_F(CabTest, FixtureWithBadLines) {
  // The capture has to exist before the parse whose errors it counts.
  engine::LogCapture log;
  CabConfig::ParseCabConfig(
      "no colon here\n"
      "unknown_key:1\n"
      "cab_fairmode:1\n"
      "cab_exit_on_backslash:1\n"
      "cab_grabbtncolor_p1:(255,128,0)\n"
      "cab_grabbtncolor_p2:12,abc,3\n"
      "cab_blockbtncolor_p2:1,2\n"
      "grabbtntxt:G\n"
      "\n");
  EXPECT_FALSE(Game::IS_CAB);
  EXPECT_TRUE(CabConfig::CAB_FAIRMODE);
  EXPECT_TRUE(Game::CAB_EXIT_ON_BACKSLASH);
  EXPECT_NEAR(CabConfig::GrabBtnColor_P1.g, 128.0f / 255.0f, 1e-4);
  EXPECT_EQ(CabConfig::GrabBtnColor_P1.r, 1.0f);
  // Broken colours keep the defaults and say so.
  EXPECT_EQ(CabConfig::GrabBtnColor_P2, engine::Color(0, 0, 1, 1));
  // "1,2" has too few parts and "12,abc,3" a part that is no number. Neither is applied in part:
  // the valid 12 does not reach the red channel.
  EXPECT_EQ(CabConfig::BlockBtnColor_P2, engine::Color(0, 0, 1, 1));
  EXPECT_EQ(log.Count("is not a colour", engine::LogLevel::Error), 2);
  EXPECT_EQ(CabConfig::GrabBtnTxt, "G");
}

TEST_F(CabTest, ColorFromString) {
  const engine::Color expected(1, 128.0f / 255.0f, 0, 1);
  for (const char* t : {"255,128,0", "(255,128,0)"}) {
    const engine::Color c = CabConfig::ColorFromString(t);
    EXPECT_NEAR(c.r, expected.r, 1e-4);
    EXPECT_NEAR(c.g, 0.502f, 1e-3);
    EXPECT_NEAR(c.b, expected.b, 1e-4);
    EXPECT_EQ(c.a, 1.0f);
  }
}

// Colour and text are outputs that each call overwrites. The last argument picks the player, 0 red
// and 1 blue here, and "TAKE" shows that capitals are accepted. Jump has no cab button, so it
// gives white and an empty text instead of keeping the values of the call before.
TEST_F(CabTest, ActionButtons) {
  engine::Color color;
  std::string text = "x";
  CabConfig::GetActionCabBtn("Attack0", color, text, "btn", 1);
  EXPECT_EQ(color, engine::Color(0, 0, 1, 1));
  EXPECT_EQ(text, "1");
  CabConfig::GetActionCabBtn("TAKE", color, text, "btn", 0);
  EXPECT_EQ(color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(text, "7");
  CabConfig::GetActionCabBtn("Jump", color, text, "btn", 0);
  EXPECT_EQ(color, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(text, "");
}

// Relies on there being no config file where InitCabMode looks.
TEST_F(CabTest, MissingFileChangesNothing) {
  CabConfig::InitCabMode();
  EXPECT_FALSE(Game::IS_CAB);
  EXPECT_EQ(CabConfig::Attack0BtnTxt, "1");
}

}  // namespace
