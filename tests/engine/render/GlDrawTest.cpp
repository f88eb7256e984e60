#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <filesystem>
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using GlDrawTest = render_test::GlRenderFixture;

MATCHER_P2(NearColor, expected, tolerance, "") {
  return glm::all(glm::lessThanEqual(glm::abs(arg - expected), Color(tolerance)));
}

TEST_F(GlDrawTest, SpriteTintAndVertexColourMultiplyTheTexture) {
  MakeCamera();
  auto* sr = MakeFullSprite(Color(1, 1, 1, 1));
  sr->SetColor(Color(1, 0.5f, 0, 1));
  sr->material()->SetColor("_Color", Color(0.5f, 1, 1, 1));
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(0.5f, 0.5f, 0, 1), 0.02f));
}

TEST_F(GlDrawTest, LitSpriteTakesAmbientAndLightColours) {
  MakeCamera();
  auto* sr = MakeFullSprite(Color(1, 1, 1, 1));
  sr->material()->SetFloat("_Lit", 1);
  RenderSettings::SetAmbientLight(Color(0.25f, 0.25f, 0.25f, 1));
  Shader::SetGlobalColor("_LightColor", Color(0.25f, 0, 0, 1));
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(0.5f, 0.25f, 0.25f, 1), 0.02f));
  // Unlit, the same material draws through the plain program, and lit again through the full one.
  auto sprite = Shader::Find("sprite");
  ASSERT_NE(sprite->restVariant(), nullptr);
  EXPECT_EQ(sprite->restVariant()->name(), "spriteUnlit");
  EXPECT_THAT(sprite->restFloats(), ::testing::ElementsAre("_Lit"));
  sr->material()->SetFloat("_Lit", 0);
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(1, 1, 1, 1), 0.02f)) << "unlit: the texture as it is";
  sr->material()->SetFloat("_Lit", 1);
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(0.5f, 0.25f, 0.25f, 1), 0.02f)) << "lit again";
}

TEST_F(GlDrawTest, BackgroundShowsWhereNothingIsDrawn) {
  MakeCamera(Color(0, 0, 1, 1));
  auto* sr = MakeFullSprite(Color(1, 0, 0, 1));
  sr->SetSize(Vector2(4, 8));
  sr->SetPivot(Vector2(1, 0.5f));  // covers the left half only
  runner->Step(1);
  EXPECT_THAT(Pixel(1, 4), NearColor(Color(1, 0, 0, 1), 0.02f));
  EXPECT_THAT(Pixel(6, 4), NearColor(Color(0, 0, 1, 1), 0.02f));
}

// Blend mode 2 (opaque) replaces what lies under the draw, alpha included; 0 blends by alpha.
TEST_F(GlDrawTest, OpaqueBlendModeReplacesThePixelsUnderIt) {
  MakeCamera(Color(0, 0, 1, 1));
  auto* sr = MakeFullSprite(Color(1, 1, 1, 1));
  sr->SetColor(Color(1, 0, 0, 0.5f));
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(0.5f, 0, 0.5f, 1), 0.02f));
  sr->material()->SetFloat("_BlendMode", 2);
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(1, 0, 0, 0.5f), 0.02f));
}

// An opaque quad over the whole view paints every pixel: the camera's clear goes. Over a part of
// the view it does not, and the background shows beside it again.
TEST_F(GlDrawTest, OpaqueQuadOverTheWholeViewTakesThePlaceOfTheClear) {
  MakeCamera(Color(0, 0, 1, 1));
  auto* sr = MakeFullSprite(Color(1, 0, 0, 1));
  runner->Step(1);
  const int blended = Graphics::lastFrameStats().colourClears;
  sr->material()->SetFloat("_BlendMode", 2);
  runner->Step(1);
  EXPECT_EQ(Graphics::lastFrameStats().colourClears, blended - 1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(1, 0, 0, 1), 0.02f));
  sr->SetSize(Vector2(4, 8));
  sr->SetPivot(Vector2(1, 0.5f));  // the left half
  runner->Step(1);
  EXPECT_EQ(Graphics::lastFrameStats().colourClears, blended);
  EXPECT_THAT(Pixel(1, 4), NearColor(Color(1, 0, 0, 1), 0.02f));
  EXPECT_THAT(Pixel(6, 4), NearColor(Color(0, 0, 1, 1), 0.02f)) << "the background, not the last frame's quad";
}

