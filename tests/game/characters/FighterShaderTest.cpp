// The fighter shader on the real GL path: a fighter drawn offscreen from a small channel-coded sheet
// made here, recoloured by a colour set and an enemy's skin, flashed white and faded out.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteCollection.h"
#include "game/characters/CharacterDrawerUserDefinedSkinDecorator.h"
#include "game/characters/CharacterDrawer_DEFAULT.h"
#include "tests/game/characters/FighterFixture.h"

using namespace qortest;

namespace {

using Rgba = std::array<int, 4>;

// A 4x4 sheet, one channel per column: shirt (channel 3; shade 1 on the top rows, shade 2 below),
// skin (channel 1, shade 1), a fixed outline (channel 0) and nothing. The channel is in the low 4
// bits of blue, the shade in the low 2 bits of red.
constexpr Rgba kShirt1{0x81, 0x40, 0x23, 255}, kShirt2{0x5a, 0x2c, 0x13, 255}, kSkin{0xe9, 0xb4, 0x81, 255},
    kFixed{0x1c, 0x14, 0x10, 255}, kNone{0, 0, 0, 0};

// The colours carry their own code. The first shirt colour has blue 0x23, whose low 4 bits give
// channel 3, and red 0x81, whose low 2 bits give shade 1; red 0x5a in the second gives shade 2.
std::shared_ptr<engine::Texture> FixtureSheet() {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 4; ++y)
    for (const Rgba& c : {y < 2 ? kShirt1 : kShirt2, kSkin, kFixed, kNone})
      for (int v : c) px.push_back(static_cast<std::uint8_t>(v));
  auto t = std::make_shared<engine::Texture>(4, 4, std::move(px), "fixture");
  // Blending neighbouring texels would change the low bits that hold channel and shade, so the
  // sheet must be sampled unfiltered.
  t->SetFilterMode(engine::FilterMode::Point);
  return t;
}

struct FighterShader : ::testing::Test {
  static engine::EngineConfig Config() {
    auto cfg = GameConfig();
    // Turns real drawing on; the pixels read below come from it.
    cfg.nullRenderer = false;
    cfg.windowWidth = 64;
    cfg.windowHeight = 36;
    return cfg;
  }
  Services services{Config()};
  std::shared_ptr<engine::RenderTexture> target;
  qor::CharacterDrawer_DEFAULT* d = nullptr;

  void SetUp() override {
    // A skip here also keeps the test body from running, so `d` and `target` are not used while
    // null. A failed assert in SetUp does the same.
    if (!engine::Graphics::hasGpu()) GTEST_SKIP() << "no GL context can be made in this environment";
    auto shader = engine::Shader::Find("Qor/Fighter");
    ASSERT_NE(shader, nullptr);
    ASSERT_TRUE(shader->isSupported()) << "the fighter shader compiles and links";

    auto parsed = engine::SpriteCollection::Parse(
        R"({"name": "fixture", "texture": "", "size": [4, 4], "pixelsPerUnit": 1, "shader": "Qor/Fighter",
            "sprites": [{"name": "f", "rect": [0, 0, 4, 4], "pivot": [2, 2]}]})",
        "fixture");
    ASSERT_TRUE(parsed.has_value());
    auto collection = std::make_shared<engine::SpriteCollection>(std::move(*parsed));
    auto m = std::make_shared<engine::Material>(shader, "fixture");
    // The sheet exists only in memory, so it reaches the sprite through the material.
    m->SetMainTexture(FixtureSheet());
    collection->SetMaterial(m);

    engine::Object* cam = engine::Object::Create("cam");
    cam->transform().SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<engine::Camera>();
    // Half the view height. With an aspect of 1 the camera sees 4 by 4 units, and the sprite is 4
    // by 4 units around its pivot, so each texel lands on one pixel of the 4x4 target.
    c->SetOrthographicSize(2);
    c->SetAspect(1);
    target = std::make_shared<engine::RenderTexture>(4, 4, "target");
    c->SetTargetTexture(target);
    // Opaque black, which is what the empty column and a faded fighter are expected to show.
    c->SetBackgroundColor(engine::Color(0, 0, 0, 1));

    Fighter f = MakeBareFighter("Gorm", Character::Faction::GOOD, {0, 0, 0});
    engine::Object* body = Child(f.c->gameObject(), "Body");
    // Kept inactive until the sprite is set, so the drawer wakes with something to draw.
    body->SetActive(false);
    body->AddComponent<engine::Sprite>()->SetSprite(collection, "f");
    d = body->AddComponent<qor::CharacterDrawer_DEFAULT>();
    body->SetActive(true);
    services.runner.Step(1);
  }
  /// The pixel of column x (0 shirt, 1 skin, 2 outline, 3 empty) on row y, as bytes.
  Rgba Pixel(int x, int y) {
    // Draws a frame first, so a change made just before is in the picture. Every read therefore
    // moves time on by one frame.
    services.runner.Step(1);
    const auto& px = target->ReadPixels();
    // Four bytes a pixel, row after row: column 1 of row 3 starts at (3 * 4 + 1) * 4 = 52.
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * 4 + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  static void Near(const Rgba& got, const Rgba& want, const char* what) {
    // Alpha is not compared, and a difference of 3 in 255 is allowed for rounding.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 3) << what << " channel " << i;
  }
};

