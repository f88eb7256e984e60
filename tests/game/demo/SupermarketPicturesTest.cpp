// The supermarket as a player sees it, rendered through the real offscreen GL path: the aisle at the
// start, the clerks coming out of the stock-room doors, the checkout after them, and Tango's fight in
// the stock room. Each picture is written to the build folder (supermarket_start.png,
// supermarket_doors.png, supermarket_checkout.png, supermarket_tango.png) and checked for its room's
// palette (the store's mint wall with its red stripe and checkered floor; the stock room's grey
// blocks, yellow safety lines and concrete), the heroes, and the banknotes of Tango's payments.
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

bool Block(Picture::Px c) { return c.r > 120 && c.r < 160 && c.g > 118 && c.g < 158 && c.b > 110 && c.b < 152 && c.r >= c.b; }
bool Safety(Picture::Px c) { return c.r > 200 && c.g > 170 && c.b < 80; }
bool Concrete(Picture::Px c) { return c.r > 150 && c.r < 190 && c.g > 146 && c.g < 186 && c.b > 136 && c.b < 176 && c.r > c.b + 6; }
bool Banknote(Picture::Px c) { return c.g > c.r + 50 && c.g > c.b + 50 && c.g > 100; }

// Tango's fight from the stock room's checkpoint: his first group paid in, thirty banknotes over each.
TEST(SupermarketPictures, TangosFightInTheStockRoomWithItsBanknotes) {
  Picture tango;
  if (!Render("LVL_SUPERMARKET", "supermarket_tango", "", 270, tango, "TR_STOCKROOM")) GTEST_SKIP() << "no GL context here";
  EXPECT_GT(tango.Count(0.0f, 0.0f, 1.0f, 0.4f, Block), 60000) << "the stock room's grey blocks";
  EXPECT_GT(tango.Count(0.0f, 0.0f, 1.0f, 0.45f, Safety), 2000) << "its safety lines";
  EXPECT_GT(tango.Count(0.0f, 0.5f, 1.0f, 1.0f, Concrete), 80000) << "its concrete floor";
  EXPECT_EQ(tango.Count(0.0f, 0.0f, 1.0f, 0.4f, Mint), 0) << "none of the store's wall";
  EXPECT_GT(tango.Count(0.0f, 0.3f, 1.0f, 1.0f, Skin), 800) << "the heroes and Tango's men";
  EXPECT_GT(tango.Count(0.0f, 0.0f, 1.0f, 1.0f, Banknote), 400) << "the banknotes in the air";
}

}  // namespace
