// The paddock and the ending as a player sees them, rendered through the real offscreen GL path: the
// paddock's bar during the beer scene, and the beach at sunset during the heroes' talk (written to
// the build folder as paddock_bar.png and ending_beach.png), each checked for its palette and the
// heroes.
#include <gtest/gtest.h>

#include "tests/game/demo/LevelPictures.h"

using namespace qortest;

namespace {

bool DesertSky(Picture::Px c) { return c.b > 200 && c.g > 150 && c.r < 150; }
bool Sand(Picture::Px c) { return c.r > 215 && c.g > 180 && c.b > 120 && c.b < 175 && c.r > c.b + 50; }
bool SunsetSky(Picture::Px c) { return c.r > 220 && c.g > 130 && c.g < 180 && c.b < 140; }
bool Sea(Picture::Px c) { return c.b > 130 && c.b > c.r + 50 && c.g > 80; }
/// Gorm's red shirt and Valix's top.
bool ShirtRed(Picture::Px c) { return c.r > 190 && c.g < 90 && c.b < 90; }

TEST(PaddockEndingPictures, TheBarAndTheBeach) {
  Picture bar, beach;
  if (!Render("LVL_PADDOCK", "paddock_bar", "", 200, bar)) GTEST_SKIP() << "no GL context here: nothing was rendered";
  EXPECT_GT(bar.Count(0.0f, 0.0f, 1.0f, 0.2f, DesertSky), 50000) << "the desert sky";
  EXPECT_GT(bar.Count(0.0f, 0.3f, 1.0f, 1.0f, Sand), 200000) << "the paddock's sand";
  EXPECT_GT(bar.Count(0.0f, 0.25f, 1.0f, 0.5f, [](Picture::Px c) { return c.r > 200 && c.g < 100 && c.b < 80; }), 3000)
      << "the tents' red awnings";
  EXPECT_GT(bar.Count(0.3f, 0.3f, 0.7f, 0.8f, ShirtRed), 1000) << "the heroes at the bar";

  // A minute's closing scene 28 s in: the glide is over, the heroes' pictures sit on the sand and talk.
  ASSERT_TRUE(Render("LVL_ENDING", "ending_beach", "", 1700, beach));
  EXPECT_GT(beach.Count(0.0f, 0.0f, 1.0f, 0.12f, SunsetSky), 50000) << "the sunset";
  EXPECT_GT(beach.Count(0.0f, 0.1f, 1.0f, 0.25f, Sea), 50000) << "the sea under it";
  EXPECT_GT(beach.Count(0.0f, 0.3f, 1.0f, 1.0f, Sand), 300000) << "the beach";
  EXPECT_GT(beach.Count(0.4f, 0.55f, 0.6f, 0.8f, [](Picture::Px c) { return c.g > c.r + 20 && c.g > c.b; }), 300)
      << "Gorm's green shirt";
  EXPECT_GT(beach.Count(0.4f, 0.55f, 0.6f, 0.8f, [](Picture::Px c) { return c.b > c.r + 60 && c.b > c.g + 40; }), 300)
      << "Valix's blue shirt";
}

}  // namespace
