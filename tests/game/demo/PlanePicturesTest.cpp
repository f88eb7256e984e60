// The plane as a player sees it, rendered through the real offscreen GL path at four moments: the
// boarding at the start (the heroes landed at the ramp, the pilot K2 knocked flat), later in the
// boarding Valix carried off in the robot's grip while Gorm sits at the yoke, the robot fight as it
// opens (the robot on its rail, the sniper on its platform, the cans), and the fight a few seconds
// on. Each picture is written to the build folder (plane_hold.png, plane_carried.png,
// plane_fight.png, plane_robot.png) and checked for the plane's palette (the grey hull, the grated
// floor's yellow stripes, the orange robot) and the heroes.
#include <gtest/gtest.h>

#include "tests/game/demo/LevelPictures.h"

using namespace qortest;

namespace {

/// The riveted grey-blue hull.
bool Hull(Picture::Px c) { return c.r > 45 && c.r < 100 && c.b > c.r && c.b < 120 && c.g > 55 && c.g < 110; }
/// The yellow warning stripes of the floor's front edge.
bool Stripe(Picture::Px c) { return c.r > 200 && c.g > 150 && c.g < 195 && c.b < 60; }
/// The robot's orange body.
bool Robot(Picture::Px c) { return c.r > 200 && c.g > 100 && c.g < 140 && c.b < 50; }
/// Valix's blond hair.
bool Blond(Picture::Px c) { return c.r > 220 && c.g > 190 && c.b < 100; }
/// Gorm's red shirt and Valix's top.
bool ShirtRed(Picture::Px c) { return c.r > 190 && c.g < 90 && c.b < 90; }

void ExpectHold(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.5f, Hull), 30000) << name << ": the hull";
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 1.0f, ShirtRed), 1500) << name << ": the heroes' shirts";
}

TEST(PlanePictures, HoldFightAndRobot) {
  Picture hold, fight, robot;
  if (!Render("LVL_PLANE", "plane_hold", "frame 5 press D\nframe 50 release D\n", 200, hold))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectHold(hold, "hold");
  EXPECT_GT(hold.Count(0.0f, 0.5f, 1.0f, 1.0f, Stripe), 1000) << "the floor's warning stripes";

  // The boarding fifteen seconds in: the robot has driven down the ramp and holds Valix lying in its
  // grip, at the robot's height; the standing Valix has faded out, so his hair is only there.
  Picture carried;
  ASSERT_TRUE(Render("LVL_PLANE", "plane_carried", "frame 5 press D\n", 900, carried));
  ExpectHold(carried, "carried");
  EXPECT_GT(carried.Count(0.5f, 0.4f, 1.0f, 0.7f, Robot), 800) << "the robot, on the right";
  EXPECT_GT(carried.Count(0.55f, 0.5f, 0.9f, 0.6f, Blond), 100) << "Valix's hair, lying in the robot's grip";
  EXPECT_EQ(carried.Count(0.0f, 0.3f, 1.0f, 0.48f, Blond), 0) << "no standing Valix";

  // From the fight's checkpoint: walked into the trigger, the robot's cutscene, the fight's start.
  const std::string walkIn = "frame 5 press D\nframe 60 release D\n";
  ASSERT_TRUE(Render("LVL_PLANE", "plane_fight", walkIn, 480, fight, "TR_BOSS"));
  ExpectHold(fight, "fight");
  EXPECT_GT(fight.Count(0.5f, 0.0f, 1.0f, 0.8f, Robot), 800) << "the robot, on the right";

  // On toward the robot's rail once the fight is on.
  ASSERT_TRUE(Render("LVL_PLANE", "plane_robot", walkIn + "frame 420 press D\nframe 480 release D\n", 700, robot, "TR_BOSS"));
  ExpectHold(robot, "robot");
  EXPECT_GT(robot.Count(0.0f, 0.0f, 1.0f, 1.0f, Robot), 1500) << "the robot";
}

// The chase twelve seconds in: the runway at dusk, the cargo plane ahead on the right, the two bikes
// and the barrels rolling at them.
TEST(PlanePictures, Chase) {
  Picture chase;
  if (!Render("LVL_PLANECHASE", "planechase_ride", "frame 5 press D\n", 720, chase))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  const auto sky = [](Picture::Px c) { return c.r > 190 && c.g > 80 && c.g < 180 && c.b < 120 && c.r > c.b + 60; };
  EXPECT_GT(chase.Count(0.0f, 0.0f, 1.0f, 0.4f, sky), 20000) << "the dusk sky";
  const auto tarmac = [](Picture::Px c) { return c.r > 45 && c.r < 70 && c.g > 45 && c.g < 70 && c.b > 50 && c.b < 75; };
  EXPECT_GT(chase.Count(0.0f, 0.5f, 1.0f, 1.0f, tarmac), 50000) << "the runway";
  const auto bike = [](Picture::Px c) { return c.r > 150 && c.g < 50 && c.b < 50; };
  EXPECT_GT(chase.Count(0.0f, 0.3f, 1.0f, 1.0f, bike), 300) << "the red bikes";
}

}  // namespace
