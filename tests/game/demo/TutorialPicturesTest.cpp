// The tutorial as a player sees it, rendered through the real offscreen GL path at four moments: the
// camp at night with the opening titles, the fight with the first group, the first lesson's prompt,
// and the ride-off at dawn. Each picture is written to the build folder (tutorial_night.png,
// tutorial_fight.png, tutorial_lesson.png, tutorial_dawn.png) and checked for the level's palette
// and the heroes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <stb_image.h>

#include "engine/Modules.h"
#include "engine/base/Application.h"
#include "engine/input/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Runner.h"
#include "game/GameTypes.h"
#include "game/core/LevelLogic.h"

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  struct Px {
    int r, g, b;
  };
  [[nodiscard]] Px at(int x, int y) const {
    const unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3;
    return {p[0], p[1], p[2]};
  }
  /// Pixels of the rectangle (fractions of the picture) that `match` accepts.
  template <typename F>
  [[nodiscard]] int Count(float x0, float y0, float x1, float y1, F match) const {
    int n = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) n += match(at(x, y)) ? 1 : 0;
    return n;
  }
  /// The mean colour of the rectangle.
  [[nodiscard]] Px Mean(float x0, float y0, float x1, float y1) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n) {
        const Px p = at(x, y);
        r += p.r, g += p.g, b += p.b;
      }
    return n ? Px{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)} : Px{0, 0, 0};
  }
};

/// Plays the tutorial from `checkpoint` with `script` and renders frame `frame` into
/// build/<name>.png; false when no GL context could render here.
bool Render(const std::string& name, const std::string& script, int frame, Picture& out,
            const std::string& checkpoint = "TR_START") {
  const auto png = std::filesystem::current_path() / (name + ".png");
  std::filesystem::remove(png);
  const auto dir = std::filesystem::temp_directory_path() / ("qor-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir);
  engine::PlayerPrefs::Reload();
  {
    auto cfg = engine::WithAllModules(engine::testing::Runner::DefaultConfig());
    cfg.nullRenderer = false;
    cfg.seed = 3;
    cfg.screenshotPath = png.string();
    cfg.screenshotFrame = frame;
    engine::testing::Runner runner(cfg);
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    qor::LevelLogic::currentCheckpoint = checkpoint;
    runner.engine().GetService<engine::ScriptedDevice>()->LoadScript(script);
    if (!runner.engine().scenes().LoadNow("LVL_TUTORIAL")) return false;
    runner.Step(frame + 1);
  }
  qor::LevelLogic::currentCheckpoint = "TR_START";
  std::filesystem::remove_all(dir);
  if (!std::filesystem::exists(png)) return false;
  int n = 0;
  unsigned char* px = stbi_load(png.string().c_str(), &out.w, &out.h, &n, 3);
  if (!px) return false;
  out.rgb.assign(px, px + static_cast<std::size_t>(out.w) * out.h * 3);
  stbi_image_free(px);
  return true;
}

bool Skin(Picture::Px c) { return c.r > 200 && c.g > 150 && c.g < 220 && c.b > 110 && c.b < 190; }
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
