// The harbour as a player sees it, rendered through the real offscreen GL path at three moments: the
// van at the sliding gate, the warehouse with the crane hook let down between the heroes, and the
// crowd of the container brawl on the quay by the ship. Each picture is written to the build folder
// (harbour_gate.png, harbour_hook.png, harbour_ship.png) and checked for the level's palette and the heroes.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/game/demo/LevelPictures.h"
#include "tests/support/TestData.h"

namespace {

using qortest::Picture;
using qortest::Skin;

bool SignYellow(Picture::Px c) { return c.r > 200 && c.g > 140 && c.g < 220 && c.b < 80; }
bool Rust(Picture::Px c) { return c.r > 70 && c.r > 2 * c.g && c.b < c.g + 20; }
/// The cable's grey, darker than the floor's stones.
bool Cable(Picture::Px c) { return c.r + c.g + c.b < 330 && c.r + c.g + c.b > 150 && c.b >= c.r; }

// Walks in at the warehouse door, far enough for its cutscene to let the hook down by the heroes.
const char* const kWalkIn = "frame 5 press D\nframe 5 press LeftShift\nframe 200 release D\nframe 200 release LeftShift\n";

TEST(HarbourPictures, TheGateTheHookInTheWarehouseAndTheBrawlByTheShip) {
  Picture gate, hook, ship;
  if (!qortest::Render("LVL_HARBOR", "harbour_gate", "", 900, gate))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  ASSERT_TRUE(qortest::Render("LVL_HARBOR", "harbour_hook", kWalkIn, 490, hook, "TR_STORAGE"));
  ASSERT_TRUE(qortest::Render("LVL_HARBOR", "harbour_ship", "", 200, ship, "TR_SLAPS"));
  // The van's stop at the gate: dusk over the harbour water, the heroes out on the quay, the
  // sliding gate with its yellow sign on the right.
  const Picture::Px sky = gate.Mean(0.0f, 0.0f, 1.0f, 0.07f), sea = gate.Mean(0.0f, 0.09f, 1.0f, 0.15f);
  EXPECT_GT(sky.b, sky.g + 10) << "a dusk sky, violet";
  EXPECT_GT(sky.r, sky.g) << "a dusk sky, violet";
  EXPECT_GT(sea.b, sea.r + 40) << "the harbour water";
  EXPECT_GT(gate.Count(0.0f, 0.0f, 1.0f, 1.0f, Skin), 800) << "the heroes";
  EXPECT_GT(gate.Count(0.7f, 0.25f, 1.0f, 0.55f, SignYellow), 150) << "the gate's sign";
  // The warehouse: its rusty walls, the heroes and the hook let down between them, its cable
  // hanging from above.
  EXPECT_GT(hook.Count(0.0f, 0.0f, 1.0f, 0.25f, Rust), 20000) << "the warehouse walls";
  EXPECT_GT(hook.Count(0.0f, 0.0f, 1.0f, 1.0f, Skin), 800) << "the heroes";
  EXPECT_GT(hook.Count(0.49f, 0.3f, 0.51f, 0.7f, Cable), 3 * hook.Count(0.79f, 0.3f, 0.81f, 0.7f, Cable) + 500)
      << "the hook's cable over the floor";
  // The quay by the ship: the crowd of the container brawl around the heroes.
  EXPECT_GT(ship.Count(0.0f, 0.0f, 1.0f, 1.0f, Skin), 3000) << "the heroes and the ship's men";
  EXPECT_GT(ship.Mean(0.0f, 0.15f, 1.0f, 0.2f).b, ship.Mean(0.0f, 0.15f, 1.0f, 0.2f).r + 40) << "the water";
}

/// The played route's presses before `frame`.
std::string ScriptUpTo(const char* name, long frame) {
  std::ifstream in(qortest::TestDataPath(name));
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("frame ", 0) == 0 && std::stol(line.substr(6)) < frame) out += line + "\n";
  return out;
}

bool KeyCap(Picture::Px c) { return c.r > 225 && c.g > 225 && c.b > 225; }

// The player at the forklift's wheel on the way to the yard wall (harbour_forklift.png): the yellow
// forklift and, over it, the steering keys of the driver's player, with the line saying what to do.
TEST(HarbourPictures, TheForkliftUnderItsSteeringKeys) {
  Picture drive;
  if (!qortest::Render("LVL_HARBOR", "harbour_forklift", ScriptUpTo("harbour_level.script", 1700), 1700, drive))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  EXPECT_GT(drive.Count(0.8f, 0.55f, 1.0f, 0.9f, SignYellow), 800) << "the forklift";
  EXPECT_GT(drive.Count(0.8f, 0.55f, 1.0f, 0.85f, KeyCap), 400) << "the steering keys over it";
  EXPECT_GT(drive.Count(0.0f, 0.0f, 1.0f, 1.0f, Skin), 800) << "the heroes";
}

}  // namespace