// A sprite whose texture, tint and vertices are all opaque draws without blending (the same pixels);
// the next call of its material over a see-through texture blends again.
TEST_F(GlDrawTest, OpaqueSpritesSkipBlendingAndSeeThroughOnesStillBlend) {
  MakeCamera(Color(0, 0, 1, 1));
  auto* solid = MakeFullSprite(Color(1, 0, 0, 1));
  solid->SetSize(Vector2(4, 8));
  solid->SetPivot(Vector2(1, 0.5f));  // the left half
  auto* half = MakeFullSprite(Color(1, 0, 0, 0.5f));
  half->SetSize(Vector2(4, 8));
  half->SetPivot(Vector2(0, 0.5f));  // the right half
  half->SetSortingOrder(1);
  ASSERT_EQ(solid->sharedMaterial(), half->sharedMaterial()) << "one material, two textures";
  runner->Step(1);
  EXPECT_THAT(Pixel(1, 4), NearColor(Color(1, 0, 0, 1), 0.02f));
  EXPECT_THAT(Pixel(6, 4), NearColor(Color(0.5f, 0, 0.5f, 1), 0.02f)) << "blended over the background";
  half->SetColor(Color(1, 1, 1, 1));
  solid->SetColor(Color(1, 1, 1, 0.5f));  // now the opaque texture's vertices let the background through
  runner->Step(1);
  EXPECT_THAT(Pixel(1, 4), NearColor(Color(0.5f, 0, 0.5f, 1), 0.02f));
}