TEST_F(FighterShader, TheSheetShowsAsItIsUntilAColourSetPaintsItsChannelAtThePixelsShade) {
  Near(Pixel(0, 0), kShirt1, "shirt as painted");
  Near(Pixel(1, 0), kSkin, "skin as painted");
  Near(Pixel(3, 0), {0, 0, 0, 255}, "nothing: the background");

  auto* deco = d->gameObject()->AddComponent<qor::CharacterDrawerUserDefinedSkinDecorator>();
  deco->colorSetID = "GORM";  // shirt index 0 is (0.8, 0.15, 0.15)
  deco->Sync();
  // 0.8 * 255 = 204 and 0.15 * 255 = 38.25. Shade 1 shows the set's colour in full.
  Near(Pixel(0, 0), {204, 38, 38, 255}, "shirt in the set's colour");
  // Row 3 holds shade 2: 204 * 0.7 = 142.8 and 38.25 * 0.7 = 26.8, rounded.
  Near(Pixel(0, 3), {143, 27, 27, 255}, "its shadow at 0.7");
  Near(Pixel(1, 0), kSkin, "other channels keep the sheet's colour");
  Near(Pixel(2, 0), kFixed, "the outline is never painted");

  // Set on the drawer's first material directly, without the decorator. The skin is shade 1, so
  // 0.2, 0.4 and 0.6 show as 51, 102 and 153.
  d->renderers().front()->material()->SetColor("_SkinColor", engine::Color(0.2f, 0.4f, 0.6f, 1));
  Near(Pixel(1, 0), {51, 102, 153, 255}, "an enemy's skin");
}

TEST_F(FighterShader, AWhiteFlashWhitensTheFighterAndAFadeLetsTheBackgroundThrough) {
  d->WhiteFlash();
  Near(Pixel(0, 0), {255, 255, 255, 255}, "flashed shirt");
  Near(Pixel(2, 0), {255, 255, 255, 255}, "flashed outline");
  Near(Pixel(3, 0), {0, 0, 0, 255}, "the flash stays on the fighter");
  // The flash must end by itself within this time; nothing here switches it off.
  services.runner.StepSeconds(0.3);
  Near(Pixel(0, 0), kShirt1, "the flash is over");

  // 1 means gone and 0 fully shown. At 0.5 the black background halves each channel, so red 129
  // becomes about 64.
  d->SetFade(1.0f);
  Near(Pixel(0, 0), {0, 0, 0, 255}, "faded out");
  d->SetFade(0.5f);
  Near(Pixel(0, 0), {kShirt1[0] / 2, kShirt1[1] / 2, kShirt1[2] / 2, 255}, "half faded");
}

}  // namespace
