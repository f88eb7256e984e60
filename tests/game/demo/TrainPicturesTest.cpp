// The train as a player sees it, rendered through the real offscreen GL path at three moments: the
// ride after the train over the plains, the barrels rolling at the horses, and the fight with the
// boss on the wagon roof. Each picture is written to the build folder (train_chase.png,
// train_barrels.png, train_boss.png) and checked for the plains' palette (orange sky, red mesas,
// sand) and for the riders and the heroes. A fourth, train_wagon.png, is the baggage wagon the
// heroes fall into: its plank walls and the heroes inside; train_wagon_fight.png the bandits waiting
// there for them, and train_roof_break.png the roof giving way under the heroes' feet.
#include <gtest/gtest.h>

#include "tests/game/demo/LevelPictures.h"

using namespace qortest;

namespace {

bool Sky(Picture::Px c) { return c.r > 200 && c.g > 110 && c.g < 190 && c.b < 110; }
bool Mesa(Picture::Px c) { return c.r > 120 && c.r < 200 && c.g > 50 && c.g < 100 && c.b < 60; }
bool Sand(Picture::Px c) { return c.r > 190 && c.g > 150 && c.g < 200 && c.b > 90 && c.b < 140; }
/// The riders' red shirts (Gorm's under his brown hat, Valix's under his blonde hair).
bool Red(Picture::Px c) { return c.r > 170 && c.g < 80 && c.b < 70; }
bool Blonde(Picture::Px c) { return c.r > 220 && c.g > 190 && c.b < 100; }

void ExpectPlains(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.35f, Sky), 20000) << name << ": the evening sky";
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.7f, Mesa), 2000) << name << ": the mesas";
}

TEST(TrainPictures, TheRideTheBarrelsAndTheBossOnTheRoof) {
  Picture ride, barrels, boss;
  if (!Render("LVL_TRAINCHASE", "train_chase", "frame 5 press D\n", 150, ride))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectPlains(ride, "ride");
  EXPECT_GT(ride.Count(0.0f, 0.5f, 1.0f, 1.0f, Sand), 50000) << "the sand under the horses";
  EXPECT_GT(ride.Count(0.0f, 0.2f, 1.0f, 1.0f, Red), 300) << "both riders";
  EXPECT_GT(ride.Count(0.0f, 0.2f, 1.0f, 1.0f, Blonde), 40) << "Valix's hair";

  ASSERT_TRUE(Render("LVL_TRAINCHASE", "train_barrels", "frame 5 press D\n", 420, barrels));
  ExpectPlains(barrels, "barrels");

  ASSERT_TRUE(Render("LVL_TRAINBOSS", "train_boss", "", 300, boss, "TR_BOSS"));
  ExpectPlains(boss, "boss");
  EXPECT_GT(boss.Count(0.0f, 0.2f, 1.0f, 1.0f, Skin), 300) << "the heroes and the boss";
}

/// The baggage wagon's brown planks.
bool Plank(Picture::Px c) { return c.r > 110 && c.r < 190 && c.g > 60 && c.g < 130 && c.b > 20 && c.b < 80; }

TEST(TrainPictures, TheHeroesInsideTheBaggageWagon) {
  Picture wagon;
  if (!Render("LVL_TRAINBOSS", "train_wagon", "", 120, wagon, "TR_WAGON"))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  EXPECT_GT(wagon.Count(0.0f, 0.0f, 1.0f, 1.0f, Plank), 30000) << "the wagon's plank walls";
  EXPECT_GT(wagon.Count(0.0f, 0.2f, 1.0f, 1.0f, Skin), 300) << "the heroes in the wagon";
}

/// The broken roof's light planks and splinters.
bool Splinter(Picture::Px c) { return c.r > 155 && c.r < 215 && c.g > 100 && c.g < 160 && c.b > 50 && c.b < 95; }

TEST(TrainPictures, TheBanditsInTheBaggageWagonAndTheRoofGivingWay) {
  Picture fight, roof;
  if (!Render("LVL_TRAINBOSS", "train_wagon_fight", "", 150, fight, "TR_WAGON_IN"))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  EXPECT_GT(fight.Count(0.0f, 0.0f, 1.0f, 1.0f, Plank), 30000) << "the wagon's plank walls";
  EXPECT_GT(fight.Count(0.0f, 0.2f, 1.0f, 1.0f, Skin), 800) << "the heroes and the bandits";

  ASSERT_TRUE(Render("LVL_TRAINBOSS", "train_roof_break", "frame 5 press D\nframe 40 release D\n", 328, roof, "TR_TO_BOSS"));
  ExpectPlains(roof, "roof");
  EXPECT_GT(roof.Count(0.05f, 0.55f, 0.35f, 0.8f, Splinter), 100) << "the broken planks flying up out of the hole";
}

}  // namespace
