/*
 * Checks materials and textures without a GPU: copying a shared material on first access, typed
 * property storage, failed lookups and pixel sampling. The material cases run inside the fixture's
 * engine, where they look up shaders, create objects and read the log. The texture cases are plain
 * tests that start no engine.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using MaterialTest = render_test::NullRenderFixture;

TEST_F(MaterialTest, RendererMaterialIsCopiedOnFirstUseAndNamedInstance) {
  auto shared = std::make_shared<Material>(Shader::Find("sprite"), "Fighter");
  shared->SetFloat("_HpFlash", 0.25f);
  auto* a = Object::Create("a")->AddComponent<SpriteRenderer>();
  auto* b = Object::Create("b")->AddComponent<SpriteRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  // material() puts a private copy into the renderer, while sharedMaterial() only reads, so from
  // here on a and b no longer share one material.
  Material* own = a->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(own->name(), "Fighter (Instance)");
  EXPECT_EQ(a->material(), own) << "a second call returns the same copy";
  EXPECT_FLOAT_EQ(own->GetFloat("_HpFlash"), 0.25f) << "the copy keeps the values";

  own->SetFloat("_HpFlash", 1.0f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_HpFlash"), 0.25f) << "the shared material is untouched";
  EXPECT_EQ(b->sharedMaterial().get(), shared.get());
  EXPECT_EQ(a->sharedMaterial().get(), own) << "the copy becomes the renderer's material";
  EXPECT_EQ(Material::BaseName(own->name()), "Fighter");
  // Repeated suffixes are all stripped, so a copy of a copy still leads back to the first name. A
  // name that is nothing but the suffix becomes empty.
  EXPECT_EQ(Material::BaseName("Fighter (Instance) (Instance)"), "Fighter");
  EXPECT_EQ(Material::BaseName(" (Instance)"), "");
}

TEST_F(MaterialTest, PropertiesKeepKindsAndColoursAboveOne) {
  Material m(Shader::Find("sprite"), "m");
  m.SetColor("_Color", Color(1.75f, 1.75f, 1.75f, 1.0f));
  m.SetVectorArray("_Points", {Vector4(1, 2, 3, 4), Vector4(5, 6, 7, 8)});
  auto tex = Texture::Solid(2, 2, Color(1, 0, 0, 1), "red");
  m.SetTexture("_Mask", tex);
  m.SetMainTextureOffset(Vector2(0.25f, 0.5f));

  EXPECT_FLOAT_EQ(m.GetColor("_Color").r, 1.75f);
  EXPECT_EQ(m.GetVectorArray("_Points").size(), 2u);
  EXPECT_EQ(m.GetTexture("_Mask"), tex);
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, 0.5f));
  EXPECT_EQ(m.mainTextureScale(), Vector2(1.0f, 1.0f));
  EXPECT_FLOAT_EQ(m.GetFloat("_Color"), 0.0f) << "reading a colour as a float gives the default";

  EXPECT_TRUE(m.HasProperty("_Points"));
  EXPECT_TRUE(m.HasProperty("_AmbientLight")) << "declared by the shader";
  EXPECT_FALSE(m.HasProperty("_Nothing"));
}

TEST_F(MaterialTest, MissingShaderIsLoggedAndGivesNoMaterial) {
  EXPECT_EQ(Material::FromShaderName("no_such_shader"), nullptr);
  EXPECT_EQ(Shader::Find("../../etc/passwd"), nullptr);
  EXPECT_TRUE(runner->log().Contains("no_such_shader", LogLevel::Error));
}

TEST(TextureTest, BilinearSamplingBlendsNeighbours) {
  // 2x1: black then white; the centre between the two texel centres is mid grey.
  Texture t(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
  // Texel centres sit half a texel in, so u maps to u * 2 - 0.5 here: 0.5 gives 0.5, an even mix,
  // and 0.25 gives 0, exactly the black texel.
  EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-4);
  EXPECT_NEAR(t.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-4);
  EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 1e-4) << "clamped at the edge";
  t.SetWrapMode(WrapMode::Repeat);
  // u = 0 maps to -0.5, halfway between texels -1 and 0. Repeat turns texel -1 into the white
  // texel 1, where clamping read the black one twice.
  EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.5f, 1e-4) << "wraps to the other side";
  // A NaN coordinate picks no texel, so the result is the zero colour.
  EXPECT_EQ(t.GetPixelBilinear(std::nanf(""), 0.5f), Color(0.0f));
}

TEST(TextureTest, BrokenImageDataIsRefused) {
  const char junk[] = "not an image";
  EXPECT_EQ(Texture::FromMemory(junk, sizeof junk, "junk"), nullptr);
  EXPECT_EQ(Texture::FromFile("/nonexistent/file.png"), nullptr);
}

}  // namespace
}  // namespace engine
