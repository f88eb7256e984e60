// The supermarket as a player sees it, rendered through the real offscreen GL path at three moments:
// the aisle at the start, the clerks coming out of the stock-room doors, and the checkout at the end.
// Each picture is written to the build folder (supermarket_start.png, supermarket_doors.png,
// supermarket_checkout.png) and checked for the store's palette (the mint wall with its red stripe,
// the checkered floor) and the heroes.
#include <gtest/gtest.h>

#include "tests/game/demo/LevelPictures.h"

using namespace qortest;

namespace {

bool Mint(Picture::Px c) { return c.g > 200 && c.r > 160 && c.r < 210 && c.b > 185 && c.b < 225 && c.g > c.r + 20; }
bool Stripe(Picture::Px c) { return c.r > 200 && c.g < 80 && c.b < 80; }
bool WhiteTile(Picture::Px c) { return c.r > 225 && c.g > 225 && c.b > 215; }
bool GreyTile(Picture::Px c) { return c.r > 170 && c.r < 200 && c.g > 175 && c.g < 205 && c.b > 185 && c.b < 215; }

void ExpectStore(const Picture& p, const char* name) {
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.4f, Mint), 60000) << name << ": the mint wall";
  EXPECT_GT(p.Count(0.0f, 0.0f, 1.0f, 0.4f, Stripe), 3000) << name << ": its price stripe";
  EXPECT_GT(p.Count(0.0f, 0.5f, 1.0f, 1.0f, WhiteTile), 40000) << name << ": the white floor tiles";
  EXPECT_GT(p.Count(0.0f, 0.5f, 1.0f, 1.0f, GreyTile), 40000) << name << ": the grey floor tiles";
  EXPECT_GT(p.Count(0.0f, 0.3f, 1.0f, 1.0f, Skin), 800) << name << ": the heroes";
}

TEST(SupermarketPictures, AisleDoorsAndCheckout) {
  Picture start, doors, checkout;
  const std::string walk = "frame 80 press D\nframe 230 release D\n";
  if (!Render("LVL_SUPERMARKET", "supermarket_start", "", 150, start)) GTEST_SKIP() << "no GL context here";
  ExpectStore(start, "start");

  // The doors: a clerk coming out of an open door, the dark stock room behind it.
  ASSERT_TRUE(Render("LVL_SUPERMARKET", "supermarket_doors", walk, 260, doors));
  ExpectStore(doors, "doors");
  EXPECT_GT(doors.Count(0.0f, 0.1f, 1.0f, 0.45f, [](Picture::Px c) { return c.r < 40 && c.g < 40 && c.b < 45; }), 400)
      << "an open door";

  // The checkout after the wave: the clerks beaten (the kill-all chord once all are out), the walk on.
  const std::string beaten = walk +
                             "frame 900 press Z\nframe 904 press M\nframe 906 release M\nframe 908 release Z\n"
                             "frame 960 press D\nframe 1400 release D\n";
  ASSERT_TRUE(Render("LVL_SUPERMARKET", "supermarket_checkout", beaten, 1150, checkout));
  ExpectStore(checkout, "checkout");
}

}  // namespace