TEST_F(GlDrawTest, HigherSortingOrderDrawsOnTop) {
  MakeCamera();
  auto* back = MakeFullSprite(Color(1, 0, 0, 1));
  auto* front = MakeFullSprite(Color(0, 1, 0, 1));
  back->SetSortingOrder(5);
  front->SetSortingOrder(1);
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(1, 0, 0, 1), 0.02f));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(GlDrawTest, EveryShaderInTheContentFolderCompilesAndLinks) {
  const auto root = std::filesystem::path(QOR_SOURCE_DIR) / "content" / "shaders";
  auto src = Texture::Solid(4, 4, Color(0.5f, 0.5f, 0.5f, 1), "src");
  auto dst = std::make_shared<RenderTexture>(4, 4, "dst");
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".frag") continue;
    const std::string name = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    auto shader = Shader::Find(name);
    ASSERT_NE(shader, nullptr) << name;
    Material m(shader, name);
    Graphics::Blit(src.get(), dst.get(), &m);
    EXPECT_TRUE(shader->isSupported()) << name;
    ++checked;
  }
  EXPECT_GT(checked, 20);
  EXPECT_EQ(runner->log().CountAtLeast(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The game's arrangement: a game camera draws the world into a small target; a screen camera,
// which sees only the "screen" layer, shows that target on a quad in the window.
TEST_F(GlDrawTest, GameCameraTargetShownOnAScreenQuad) {
  const int kScreenLayer = 13;
  Object* gameCam = Object::Create("game");
  gameCam->transform().SetPosition(Vector3(0, 0, -10));
  auto* game = gameCam->AddComponent<Camera>();
  game->SetOrthographicSize(4);
  game->SetDepth(0);
  game->SetCullingMask(~(1u << kScreenLayer));
  auto picture = std::make_shared<RenderTexture>(16, 8, "picture");
  picture->SetFilterMode(FilterMode::Point);
  game->SetTargetTexture(picture);
  game->SetBackgroundColor(Color(0, 0, 1, 1));
  auto* red = Object::Create("red")->AddComponent<SpriteRenderer>();
  red->SetTexture(Texture::Solid(1, 1, Color(1, 0, 0, 1), "red"));
  red->SetSize(Vector2(8, 8));
  red->SetPivot(Vector2(1, 0.5f));  // the left half of the game view

  Object* screenCam = Object::Create("screen");
  screenCam->transform().SetPosition(Vector3(100, 0, -10));
  auto* screen = screenCam->AddComponent<Camera>();
  screen->SetOrthographicSize(18);
  screen->SetDepth(1);
  screen->SetCullingMask(1u << kScreenLayer);
  Object* quadObj = Object::Create("ScreenQuad");
  quadObj->layer = kScreenLayer;
  quadObj->transform().SetPosition(Vector3(100, 0, 0));
  auto* quad = quadObj->AddComponent<MeshRenderer>();
  quad->SetQuad(Vector2(64, 36));
  auto mat = std::make_shared<Material>(Shader::Find("sprite"), "ScreenQuad");
  mat->SetMainTexture(picture);
  quad->SetSharedMaterial(mat);

  runner->Step(1);
  int w = 0, h = 0;
  auto px = Graphics::ReadScreen(w, h);
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 36);
  auto at = [&](int x, int y) {
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
  };
  EXPECT_THAT(at(10, 18), NearColor(Color(1, 0, 0, 1), 0.02f)) << "left: the red sprite through the picture";
  EXPECT_THAT(at(54, 18), NearColor(Color(0, 0, 1, 1), 0.02f)) << "right: the game camera's background";
  EXPECT_TRUE(quad->isVisible());
  EXPECT_EQ(Graphics::lastFrameStats().camerasRendered, 2);
  ASSERT_EQ(Graphics::lastFrameDraws().size(), 2u) << "each camera drew only its own layer";
  EXPECT_EQ(Graphics::lastFrameDraws()[0].camera, "game");
  EXPECT_EQ(Graphics::lastFrameDraws()[1].texture, "picture");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(GlDrawTest, SamplingAFreshRenderTextureKeepsDrawingIntoTheCamerasTarget) {
  MakeCamera(Color(0, 0, 1, 1));
  auto* fresh = MakeFullSprite(Color(1.0f));
  fresh->SetTexture(std::make_shared<RenderTexture>(4, 4, "never drawn"));  // made during the draw
  auto* red = MakeFullSprite(Color(1, 0, 0, 1));
  red->SetSortingOrder(1);
  red->SetSize(Vector2(4, 8));
  red->SetPivot(Vector2(1, 0.5f));
  runner->Step(1);
  EXPECT_THAT(Pixel(1, 4), NearColor(Color(1, 0, 0, 1), 0.02f));
  EXPECT_THAT(Pixel(6, 4), NearColor(Color(0, 0, 1, 1), 0.02f)) << "the clear texture lets the background show";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The screen quad draws through its simpler program while nothing fades it: the same picture at rest,
// and the fade (greyed, dimmed) as soon as "_FadeOut" leaves 0.
TEST_F(GlDrawTest, ScreenQuadAtRestDrawsThePictureAndStillFades) {
  auto shader = Shader::Find("Qor/ScreenQuad");
  ASSERT_TRUE(shader);
  ASSERT_NE(shader->restVariant(), nullptr);
  EXPECT_EQ(shader->restVariant()->name(), "Qor/ScreenQuadAtRest");
  EXPECT_THAT(shader->restFloats(), ::testing::ElementsAre("_FadeOut"));
  EXPECT_EQ(shader->restVariant()->restVariant(), nullptr);

  MakeCamera(Color(0, 0, 1, 1));
  auto [sr, mat] = MakeOpaqueSprite(shader, Color(1, 0.5f, 0, 0.5f));
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(1, 0.5f, 0, 1), 0.02f)) << "at rest: the texture, opaque";
  mat->SetFloat("_FadeOut", 1);
  runner->Step(1);
  const float grey = 0.299f + 0.587f * 0.5f;
  const Color faded = Color(glm::mix(Vector3(1, 0.5f, 0), Vector3(grey), 0.6f) * 0.45f, 1.0f);
  EXPECT_THAT(Pixel(4, 4), NearColor(faded, 0.02f)) << "faded out: greyed and dimmed";
}

// At rest and untinted, the screen quad draws through the program that reads no colour; a tint or a
// vertex colour takes it back to the one that multiplies them in.
TEST_F(GlDrawTest, ScreenQuadUntintedOnlyWhileTintAndVerticesAreWhite) {
  auto shader = Shader::Find("Qor/ScreenQuad");
  ASSERT_TRUE(shader && shader->restVariant());
  ASSERT_NE(shader->restVariant()->untintedVariant(), nullptr);
  EXPECT_EQ(shader->restVariant()->untintedVariant()->name(), "Qor/ScreenQuadUntinted");

  MakeCamera(Color(0, 0, 1, 1));
  auto [sr, mat] = MakeOpaqueSprite(shader, Color(1, 0.5f, 0, 0.5f));
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(1, 0.5f, 0, 1), 0.02f)) << "untinted";
  mat->SetColor("_Color", Color(0.5f, 1, 1, 1));
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(0.5f, 0.5f, 0, 1), 0.02f)) << "the material's tint";
  mat->SetColor("_Color", Color(1.0f));
  sr->SetColor(Color(1, 1, 0, 1));
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(1, 0.5f, 0, 1), 0.02f)) << "yellow vertices keep red and green";
  sr->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
  runner->Step(1);
  EXPECT_THAT(Pixel(4, 4), NearColor(Color(0.5f, 0.25f, 0, 1), 0.02f)) << "grey vertices";
}

// A variant is taken only for uniforms the shader declares, and never the shader itself.
TEST(ShaderRestVariantTest, DirectiveNeedsADeclaredUniformAndAnotherShader) {
  const std::string vert = "#version 330 core\nvoid main() {}\n";
  Shader self("a", vert, "// at rest: a while _F is 0\nuniform float _F;\n");
  EXPECT_EQ(self.restVariant(), nullptr);
  Shader undeclared("b", vert, "// at rest: sprite while _G is 0\nuniform float _F;\n");
  EXPECT_TRUE(undeclared.restFloats().empty());
  EXPECT_EQ(undeclared.restVariant(), nullptr);
  Shader two("c", vert, "// at rest: sprite while _F _G are 0\nuniform float _F;\nuniform float _G;\n");
  EXPECT_THAT(two.restFloats(), ::testing::ElementsAre("_F", "_G"));
  Shader untintedSelf("d", vert, "// untinted: d\n");
  EXPECT_EQ(untintedSelf.untintedVariant(), nullptr);
}

}  // namespace
}  // namespace engine
