// The fun park as a player sees it, rendered through the real offscreen GL path at three moments:
// the start by the carousel, the punching ball, and the boss fight in the arena by the rocket rail.
// Each picture is written to the build folder (lunapark_start.png, lunapark_pungiball.png,
// lunapark_boss.png) and checked for the park's night palette (the violet sky, the grey paving, the
// bulbs) and the heroes.
#include <gtest/gtest.h>

#include "tests/game/demo/LevelPictures.h"

using namespace qortest;

namespace {

/// The night sky: dark violet.
bool NightSky(Picture::Px c) { return c.b > c.g + 20 && c.r > c.g && c.r < 90 && c.b < 120; }
/// The paving: grey with a violet cast.
bool Paving(Picture::Px c) { return c.r > 70 && c.r < 150 && c.b >= c.g && c.b - c.g < 30 && c.r - c.g < 30 && c.r >= c.g; }
/// The bulbs, the carousel's canopy and the strength tester's lights.
bool Bulb(Picture::Px c) { return c.r > 220 && c.g > 180 && c.b < 120; }
/// Gorm's red shirt and Valix's top; the boss's red coat.
bool Red(Picture::Px c) { return c.r > 170 && c.g < 80 && c.b < 90; }

void ExpectPark(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.15f, 1.0f, 0.3f, NightSky), 20000) << name << ": the night sky";
  EXPECT_GT(p.Count(0.0f, 0.5f, 1.0f, 1.0f, Paving), 200000) << name << ": the paving";
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 1.0f, Red), 1500) << name << ": the heroes";
}

TEST(LunaParkPictures, CarouselPunchingBallAndBoss) {
  Picture start, ball, boss;
  // Three seconds in: the heroes walking toward the carousel, its horses turning.
  if (!Render("LVL_LUNAPARK", "lunapark_start", "frame 5 press D\nframe 90 release D\n", 180, start))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectPark(start, "start");
  EXPECT_GT(start.Count(0.0f, 0.0f, 1.0f, 0.7f, Bulb), 800) << "the carousel's canopy and bulbs";

  // From the punching ball's checkpoint, walked up to the strength tester.
  ASSERT_TRUE(Render("LVL_LUNAPARK", "lunapark_pungiball", "frame 5 press D\nframe 50 release D\n", 150, ball, "TR_PUNGI"));
  ExpectPark(ball, "punching ball");
  EXPECT_GT(ball.Count(0.0f, 0.2f, 1.0f, 0.9f, [](Picture::Px c) { return c.b > 120 && c.r < 90 && c.g < 90; }), 2000)
      << "the strength tester's blue tower";

  // From the arena's checkpoint, walked into the fight: the boss talking on the right.
  ASSERT_TRUE(Render("LVL_LUNAPARK", "lunapark_boss", "frame 5 press D\nframe 60 release D\n", 300, boss, "TR_ARENA"));
  ExpectPark(boss, "boss");
  EXPECT_GT(boss.Count(0.6f, 0.2f, 1.0f, 0.8f, Red), 4000) << "the boss's red coat on the right";
  EXPECT_GT(boss.Count(0.6f, 0.15f, 1.0f, 0.4f, [](Picture::Px c) { return c.r > 220 && c.g > 200 && c.b < 100; }), 200)
      << "his story's balloon text";
}

}  // namespace
