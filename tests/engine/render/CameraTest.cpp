/*
 * Checks camera conversions and projections, global shader vectors, the fallback to the null
 * renderer, and screenshots. The camera tests share a 640 by 360 picture with a half height of 9
 * units: 360 pixels over 18 units gives 20 pixels a unit and a visible width of 32 units. They run
 * on the null renderer, as they need only the arithmetic. The last two build their own Runner,
 * because one changes the environment before start-up and the other sets screenshot options.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <SDL.h>
#include <unistd.h>

#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public render_test::NullRenderFixture {
 protected:
  /// The game's picture: 640 x 360 pixels at 20 pixels a unit (orthographic size 9).
  Camera* GameCamera(Vector3 pos = Vector3(0, 0, -100)) {
    Object* o = Object::Create("game");
    o->transform().SetPosition(pos);
    auto* cam = o->AddComponent<Camera>();
    cam->SetOrthographicSize(9);
    cam->SetTargetTexture(std::make_shared<RenderTexture>(640, 360, "picture"));
    return cam;
  }
};

TEST_F(CameraTest, ConversionsUseTheTargetsPixelsFromTheBottomLeft) {
  Camera* cam = GameCamera(Vector3(10, 5, -100));
  EXPECT_EQ(cam->pixelWidth(), 640);
  EXPECT_NEAR(cam->aspect(), 640.0f / 360.0f, 1e-5);
  // The camera's own x and y fall in the middle of the view, and the resulting z is the distance
  // ahead of it: 0 - (-100) = 100.
  ExpectNear(cam->WorldToViewportPoint(Vector3(10, 5, 0)), Vector3(0.5f, 0.5f, 100));
  ExpectNear(cam->WorldToScreenPoint(Vector3(10 - 16, 5 - 9, 0)), Vector3(0, 0, 100));
  ExpectNear(cam->WorldToScreenPoint(Vector3(10 + 16, 5 + 9, 0)), Vector3(640, 360, 100));
  ExpectNear(cam->ScreenToWorldPoint(Vector3(320, 180, 100)), Vector3(10, 5, 0));
  // The bottom left corner at depth 50: x is 10 - 16, y is 5 - 9, and z is -100 + 50.
  ExpectNear(cam->ViewportToWorldPoint(Vector3(0, 0, 50)), Vector3(-6, -4, -50));
  // Pixel (0, 360) is the top left corner, so the ray starts at x = 10 - 16 = -6 and y = 5 + 9 =
  // 14. In an orthographic view it points straight ahead from any pixel.
  ViewRay ray = cam->ScreenPointToRay(Vector3(0, 360, 0));
  ExpectNear(ray.direction, Vector3(0, 0, 1));
  EXPECT_NEAR(ray.origin.x, -6, 1e-3);
  EXPECT_NEAR(ray.origin.y, 14, 1e-3);
}

TEST_F(CameraTest, PixelSnappedPositionsLandOnWholePixels) {
  // Rounds down to the 1/20 unit grid: 3.337 becomes 66 / 20 = 3.3, and -1.21 becomes -25 / 20 =
  // -1.25.
  Camera* cam = GameCamera(Vector3(std::floor(3.337f * 20) / 20, std::floor(-1.21f * 20) / 20, -100));
  for (float x : {0.05f, 1.15f, -7.3f, 12.65f}) {
    Vector3 s = cam->WorldToScreenPoint(cam->transform().position() + Vector3(x, 0, 100));
    EXPECT_NEAR(s.x, std::round(s.x), 1e-2) << x;
    // 320 is the centre column, so an offset of 12.65 units lands 253 pixels to its right.
    EXPECT_NEAR(s.x - 320, x * 20, 1e-2);
  }
}

TEST_F(CameraTest, ExplicitMatricesAndTheShearedProjection) {
  Camera* cam = GameCamera(Vector3(0, 100, -100));
  // As the game sets them: view = scale(1,1,-1) x world-to-local; projection (1,2) = -(1,1).
  cam->SetWorldToCameraMatrix(glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * cam->transform().worldToLocalMatrix());
  Matrix4x4 p = cam->projectionMatrix();
  // Row 1, column 2 feeds view z into the height. The view matrix flips z, so points farther ahead
  // have a more negative z and the minus sign lifts them. With (1,1) at 1/9 the entry becomes
  // -1/9.
  MatrixSet(p, 1, 2, -MatrixGet(p, 1, 1));
  cam->SetProjectionMatrix(p);
  EXPECT_FLOAT_EQ(MatrixGet(cam->projectionMatrix(), 1, 2), -1.0f / 9.0f);

  // Screen height follows y + z: a point one unit deeper shows one unit higher.
  Vector3 a = cam->WorldToViewportPoint(Vector3(0, 100, 0));
  // Both points have y + z = 100, so they must share one screen height.
  Vector3 b = cam->WorldToViewportPoint(Vector3(0, 99, 1));
  EXPECT_NEAR(a.y, b.y, 1e-5);
  // One unit up is one eighteenth of the view, which is 18 units high.
  EXPECT_NEAR(cam->WorldToViewportPoint(Vector3(0, 101, 0)).y - a.y, 1.0f / 18.0f, 1e-5);
  // The inverse still finds the point at its depth.
  ExpectNear(cam->ViewportToWorldPoint(b), Vector3(0, 99, 1));

  cam->ResetProjectionMatrix();
  EXPECT_FLOAT_EQ(MatrixGet(cam->projectionMatrix(), 1, 2), 0.0f);
}

TEST_F(CameraTest, WindowCameraUsesTheScreenSizeAndViewportRect) {
  // This camera gets no target texture, so its pixel size comes from the reported screen.
  Screen::ReportSize(1280, 720, false);
  Object* o = Object::Create("screen");
  auto* cam = o->AddComponent<Camera>();
  // The right half of the window: 0.5 x 1280 gives 640 pixels across, with the full 720 in height.
  cam->SetRect(Rect{0.5f, 0, 0.5f, 1});
  EXPECT_EQ(cam->pixelWidth(), 640);
  EXPECT_NEAR(cam->aspect(), 640.0f / 720.0f, 1e-5);
  ExpectNear(cam->ViewportToScreenPoint(Vector3(0, 0, 1)), Vector3(640, 0, 1));
  // The viewport starts at x = 640, so its centre is at 640 + 320 = 960.
  ExpectNear(cam->ScreenToViewportPoint(Vector3(960, 360, 1)), Vector3(0.5f, 0.5f, 1));
}

TEST_F(CameraTest, GlobalShaderVectorsAreReadBack) {
  Shader::SetGlobalVector("_CameraSSP", Vector4(1.5f, -2, 0, 0));
  EXPECT_EQ(Shader::GetGlobalVector("_CameraSSP"), Vector4(1.5f, -2, 0, 0));
  // A name that was never set reads as zeros.
  EXPECT_EQ(Shader::GetGlobalVector("_Unset"), Vector4(0.0f));
  EXPECT_FALSE(Graphics::IsLinear());
}

TEST(RendererFallbackTest, NoGlContextFallsBackToTheNullRenderer) {
  // The renderer keeps video up for the process once it works, so the driver can only be refused first.
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already set up in this process (run this test alone)";
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied now, because setenv may invalidate the text that getenv returned.
  std::string saved = old ? old : "";
  // SDL cannot start video with an unknown driver name, which brings about the missing context. It
  // has to be set before the runner is created.
  setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  {
    auto runner = render_test::MakeRunner(true);
    runner->Step(2);
    EXPECT_FALSE(Graphics::hasGpu());
    EXPECT_TRUE(runner->log().Contains("null renderer", LogLevel::Warning));
  }
  // Tests the pointer and not the copy, so a variable that was unset is removed again and not left
  // as an empty one.
  if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
}

TEST(ScreenshotTest, WritesTheChosenFrameAsPng) {
  // The process id keeps test runs going on at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("qor_shot_" + std::to_string(::getpid()) + ".png");
  // A leftover file would fail the check that nothing exists before the chosen frame.
  std::filesystem::remove(file);
  auto cfg = testing::Runner::DefaultConfig();
  cfg.install = &render::Install;
  cfg.registerTypes = &render::RegisterTypes;
  cfg.nullRenderer = false;
  cfg.windowWidth = 32;
  cfg.windowHeight = 16;
  cfg.screenshotPath = file.string();
  cfg.screenshotFrame = 2;
  {
    testing::Runner runner(cfg);
    Object* o = Object::Create("cam");
    o->AddComponent<Camera>()->SetBackgroundColor(Color(0, 1, 0, 1));
    // Steps one frame at a time, so the file can be seen missing after frame 1 and present after
    // frame 2.
    runner.Step(1);
    EXPECT_FALSE(std::filesystem::exists(file)) << "not before the chosen frame";
    runner.Step(1);
    ASSERT_TRUE(std::filesystem::exists(file));
    auto png = Texture::FromFile(file);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 32);
    EXPECT_EQ(png->height(), 16);
    // The image and its size are expected even without a GPU, but the green background is checked
    // only when one did the drawing.
    if (Graphics::hasGpu()) {
      EXPECT_NEAR(png->GetPixel(3, 3).g, 1.0f, 0.01f);
    }
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine
