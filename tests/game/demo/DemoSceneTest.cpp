#include <gtest/gtest.h>

#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/Modules.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Runner.h"
#include "game/GameTypes.h"

namespace {
struct Rgb {
  int r, g, b;
};
}  // namespace

// The demo scene rendered through the real offscreen GL path: sprites, text and an image effect all
// leave their mark on the frame written by the screenshot option.
TEST(DemoScene, RendersSpritesTextAndTheVignette) {
  const auto png = std::filesystem::temp_directory_path() / ("qor-demo-" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(png);
  {
    auto cfg = engine::WithAllModules(engine::testing::Runner::DefaultConfig());
    cfg.nullRenderer = false;
    cfg.screenshotPath = png.string();
    cfg.screenshotFrame = 20;
    engine::testing::Runner runner(cfg);
    qor::RegisterGameTypes(engine::TypeRegistry::Get());
    ASSERT_TRUE(runner.engine().scenes().LoadNow("DEMO"));
    runner.Step(25);
  }
  if (!std::filesystem::exists(png)) GTEST_SKIP() << "no GL context here: nothing was rendered";
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  auto at = [&](int x, int y) {
    const unsigned char* p = px + (static_cast<std::size_t>(y) * w + x) * 3;
    return Rgb{p[0], p[1], p[2]};
  };
  int skin = 0, white = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb c = at(x, y);
      if (c.r > 200 && c.g > 150 && c.g < 220 && c.b > 110 && c.b < 190) ++skin;  // the heroes' faces and arms
      if (c.r > 200 && c.g > 200 && c.b > 200) ++white;                             // the title
    }
  const Rgb centre = at(w / 2, h * 3 / 4);
  const Rgb corner = at(2, 2);
  stbi_image_free(px);
  std::filesystem::remove(png);
  EXPECT_GT(skin, 500);
  EXPECT_GT(white, 500);
  // The vignette darkens the corners against the plain background in the middle.
  EXPECT_LT(corner.r + corner.g + corner.b, centre.r + centre.g + centre.b - 30);
}
