/*
 * Renders a sprite, a sliced panel and a line of text through one camera, saves a screenshot, then
 * reads its pixels back and compares them with expected colours. The scene lives in an inner
 * block, so the runner is gone before the image is opened.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/TextMesh.h"
#include "SpriteTestSupport.h"

using namespace engine;

namespace {

// Compares red, green and blue and ignores alpha; 0.06 is about 15 steps of 255 in one channel.
bool Near(const Color& a, const Color& b) { return glm::length(Vector3(a) - Vector3(b)) < 0.06f; }

// Sheets, font atlases and UVs reach real pixels the right way up (skipped without a GL context).
TEST(SpriteGl, SpritesAndTextDrawUprightWithTheirTextures) {
  const std::string shot = (std::filesystem::temp_directory_path() / "qor_sprite_gl_test.png").string();
  auto cfg = spritetest::Config();
  cfg.nullRenderer = false;
  cfg.windowWidth = 320;
  cfg.windowHeight = 180;
  cfg.screenshotPath = shot;
  cfg.screenshotFrame = 2;
  // A screenshot left by an earlier run could otherwise satisfy the checks below.
  std::filesystem::remove(shot);
  {
    engine::testing::Runner r(cfg);
    if (!Graphics::hasGpu()) GTEST_SKIP() << "no GL context here";
    Object* camObj = Object::Create("cam");
    camObj->transform().SetPosition(Vector3(0, 0, -10));
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(4.5f);  // 20 px per unit on a 180 px high window
    cam->SetBackgroundColor(Color(0, 0, 0, 1));
    auto demo = SpriteCollection::Load("sprites/demo");
    auto* hero = Object::Create("hero")->AddComponent<Sprite>();
    hero->SetSprite(demo, "walk_0");
    hero->transform().SetPosition(Vector3(-5, -3, 0));
    auto* panel = Object::Create("panel")->AddComponent<SlicedSprite>();
    panel->SetSprite(demo, "panel");
    panel->SetDimensions({100, 40});
    panel->transform().SetPosition(Vector3(1, -3, 0));
    auto* text = Object::Create("text")->AddComponent<TextMesh>();
    text->SetText("MMMM");
    text->SetColor(Color(1, 1, 0, 1));
    text->transform().SetPosition(Vector3(-7, 4, 0));
    // Steps past screenshotFrame 2, so the capture is due before the block ends.
    r.Step(3);
  }
  auto img = Texture::FromFile(shot);
  ASSERT_NE(img, nullptr);
  const Color skin(0xf2 / 255.0f, 0xc4 / 255.0f, 0x9b / 255.0f, 1), shirt(0x3a / 255.0f, 0x6e / 255.0f, 0xa5 / 255.0f, 1);
  const Color panelFill(0xd9 / 255.0f, 0xd4 / 255.0f, 0xc7 / 255.0f, 1), yellow(1, 1, 0, 1);
  // Hero column: x = 160 - 5 * 20 = 60 px; its feet at y = 90 - 60 = 30 px from the bottom.
  int skinTop = -1, shirtTop = -1;
  // y grows upward, so the last match kept is the highest row of that colour.
  for (int y = 0; y < img->height(); ++y) {
    if (Near(img->GetPixel(60, y), skin)) skinTop = y;
    if (Near(img->GetPixel(60, y), shirt)) shirtTop = y;
  }
  ASSERT_GE(skinTop, 0);
  ASSERT_GE(shirtTop, 0);
  EXPECT_GT(skinTop, shirtTop) << "the head is above the shirt";
  // x is 160 + 1 * 20 for the object plus half of 100 px; y is 30 plus half of 40 px.
  EXPECT_TRUE(Near(img->GetPixel(160 + 20 + 50, 30 + 20), panelFill)) << "the sliced panel's middle";
  // The text starts at x = 160 - 7 * 20 = 20 and y = 90 + 4 * 20 = 170, inside the scanned area.
  int yellowPixels = 0;
  for (int y = 150; y < 180; ++y)
    for (int x = 20; x < 120; ++x) yellowPixels += Near(img->GetPixel(x, y), yellow);
  EXPECT_GT(yellowPixels, 100) << "the text's glyphs came from the font atlas";
}

}  // namespace
