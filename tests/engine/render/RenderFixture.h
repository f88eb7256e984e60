#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/testing/Runner.h"

namespace engine::render_test {

/// An engine with only the render module, null or GL renderer.
inline std::unique_ptr<testing::Runner> MakeRunner(bool gl) {
  auto cfg = testing::Runner::DefaultConfig();
  cfg.install = &render::Install;
  cfg.registerTypes = &render::RegisterTypes;
  cfg.nullRenderer = !gl;
  cfg.nullRendererDrawLists = true;  // these tests read the draw calls
  cfg.windowWidth = 64;
  cfg.windowHeight = 36;
  return std::make_unique<testing::Runner>(cfg);
}

class NullRenderFixture : public ::testing::Test {
 protected:
  void SetUp() override { runner = MakeRunner(false); }
  void TearDown() override { runner.reset(); }
  std::unique_ptr<testing::Runner> runner;
};

}  // namespace engine::render_test

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine::render_test {

/// A real GL context on the offscreen driver; tests skip when none can be made here.
class GlRenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    runner = MakeRunner(true);
    if (!Graphics::hasGpu()) GTEST_SKIP() << "no GL context can be made in this environment";
  }
  void TearDown() override { runner.reset(); }

  /// A camera looking at the origin that renders an 8x8 target, 1 world unit per pixel.
  Camera* MakeCamera(const Color& background = Color(0, 0, 0, 1)) {
    Object* o = Object::Create("cam");
    o->transform().SetPosition(Vector3(0, 0, -10));
    auto* cam = o->AddComponent<Camera>();
    cam->SetOrthographicSize(4);
    target = std::make_shared<RenderTexture>(8, 8, "target");
    cam->SetTargetTexture(target);
    cam->SetBackgroundColor(background);
    return cam;
  }
  /// A sprite of one colour covering the whole 8x8 view.
  SpriteRenderer* MakeFullSprite(const Color& c) {
    auto* sr = Object::Create("sprite")->AddComponent<SpriteRenderer>();
    sr->SetTexture(Texture::Solid(2, 2, c, "solid"));
    sr->SetSize(Vector2(8, 8));
    return sr;
  }
  /// The same on its own opaque material (blend mode 2) of `shader`.
  std::pair<SpriteRenderer*, std::shared_ptr<Material>> MakeOpaqueSprite(const std::shared_ptr<Shader>& shader,
                                                                         const Color& c) {
    auto* sr = MakeFullSprite(c);
    auto mat = std::make_shared<Material>(shader, "opaque");
    mat->SetFloat("_BlendMode", 2);
    sr->SetSharedMaterial(mat);
    return {sr, mat};
  }
  /// The colour of one target pixel after a frame.
  Color Pixel(int x, int y) {
    const auto& px = target->ReadPixels();
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * target->width() + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
  }

  std::unique_ptr<testing::Runner> runner;
  std::shared_ptr<RenderTexture> target;
};

}  // namespace engine::render_test
