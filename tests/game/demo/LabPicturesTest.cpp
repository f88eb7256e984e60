// The laboratory as a player sees it, rendered through the real offscreen GL path at three moments:
// the entrance hall at the start, the laser room (the laser's red line, its shadow and the camera's
// patch and cone: a player sees their reach) and the elevator ride. Each picture is written to the
// build folder (lab_start.png, lab_stealth.png, lab_elevator.png) and checked for the lab's cold
// palette (pale tiled walls, grey floor) and the heroes.
#include <gtest/gtest.h>

#include "tests/game/demo/LevelPictures.h"

using namespace qortest;

namespace {

bool Wall(Picture::Px c) { return c.r > 170 && c.g > 185 && c.b > 190 && c.b >= c.r; }
bool Floor(Picture::Px c) { return c.r > 70 && c.r < 120 && c.g > c.r && c.b > c.g && c.b < 150; }
bool ShirtRed(Picture::Px c) { return c.r > 190 && c.g < 90 && c.b < 90; }
bool LaserRed(Picture::Px c) { return c.r > 200 && c.g < 80 && c.b > 40 && c.b < 120; }
bool Shaft(Picture::Px c) { return c.r < 70 && c.g < 85 && c.b < 95 && c.b > c.r; }

void ExpectLab(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.35f, Wall), 60000) << name << ": the tiled walls";
  EXPECT_GT(p.Count(0.0f, 0.5f, 1.0f, 1.0f, Floor), 150000) << name << ": the grey floor";
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 1.0f, ShirtRed), 1500) << name << ": the heroes' shirts";
}

TEST(LabPictures, StartStealthAndElevator) {
  Picture start, stealth, elevator;
  if (!Render("LVL_LAB", "lab_start", "", 300, start)) GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectLab(start, "start");

  // From the stealth rooms' checkpoint a few steps into the laser room.
  ASSERT_TRUE(Render("LVL_LAB", "lab_stealth", "frame 5 press D\nframe 50 release D\n", 200, stealth, "TR_STEALTH"));
  ExpectLab(stealth, "stealth");
  EXPECT_GT(stealth.Count(0.0f, 0.3f, 1.0f, 1.0f, LaserRed), 1500) << "the laser, its shadow and the camera's patch";

  // On the elevator: the shaft behind the platform.
  ASSERT_TRUE(Render("LVL_LAB", "lab_elevator", "", 200, elevator, "TR_ON_ELEVATOR"));
  EXPECT_GT(elevator.Count(0.0f, 0.0f, 1.0f, 0.4f, Shaft), 40000) << "the elevator's shaft";
  EXPECT_GT(elevator.Count(0.0f, 0.3f, 1.0f, 1.0f, ShirtRed), 1500) << "the heroes on the platform";
}

}  // namespace
