// The airport as a player sees it, rendered through the real offscreen GL path at three moments: the
// runway at the start, the scroll stretch with the camera travelling, and the boss fight with his
// motorbike. Each picture is written to the build folder (airport_start.png, airport_scroll.png,
// airport_boss.png) and checked for the airport's palette (the sunset sky, the tarmac) and the heroes.
#include <gtest/gtest.h>

#include "tests/game/demo/LevelPictures.h"

using namespace qortest;

namespace {

bool SunsetSky(Picture::Px c) { return c.r > 190 && c.g > 80 && c.g < 190 && c.b < 140 && c.r > c.b + 60; }
bool Tarmac(Picture::Px c) { return c.r > 35 && c.r < 75 && c.g > 38 && c.g < 78 && c.b > 42 && c.b < 85 && c.b >= c.r; }
/// Gorm's red shirt and Valix's top.
bool ShirtRed(Picture::Px c) { return c.r > 190 && c.g < 90 && c.b < 90; }
/// The boss's purple motorbike.
bool Purple(Picture::Px c) { return c.r > 90 && c.r < 150 && c.g < 80 && c.b > 120 && c.b > c.g + 60; }

void ExpectAirport(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.3f, SunsetSky), 20000) << name << ": the sunset sky";
  EXPECT_GT(p.Count(0.0f, 0.55f, 1.0f, 1.0f, Tarmac), 100000) << name << ": the runway's tarmac";
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 1.0f, ShirtRed), 1000) << name << ": the heroes";
}

TEST(AirportPictures, RunwayScrollAndBoss) {
  Picture start, scroll, boss;
  if (!Render("LVL_AIRPORT", "airport_start", "", 90, start)) GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectAirport(start, "start");

  // From the runway's checkpoint, three seconds into the stretch: the camera travels on its own.
  ASSERT_TRUE(Render("LVL_AIRPORT", "airport_scroll", "frame 5 press D\nframe 80 release D\n", 300, scroll, "TR_SCROLL"));
  ExpectAirport(scroll, "scroll");

  // From the boss's checkpoint, two seconds in: the boss rides his purple bike across the field.
  ASSERT_TRUE(Render("LVL_AIRPORT", "airport_boss", "frame 5 press D\nframe 40 release D\n", 150, boss, "TR_BOSS"));
  ExpectAirport(boss, "boss");
  EXPECT_GT(boss.Count(0.0f, 0.3f, 1.0f, 1.0f, Purple), 300) << "the boss's motorbike";
}

}  // namespace
