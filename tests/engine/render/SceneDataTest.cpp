#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <unistd.h>

#include "engine/base/Resources.h"
#include "engine/render/Camera.h"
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
  ASSERT_TRUE(WritePng(dir / "sprites" / "dot.png", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}));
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
  EXPECT_EQ(runner->log().CountAtLeast(LogLevel::Warning), 0);

  auto* cam = Object::Find("cam")->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 9);
  EXPECT_EQ(cam->transparencySortMode(), TransparencySortMode::CustomAxis);
  EXPECT_EQ(cam->cullingMask(), 1u << 13);
  EXPECT_FLOAT_EQ(cam->rect().x, 0.5f);
  ASSERT_NE(cam->targetTexture(), nullptr);
  EXPECT_EQ(cam->targetTexture()->width(), 640);
  EXPECT_EQ(cam->targetTexture()->name(), "cam Target");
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
  EXPECT_EQ(Resources::Load<Texture>("sprites/dot"), tex) << "one copy per path";
  EXPECT_EQ(Resources::Load<Texture>("sprites/missing"), nullptr);
  EXPECT_EQ(Resources::Load<Texture>("../../etc/passwd"), nullptr);
  std::filesystem::remove_all(dir);
}

TEST(SortingLayerTest, LayersKeepIdsAcrossEditsAndUnknownNamesFallBackToDefault) {
  SortingLayer::Reset();
  SortingLayer::SetLayers({"Back", "Default", "Front"});
  const int front = SortingLayer::NameToID("Front");
  EXPECT_NE(front, 0);
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(front), 2);
  SortingLayer::SetLayers({"Front", "Back"});
  EXPECT_EQ(SortingLayer::NameToID("Front"), front);
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(front), 1) << "Default went first when missing";
  EXPECT_EQ(SortingLayer::NameToID("Nope"), 0);
  EXPECT_EQ(SortingLayer::IDToName(front), "Front");
  SortingLayer::Reset();
}

}  // namespace
}  // namespace engine
