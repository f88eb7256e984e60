// The paddock and the ending as a player sees them, rendered through the real offscreen GL path at
// three moments each: the heroes arriving at the paddock, the paddock's bar during the beer scene and
// the farewell line before the level ends; the beach while the camera glides along it to the heroes, the heroes'
// talk on the sand at sunset and their last lines before the picture blends out. Each picture is
// written to the build folder (paddock_arrival.png, paddock_bar.png, paddock_farewell.png,
// ending_glide.png, ending_beach.png, ending_last.png) and checked for its palette and the heroes.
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
/// The heroes on the beach as in play: their shirts in the players' colour sets (red unless a player
/// chose otherwise), Gorm's dark flat-top on the left of the two, Valix's fair hair on the right.
bool HeroShirt(Picture::Px c) { return c.r > 120 && c.r > c.g + 80 && c.r > c.b + 80; }
bool GormHair(Picture::Px c) { return c.r > 55 && c.r < 130 && c.g > 30 && c.g < 85 && c.b < 65 && c.r > c.b + 25; }
bool ValixFair(Picture::Px c) { return c.r > 190 && c.g > 150 && c.b < 110 && c.r > c.b + 110; }

void ExpectPaddock(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.2f, DesertSky), 50000) << name << ": the desert sky";
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 1.0f, Sand), 200000) << name << ": the paddock's sand";
  EXPECT_GT(p.Count(0.0f, 0.25f, 1.0f, 0.5f, [](Picture::Px c) { return c.r > 200 && c.g < 100 && c.b < 80; }), 3000)
      << name << ": the tents' red awnings";
}

void ExpectBeach(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.12f, SunsetSky), 50000) << name << ": the sunset";
  EXPECT_GT(p.Count(0.0f, 0.1f, 1.0f, 0.25f, Sea), 50000) << name << ": the sea under it";
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 1.0f, Sand), 300000) << name << ": the beach";
}

/// The two heroes side by side in the middle of the beach, each with his own hair on his own side
/// (the hair's band of the picture, above the belts: a yellow belt of a colour set is no fair hair).
void ExpectHeroes(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.3f, 0.5f, 0.5f, 0.85f, HeroShirt), 300) << name << ": Gorm's shirt";
  EXPECT_GT(p.Count(0.5f, 0.5f, 0.7f, 0.85f, HeroShirt), 300) << name << ": Valix's shirt";
  EXPECT_GT(p.Count(0.3f, 0.5f, 0.5f, 0.69f, GormHair), 100) << name << ": Gorm's dark flat-top";
  EXPECT_GT(p.Count(0.5f, 0.5f, 0.7f, 0.69f, ValixFair), 100) << name << ": Valix's fair hair";
  EXPECT_LT(p.Count(0.3f, 0.5f, 0.5f, 0.69f, ValixFair), 20) << name << ": Valix sits on Gorm's right";
}

TEST(PaddockEndingPictures, PaddockArrivalBarAndFarewell) {
  Picture arrival, bar, farewell;
  // Two seconds in: the heroes have come in from the set and stand among the tents.
  if (!Render("LVL_PADDOCK", "paddock_arrival", "", 120, arrival))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectPaddock(arrival, "arrival");
  EXPECT_GT(arrival.Count(0.0f, 0.3f, 1.0f, 0.9f, ShirtRed), 1000) << "the heroes arriving";

  ASSERT_TRUE(Render("LVL_PADDOCK", "paddock_bar", "", 200, bar));
  ExpectPaddock(bar, "bar");
  EXPECT_GT(bar.Count(0.3f, 0.3f, 0.7f, 0.8f, ShirtRed), 1000) << "the heroes at the bar";

  // Twelve seconds in: the closing line over the heroes, the last moment before the level ends.
  ASSERT_TRUE(Render("LVL_PADDOCK", "paddock_farewell", "", 720, farewell));
  ExpectPaddock(farewell, "farewell");
  EXPECT_GT(farewell.Count(0.0f, 0.3f, 1.0f, 0.9f, ShirtRed), 1000) << "the heroes at the farewell";

}

TEST(PaddockEndingPictures, BeachGlideAndTalk) {
  // Six seconds into the closing scene: the picture has faded in and the camera glides along the
  // beach towards the heroes, the debris bobbing on the sea.
  Picture glide, beach;
  if (!Render("LVL_ENDING", "ending_glide", "", 400, glide)) GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectBeach(glide, "glide");
  EXPECT_GT(glide.Count(0.0f, 0.5f, 1.0f, 0.85f, HeroShirt), 600) << "the heroes coming into view";
  EXPECT_GT(glide.Count(0.0f, 0.5f, 1.0f, 0.85f, ValixFair), 100) << "Valix's fair hair coming into view";

  // A minute's closing scene 28 s in: the glide is over, the heroes' pictures sit on the sand and talk.
  ASSERT_TRUE(Render("LVL_ENDING", "ending_beach", "", 1700, beach));
  ExpectBeach(beach, "beach");
  ExpectHeroes(beach, "beach");

}

TEST(PaddockEndingPictures, BeachLastLines) {
  // 53 s in: Gorm's last line, both pictures turned to the sea, moments before the blend-out.
  Picture last;
  if (!Render("LVL_ENDING", "ending_last", "", 3200, last)) GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectBeach(last, "last");
  ExpectHeroes(last, "last");
}

}  // namespace
