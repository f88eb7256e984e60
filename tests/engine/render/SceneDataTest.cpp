/*
 * Checks that data on disk ends up in live components. The scene cases write assets to a temporary
 * folder, point Resources at it, then parse, build and activate JSON scene text and read the
 * values back from the components. One case covers the sorting layer table, which needs no engine.
 * The last starts its own runner on an empty content folder to show that sprites still draw there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/base/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/ScreenEffects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using SceneDataTest = render_test::NullRenderFixture;

TEST_F(SceneDataTest, SceneFilesSetRegisteredFieldsAndLoadTexturesByPath) {
  const auto dir = std::filesystem::temp_directory_path() / ("qor_render_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sprites");
  // Two RGBA pixels, red on the left and blue on the right, so that a mirrored load would show up
  // in the pixel check below.
  ASSERT_TRUE(WritePng(dir / "sprites" / "dot.png", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}));
  // The root must be set before the scene is built, because the texture path in the scene is
  // relative to it.
  Resources::SetGeneratedRoot(dir);

  const char* text = R"({"objects": [
    {"name": "cam", "components": [{"type": "Camera", "orthographicSize": 9, "depth": 2, "cullingMask": 8192,
                                    "rect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1},
                                    "targetTextureSize": [640, 360],
                                    "transparencySortMode": "CustomAxis", "transparencySortAxis": [0, 1, 0]},
                                   {"type": "Vignette", "darkness": 70}]},
    {"name": "dot", "components": [{"type": "SpriteRenderer", "texture": "sprites/dot", "size": [2, 1],
                                    "uvRect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1},
                                    "color": [1.75, 1, 1, 1], "sortingOrder": 4, "flipX": true}]}
  ]})";
  nlohmann::json doc;
  ASSERT_TRUE(SceneLoader::Parse(text, "test.json", doc));
  SceneLoader::Activate(SceneLoader::Build(doc, "test.json", false));
  // A misspelt or unregistered field would otherwise go unnoticed, so the whole load must log
  // nothing at warning level or above.
  EXPECT_EQ(runner->log().CountAtLeast(LogLevel::Warning), 0);

  auto* cam = Object::Find("cam")->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 9);
  EXPECT_EQ(cam->transparencySortMode(), TransparencySortMode::CustomAxis);
  // The mask holds one bit per layer: 8192 is 2 to the power 13, so this camera draws layer 13
  // alone.
  EXPECT_EQ(cam->cullingMask(), 1u << 13);
  EXPECT_FLOAT_EQ(cam->rect().x, 0.5f);
  ASSERT_NE(cam->targetTexture(), nullptr);
  EXPECT_EQ(cam->targetTexture()->width(), 640);
  EXPECT_EQ(cam->targetTexture()->name(), "cam Target");
  // The camera's pixel width is its share of the target: 640 * 0.5 = 320.
  EXPECT_EQ(cam->pixelWidth(), 320);
  EXPECT_FLOAT_EQ(Object::Find("cam")->GetComponent<Vignette>()->darkness, 70);
  auto* sr = Object::Find("dot")->GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->sortingOrder(), 4);
  EXPECT_FLOAT_EQ(sr->color().r, 1.75f);
  EXPECT_TRUE(sr->flipX());
  EXPECT_FLOAT_EQ(sr->uvRect().x, 0.5f);
  auto tex = sr->drawTexture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 2);
  EXPECT_NEAR(tex->GetPixel(1, 0).b, 1.0f, 1e-6) << "the file's pixels, left to right";
  // Pointers are compared here, not pixels: a second load by the same path must return the very
  // object the sprite draws with.
  EXPECT_EQ(Resources::Load<Texture>("sprites/dot"), tex) << "one copy per path";
  EXPECT_EQ(Resources::Load<Texture>("sprites/missing"), nullptr);
  EXPECT_EQ(Resources::Load<Texture>("../../etc/passwd"), nullptr);
  std::filesystem::remove_all(dir);
}

TEST_F(SceneDataTest, MaterialFilesNamedByRenderersLoadWithTheirProperties) {
  const auto dir = std::filesystem::temp_directory_path() / ("qor_mat_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "materials");
  ASSERT_TRUE(WritePng(dir / "materials" / "tex.png", 1, 1, {0, 255, 0, 255}));
  {
    // The properties cover each form a value can take in the file: a hex colour, a number, a
    // texture path, a list of vectors and a short vector.
    std::ofstream(dir / "materials" / "quad.json")
        << R"({"shader": "sprite", "name": "ScreenQuad", "properties": {"_Color": "#FF800080", "_Lit": 1,
              "_MainTex": "materials/tex", "_Points": [[1, 2, 3, 4], [5, 6, 7, 8]], "_Off": [0.5, 0.25]}})";
    std::ofstream(dir / "materials" / "broken.json") << "{ not json";
  }
  Resources::SetGeneratedRoot(dir);
  const char* text = R"({"objects": [
    {"name": "cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "quad", "components": [{"type": "MeshRenderer", "material": "materials/quad", "quadSize": [2, 2]}]},
    {"name": "bad", "components": [{"type": "MeshRenderer", "material": "materials/broken", "quadSize": [2, 2]}]}
  ]})";
  nlohmann::json doc;
  ASSERT_TRUE(SceneLoader::Parse(text, "test.json", doc));
  SceneLoader::Activate(SceneLoader::Build(doc, "test.json", false));
  // One frame has to run before the draw statistics at the end mean anything.
  runner->Step(1);

  auto* quad = Object::Find("quad")->GetComponent<MeshRenderer>();
  ASSERT_NE(quad->sharedMaterial(), nullptr);
  const Material& m = *quad->sharedMaterial();
  EXPECT_EQ(m.name(), "ScreenQuad");
  // The hex digits are read in the order red, green, blue, alpha, so green is 0x80 = 128 out of
  // 255.
  EXPECT_NEAR(m.GetColor("_Color").g, 128.0f / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(m.GetFloat("_Lit"), 1);
  EXPECT_EQ(m.GetVectorArray("_Points").size(), 2u);
  // Two numbers fill x and y, and the components left over are zero.
  EXPECT_EQ(m.GetVector("_Off"), Vector4(0.5f, 0.25f, 0, 0));
  ASSERT_NE(m.mainTexture(), nullptr);
  EXPECT_EQ(m.mainTexture()->width(), 1);
  EXPECT_EQ(quad->mesh().positions.size(), 4u);
  EXPECT_TRUE(runner->log().Contains("broken", LogLevel::Error));
  EXPECT_EQ(Object::Find("bad")->GetComponent<MeshRenderer>()->sharedMaterial(), Material::DefaultSprite())
      << "a broken file leaves the default material";
  // Both meshes count: the one whose material failed to load is still drawn, with the default
  // material.
  EXPECT_EQ(Graphics::lastFrameStats().renderersDrawn, 2);
  std::filesystem::remove_all(dir);
}

TEST(SortingLayerTest, LayersKeepIdsAcrossEditsAndUnknownNamesFallBackToDefault) {
  // The layer table is static and outlives each test, so it is reset before use and again at the
  // end.
  SortingLayer::Reset();
  SortingLayer::SetLayers({"Back", "Default", "Front"});
  const int front = SortingLayer::NameToID("Front");
  EXPECT_NE(front, 0);
  // A layer's value is its position in the list, counted from 0, while its id is a handle that
  // stays the same when the list is reordered.
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(front), 2);
  SortingLayer::SetLayers({"Front", "Back"});
  EXPECT_EQ(SortingLayer::NameToID("Front"), front);
  // The new list leaves out Default, so it is put in front: Default 0, Front 1, Back 2. Front
  // keeps its id although its value drops from 2 to 1.
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(front), 1) << "Default went first when missing";
  // 0 is the id an unknown name gets, which is why Front's own id must differ from it.
  EXPECT_EQ(SortingLayer::NameToID("Nope"), 0);
  EXPECT_EQ(SortingLayer::IDToName(front), "Front");
  SortingLayer::Reset();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// With no shader files in the content folder, the default material must still find its sprite
// shader, and without a warning about it.
TEST(BuiltinShaderTest, ContentFolderWithoutShadersStillDrawsSpritesQuietly) {
  const auto dir = std::filesystem::temp_directory_path() / ("qor_empty_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto cfg = testing::Runner::DefaultConfig();
  cfg.install = &render::Install;
  cfg.registerTypes = &render::RegisterTypes;
  cfg.nullRendererDrawLists = true;
  cfg.contentDir = dir;
  cfg.generatedDir = dir;
  {
    testing::Runner runner(cfg);
    Object::Create("cam")->AddComponent<Camera>()->SetTargetTexture(std::make_shared<RenderTexture>(4, 4, "t"));
    auto* sr = Object::Create("s")->AddComponent<SpriteRenderer>();
    // The camera stays at the origin, so the sprite is moved along z to lie in front of it.
    sr->transform().SetPosition(Vector3(0, 0, 5));
    runner.Step(2);
    EXPECT_EQ(runner.log().CountAtLeast(LogLevel::Error), 0);
    EXPECT_FALSE(runner.log().Contains("Shader", LogLevel::Warning));
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 1);
    ASSERT_NE(sr->sharedMaterial()->shader(), nullptr);
    EXPECT_EQ(sr->sharedMaterial()->shader()->name(), "sprite");
  }
  // By now the inner block has destroyed the runner that used this folder as its content root.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
