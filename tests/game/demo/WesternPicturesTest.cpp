// The western town as a player sees it, rendered through the real offscreen GL path at four moments:
// the arrival on horseback, the saloon emptying, the eating contest at its table and the broken bridge
// over the creek. Each picture is written to the build folder (western_arrival.png, western_saloon.png,
// western_contest.png, western_bridge.png) and
// checked for the town's palette (the orange sundown sky, the red mesas, the sand street) and what
// the moment shows.
#include <gtest/gtest.h>

#include "tests/game/demo/LevelPictures.h"

using namespace qortest;

namespace {

bool Sand(Picture::Px c) { return c.r > 190 && c.g > 150 && c.g < 200 && c.b > 90 && c.b < 140 && c.r - c.b > 70; }
bool SkyOrange(Picture::Px c) { return c.r > 220 && c.g > 140 && c.g < 190 && c.b < 120; }
bool Mesa(Picture::Px c) { return c.r > 150 && c.r < 200 && c.g > 60 && c.g < 100 && c.b < 75; }
/// The saloon's and the restaurant's planks.
bool Wood(Picture::Px c) { return c.r > 110 && c.r < 160 && c.g > 70 && c.g < 105 && c.b < 70 && c.r > c.g + 30; }

void ExpectTown(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.3f, [](Picture::Px c) { return SkyOrange(c) || Mesa(c); }), 20000)
      << name << ": the sundown sky and the mesas";
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.4f, Mesa), 5000) << name << ": the red mesas";
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 1.0f, Sand), 150000) << name << ": the sand street";
}

TEST(WesternPictures, ArrivalSaloonAndContest) {
  Picture arrival, saloon, contest;
  // Four seconds into the arrival: the two horses walking in with their riders.
  if (!Render("LVL_WESTERN", "western_arrival", "", 240, arrival))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectTown(arrival, "arrival");

  // Walked into the saloon's trigger from its checkpoint, the saloon emptying: its front and its
  // lit windows, the heroes before it.
  ASSERT_TRUE(
      Render("LVL_WESTERN", "western_saloon", "frame 5 press D\nframe 60 release D\n", 330, saloon, "TR_SALOON"));
  ExpectTown(saloon, "saloon");
  EXPECT_GT(saloon.Count(0.6f, 0.0f, 1.0f, 0.6f, Wood), 8000) << "the saloon's planks";
  EXPECT_GT(saloon.Count(0.0f, 0.3f, 1.0f, 1.0f, Skin), 400) << "the heroes and the cowboys";

  // The contest from the restaurant's checkpoint: the two lanes with their hit areas, the mugs'
  // beer, the arrows falling.
  ASSERT_TRUE(Render("LVL_WESTERN", "western_contest", "frame 5 press D\nframe 60 release D\n", 1000, contest,
                     "TR_RESTAURANT"));
  EXPECT_GT(contest.Count(0.0f, 0.3f, 1.0f, 1.0f, Sand), 100000) << "the contest: the street behind the table";
  EXPECT_GT(contest.Count(0.25f, 0.2f, 0.75f, 0.85f, [](Picture::Px c) { return c.r < 110 && c.g < 80 && c.b < 60; }),
            15000)
      << "the two dark lanes";
  EXPECT_GT(contest.Count(0.2f, 0.6f, 0.8f, 0.85f,
                          [](Picture::Px c) { return c.r > 220 && c.g > 150 && c.g < 200 && c.b < 80; }),
            300)
      << "the mugs' beer";

  // The broken bridge from its checkpoint, the computer's Gorm at the barrel: the creek's dark earth
  // where the street stops, the beam over it on its posts.
  Picture bridge;
  ASSERT_TRUE(Render("LVL_WESTERN", "western_bridge", "frame 5 press D\nframe 40 release D\n", 240, bridge,
                     "TR_moveBarrel"));
  auto creek = [](Picture::Px c) { return c.r > 120 && c.r < 160 && c.g > 45 && c.g < 75 && c.b > 30 && c.b < 55; };
  auto beam = [](Picture::Px c) { return c.r > 80 && c.r < 150 && c.g > 50 && c.g < 100 && c.b < 60 && c.r > c.g + 25; };
  EXPECT_GT(bridge.Count(0.5f, 0.4f, 1.0f, 1.0f, creek), 20000) << "the creek beyond the street's end";
  EXPECT_LT(bridge.Count(0.0f, 0.4f, 0.25f, 1.0f, creek), 500) << "the street before it";
  EXPECT_GT(bridge.Count(0.3f, 0.2f, 1.0f, 0.4f, beam), 1500) << "the beam across";
}

}  // namespace
