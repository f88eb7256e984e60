// Miami as a player sees it, rendered through the real offscreen GL path at three moments: the
// street at the start with its bystanders and clouds, the street's fight, and the goods lift riding
// up the building site. Each picture is written to the build folder (miami_street.png,
// miami_fight.png, miami_lift.png) and checked for the street's palette (the sky, the turquoise
// bay, the pastel fronts, the pavement) and the heroes.
#include <gtest/gtest.h>

#include "tests/game/demo/LevelPictures.h"
#include "tests/support/TestData.h"

using namespace qortest;

namespace {

bool Sky(Picture::Px c) { return c.b > 200 && c.b > c.r + 60 && c.g > 150; }
/// The bay's turquoise under the sky.
bool Bay(Picture::Px c) { return c.g > 120 && c.b > 120 && c.r < 80; }
/// The pink and peach fronts.
bool Pastel(Picture::Px c) { return c.r > 200 && c.g > 110 && c.b > 80 && c.r > c.b + 30; }
/// Gorm's red shirt and Valix's top.
bool ShirtRed(Picture::Px c) { return c.r > 190 && c.g < 90 && c.b < 90; }

void ExpectMiami(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.5f, Sky), 10000) << name << ": the sky";
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 1.0f, Bay), 2000) << name << ": the bay";
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 1.0f, Pastel), 10000) << name << ": the pastel fronts and the pavement";
  EXPECT_GT(p.Count(0.0f, 0.2f, 1.0f, 1.0f, ShirtRed), 800) << name << ": the heroes' shirts";
}

TEST(MiamiPictures, StreetFightAndLift) {
  const std::string script = TestDataText("miami_level.script");
  Picture street, fight, lift;
  if (!Render("LVL_MIAMI", "miami_street", script, 150, street)) GTEST_SKIP() << "no GL context here: nothing was rendered";
  ExpectMiami(street, "street");
  ASSERT_TRUE(Render("LVL_MIAMI", "miami_fight", script, 330, fight));
  ExpectMiami(fight, "fight");
  ASSERT_TRUE(Render("LVL_MIAMI", "miami_lift", script, 900, lift));
  ExpectMiami(lift, "lift");
}

}  // namespace
