// The island as a player sees it, rendered through the real offscreen GL path at three moments: the
// village as the pirates' ship comes in, the rope bridge as the boss fight begins, and the fight a
// few seconds on. Each picture is written to the build folder (isle_village.png,
// isle_bridge.png, isle_boss.png) and checked for the island's palette (blue sea and sky, sand,
// palms) and the heroes.
#include <gtest/gtest.h>

#include "tests/game/demo/LevelPictures.h"

using namespace qortest;

namespace {

bool Sand(Picture::Px c) { return c.r > 200 && c.g > 175 && c.g < 225 && c.b > 110 && c.b < 160 && c.r - c.b > 70; }
bool Sky(Picture::Px c) { return c.b > 200 && c.b > c.r + 80 && c.g > 160; }
bool Palm(Picture::Px c) { return c.g > 110 && c.g > c.r + 30 && c.g > c.b + 30; }
/// Gorm's red shirt and Valix's top.
bool ShirtRed(Picture::Px c) { return c.r > 190 && c.g < 90 && c.b < 90; }
/// The bridge's planks and trunks.
bool Wood(Picture::Px c) { return c.r > 90 && c.r < 170 && c.g > 50 && c.g < 120 && c.b < 80 && c.r > c.g + 25; }

/// The island's palette: sky above the sea, sand under it, palms on the shore.
void ExpectIsland(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.3f, Sky), 20000) << name << ": the sky";
  const Picture::Px sea = p.Mean(0.0f, 0.22f, 1.0f, 0.28f);
  EXPECT_GT(sea.b, sea.r + 60) << name << ": the sea is blue";
  EXPECT_GT(p.Count(0.0f, 0.55f, 1.0f, 1.0f, Sand), 200000) << name << ": the beach";
  EXPECT_GT(p.Count(0.0f, 0.1f, 1.0f, 0.5f, Palm), 5000) << name << ": the palms and the bushes";
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 1.0f, ShirtRed), 1500) << name << ": the heroes' shirts";
}

TEST(IslePictures, VillageBridgeAndBoss) {
  Picture village, bridge, boss;
  // Walked into the hut's trigger from its checkpoint, four seconds into the pirates' arrival: the
  // heroes keep to the left, the ship out at sea, no HUD during the cutscene.
  if (!Render("LVL_ISLE", "isle_village", "frame 5 press D\nframe 60 release D\n", 300, village, "TR_HUT"))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectIsland(village, "village");
  EXPECT_GT(village.Count(0.0f, 0.05f, 0.6f, 0.25f, [](Picture::Px c) { return c.r > 235 && c.g > 225 && c.b > 200; }),
            2000)
      << "the pirates' ship's sail";

  // The boss scene two and a half seconds in, faded in: the rope bridge over the arena's right, the
  // heroes and the first pirates below.
  ASSERT_TRUE(Render("LVL_ISLEBOSS", "isle_bridge", "", 150, bridge));
  ExpectIsland(bridge, "bridge");
  EXPECT_GT(bridge.Count(0.68f, 0.34f, 1.0f, 0.75f, Wood), 8000) << "the bridge's planks and trunks, on the right";

  // Four seconds in: the boss bar with Zoltan's name over the fight.
  ASSERT_TRUE(Render("LVL_ISLEBOSS", "isle_boss", "", 240, boss));
  ExpectIsland(boss, "boss");
  EXPECT_GT(boss.Count(0.35f, 0.25f, 0.65f, 0.32f, [](Picture::Px c) { return c.r > 180 && c.g < 100 && c.b > 180; }),
            1000)
      << "the boss bar's magenta";
  EXPECT_GT(boss.Count(0.4f, 0.24f, 0.6f, 0.29f, [](Picture::Px c) { return c.r > 200 && c.g > 180 && c.b < 120; }),
            100)
      << "Zoltan's name over the bar";
  // Zoltan walks the deck of the bridge (its planks at the picture's 37 %), not the beach under it:
  // his boots, gloves and outline stand against the sky and the sea above the deck.
  const auto dark = [](Picture::Px c) { return c.r < 60 && c.g < 60 && c.b < 70; };
  const int zoltan = boss.Count(0.74f, 0.16f, 0.95f, 0.37f, dark);
  EXPECT_GT(zoltan, 400) << "Zoltan on the bridge's deck: " << zoltan;
}

}  // namespace
