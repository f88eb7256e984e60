// The highway chase as a player sees it, rendered through the real offscreen GL path at three
// moments of the keyboard run: the opening on the ocean road, the chase through the traffic, and
// the truck reached just ahead. Each picture is written to the build folder (highway_start.png,
// highway_chase.png, highway_truck.png) and checked for the highway's look (the grey asphalt with its
// markings, the roadside) and the chase HUD's progress bar.
#include <gtest/gtest.h>

#include "tests/game/demo/LevelPictures.h"
#include "tests/support/TestData.h"

using namespace qortest;

namespace {

/// The heroes' red convertible (and its driver's face above it).
bool HeroesCar(Picture::Px c) { return c.r > 120 && c.g < 110 && c.b < 80 && c.r > c.g + 50; }
/// The road's asphalt: a dark, nearly neutral grey (darker while the opening fades in).
bool Asphalt(Picture::Px c) { return c.r > 20 && c.r < 130 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 25; }

void ExpectHighway(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 1.0f, Asphalt), 60000) << name << ": the asphalt";
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 0.8f, HeroesCar), 3000) << name << ": the heroes' car";
  const Picture::Px hud = p.Mean(0.2f, 0.0f, 0.8f, 0.12f);
  EXPECT_GT(hud.r + hud.g + hud.b, 60) << name << ": the chase bar over the road";
}

TEST(HighwayPictures, StartChaseAndTheTruck) {
  const std::string script = TestDataText("chase_truck.script");
  Picture start, chase, truck;
  if (!Render("LVL_HIGHWAY", "highway_start", script, 200, start)) GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectHighway(start, "start");
  ASSERT_TRUE(Render("LVL_HIGHWAY", "highway_chase", script, 450, chase));
  ExpectHighway(chase, "chase");
  ASSERT_TRUE(Render("LVL_HIGHWAY", "highway_truck", script, 700, truck));
  ExpectHighway(truck, "truck");
  EXPECT_GT(truck.Count(0.45f, 0.45f, 0.85f, 0.75f, [](Picture::Px c) { return c.r > 180 && c.g > 180 && c.b > 180; }), 8000)
      << "the truck's white trailer just ahead";
}

}  // namespace
