#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Material.h"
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
