// The tutorial as a player sees it, rendered through the real offscreen GL path at four moments: the
// camp at night with the opening titles, the fight with the first group, the first lesson's prompt,
// and the ride-off at dawn. Each picture is written to the build folder (tutorial_night.png,
// tutorial_fight.png, tutorial_lesson.png, tutorial_dawn.png) and checked for the level's palette
// and the heroes.
#include <gtest/gtest.h>

#include "tests/game/demo/Pictures.h"

namespace {

using qortest::Picture;
using qortest::Skin;

bool Render(const std::string& name, const std::string& script, int frame, Picture& out,
            const std::string& checkpoint = "TR_START") {
  return qortest::Render("LVL_TUTORIAL", name, script, frame, out, checkpoint);
}

bool FireOrange(Picture::Px c) { return c.r > 220 && c.g > 110 && c.g < 200 && c.b < 90; }

/// The title cards' gold.
bool TitleGold(Picture::Px c) { return c.r > 220 && c.g > 180 && c.g < 235 && c.b < 110; }

TEST(TutorialPictures, CampAtNightFightLessonAndRideOffAtDawn) {
  Picture night, fight, lesson, dawn;
  // Walked in from the checkpoint after the fight, five seconds into the campfire cutscene: the first
  // three title cards are up.
  if (!Render("tutorial_night", "frame 5 press D\nframe 40 release D\n", 360, night, "TR_AFTER_FIGHT"))
    GTEST_SKIP() << "no GL context here: nothing was rendered";
  // Night: a dark blue sky over the hills, the camp fire burning, the heroes by it, the titles.
  const Picture::Px nightSky = night.Mean(0.8f, 0.1f, 1.0f, 0.2f);  // right of the title cards
  EXPECT_GT(nightSky.b, nightSky.r + 20) << "the night sky is blue";
  EXPECT_LT(nightSky.r + nightSky.g + nightSky.b, 250) << "and dark";
  EXPECT_GT(night.Count(0.0f, 0.4f, 1.0f, 0.8f, FireOrange), 40) << "the camp fire";
  EXPECT_GT(night.Count(0.0f, 0.0f, 1.0f, 1.0f, Skin), 300) << "the heroes";
  EXPECT_GT(night.Count(0.0f, 0.0f, 0.5f, 0.45f, TitleGold), 100) << "the first title card, on the left";
  EXPECT_GT(night.Count(0.5f, 0.0f, 1.0f, 0.45f, TitleGold), 100) << "the second, on the right";

  // The fight: the player's hero walked into the first group and strikes.
  ASSERT_TRUE(Render("tutorial_fight",
                     "frame 5 press D\nframe 150 release D\nframe 152 press J\nframe 154 release J\n"
                     "frame 167 press J\nframe 169 release J\n",
                     175, fight));
  EXPECT_GT(fight.Count(0.0f, 0.0f, 1.0f, 1.0f, Skin), 500) << "heroes and thugs";

  // The first lesson, entered at its node: its thug beside Gorm and, ten seconds on, the Block prompt
  // over Gorm.
  ASSERT_TRUE(Render("tutorial_lesson", "", 640, lesson, "MG_TUTORIAL"));
  EXPECT_GT(lesson.Count(0.0f, 0.0f, 1.0f, 1.0f, Skin), 500) << "the heroes and the thug";
  const Picture::Px lessonSky = lesson.Mean(0.0f, 0.16f, 1.0f, 0.2f);
  EXPECT_GT(lessonSky.b, lessonSky.r + 20) << "still night";
  EXPECT_GT(lesson.Count(0.0f, 0.0f, 1.0f, 1.0f, [](Picture::Px c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 60)
      << "the prompt's white key cap";

  // The ride-off, started where the lessons leave the heroes: six seconds into the cutscene, the sun
  // coming up.
  ASSERT_TRUE(Render("tutorial_dawn", "", 365, dawn, "CS_RIDEOFF"));
  // The band of sky under the HUD, above the hills.
  // (The lesson's night sky, which no title card covers.)
  const Picture::Px sky = dawn.Mean(0.0f, 0.16f, 1.0f, 0.2f), skyNight = lessonSky;
  EXPECT_GT(sky.r, skyNight.r + 30) << "the sky has warmed";
  EXPECT_GT(sky.r + sky.g + sky.b, skyNight.r + skyNight.g + skyNight.b + 50) << "and lightened";
  const auto horse = [](Picture::Px c) { return c.r > 120 && c.r < 160 && c.g > 75 && c.g < 110 && c.b < 70; };
  EXPECT_GT(dawn.Count(0.0f, 0.3f, 1.0f, 0.8f, horse), 500) << "the horses";
}

}  // namespace
