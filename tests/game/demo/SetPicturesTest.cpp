// The film set as a player sees it, rendered through the real offscreen GL path at three moments: the
// waiting room as the heroes walk to their marks past the director, the barrel course under the
// scaffold, and the wrap with the panel knocked over. Each picture is written to the build folder
// (set_start.png, set_course.png, set_wrap.png) and checked for the set's palette (the plum stage
// wall, the floorboards) and the heroes.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/game/demo/LevelPictures.h"

using namespace qortest;

namespace {

bool Wall(Picture::Px c) { return c.r > 40 && c.r < 80 && c.g > 20 && c.g < 55 && c.b > 45 && c.b < 85 && c.b > c.g + 12; }
bool Boards(Picture::Px c) { return c.r > 110 && c.r < 160 && c.g > 70 && c.g < 110 && c.b > 35 && c.b < 70; }
/// The scaffold's orange girders.
bool Girder(Picture::Px c) { return c.r > 180 && c.g > 80 && c.g < 130 && c.b < 60; }
/// Valix's shirt in the course's colours.
bool Green(Picture::Px c) { return c.g > 150 && c.r < 110 && c.b < 110; }
/// The set panel's olive paint.
bool Olive(Picture::Px c) { return c.r > 60 && c.r < 120 && c.g > 80 && c.g < 135 && c.b < 70 && c.g > c.r + 8; }

void ExpectSet(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.4f, Wall), 60000) << name << ": the stage wall";
  EXPECT_GT(p.Count(0.0f, 0.6f, 1.0f, 1.0f, Boards), 60000) << name << ": the floorboards";
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 1.0f, Skin), 800) << name << ": the heroes";
}

TEST(SetPictures, WaitingRoomCourseAndWrap) {
  Picture start, course, wrap;
  // Three seconds into the waiting room's scene: the heroes on their way to their marks.
  if (!Render("LVL_SET", "set_start", "", 260, start)) GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectSet(start, "start");

  // Walked into the course from its checkpoint: the scaffold, the barrels and the heroes dressed in
  // the course's colours.
  ASSERT_TRUE(Render("LVL_SET", "set_course", "frame 5 press D\nframe 400 release D\n", 300, course, "TR_COURSE"));
  ExpectSet(course, "course");
  EXPECT_GT(course.Count(0.0f, 0.3f, 1.0f, 0.8f, Girder), 3000) << "the scaffold";
  EXPECT_GT(course.Count(0.0f, 0.2f, 1.0f, 1.0f, Green), 400) << "Valix's shirt in the course's colours";

  // The wrap: the panel knocked over at the end of the set.
  ASSERT_TRUE(Render("LVL_SET", "set_wrap", "frame 5 press D\nframe 900 release D\n", 640, wrap, "TR_COURSE"));
  ExpectSet(wrap, "wrap");
  EXPECT_GT(wrap.Count(0.0f, 0.2f, 1.0f, 1.0f, Olive), 1500) << "the panel";
}

}  // namespace
