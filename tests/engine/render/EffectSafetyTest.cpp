/*
 * Steps frames over one camera and checks that its chain of image effects survives a pass that
 * throws or that destroys a later pass. SetUp gives the camera its own 8x8 target; a test then
 * adds passes in the order they should run, steps the runner, and reads run counters, the log or
 * the last frame's draw records. Both test passes count the call first and then, unless one
 * throws, hand the picture on through the base class.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/scene/Object.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

/// A pass of the game's that misbehaves: it throws, or destroys the next pass while running.
class HostilePass : public ImageEffect {
 public:
  bool throwIt = false;
  Object* victim = nullptr;
  int runs = 0;
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
    ++runs;
    if (victim) Object::DestroyImmediate(victim);
    // Cleared after the first run: the pointer dangles once the object is destroyed, and the next
    // frame must not destroy it again.
    victim = nullptr;
    if (throwIt) throw std::runtime_error("pass broke");
    ImageEffect::OnRenderImage(source, destination);
  }
};

class CountingPass : public ImageEffect {
 public:
  int runs = 0;
  // Static, so it can still be read once the pass object is gone. Passes of other tests add to it
  // too, so a test must zero it before stepping.
  static inline int total = 0;
  void OnRenderImage(RenderTexture& s, RenderTexture& d) override {
    ++runs;
    ++total;
    ImageEffect::OnRenderImage(s, d);
  }
};

class EffectSafetyTest : public render_test::NullRenderFixture {
 protected:
  void SetUp() override {
    NullRenderFixture::SetUp();
    camObj = Object::Create("cam");
    camObj->AddComponent<Camera>()->SetTargetTexture(std::make_shared<RenderTexture>(8, 8, "t"));
  }
  Object* camObj = nullptr;
};

TEST_F(EffectSafetyTest, ThrowingPassIsLoggedAndThePictureGoesOn) {
  auto* bad = camObj->AddComponent<HostilePass>();
  bad->throwIt = true;
  auto* after = camObj->AddComponent<CountingPass>();
  runner->Step(2);
  EXPECT_EQ(bad->runs, 2);
  EXPECT_EQ(after->runs, 2) << "later passes still run";
  EXPECT_TRUE(runner->log().Contains("pass broke", LogLevel::Error));
}

TEST_F(EffectSafetyTest, PassDestroyedByAnEarlierPassIsSkipped) {
  auto* first = camObj->AddComponent<HostilePass>();
  Object* child = Object::Create("child");
  child->transform().SetParent(&camObj->transform());
  child->AddComponent<CountingPass>();
  first->victim = child;
  CountingPass::total = 0;
  runner->Step(1);
  EXPECT_EQ(first->runs, 1);
  EXPECT_EQ(CountingPass::total, 0) << "a destroyed pass is not called";
  EXPECT_EQ(Object::Find("child"), nullptr);
  runner->Step(1);  // and nothing dangles in the next frame
  EXPECT_EQ(first->runs, 2);
}

TEST_F(EffectSafetyTest, EffectsPingPongAndEndInTheTarget) {
  // The amount must be above zero: a neutral blend is skipped, which would leave two blits instead
  // of three.
  camObj->AddComponent<ColorBlend>()->amount = 0.5f;
  camObj->AddComponent<Grayscale>();
  runner->Step(1);
  // Two passes plus the copy back into the camera's target.
  EXPECT_EQ(Graphics::lastFrameStats().blits, 3);
  ASSERT_GE(Graphics::lastFrameDraws().size(), 3u);
  EXPECT_EQ(Graphics::lastFrameDraws()[0].material, "effects/colorblend");
  EXPECT_EQ(Graphics::lastFrameDraws()[1].material, "effects/grayscale");
}

}  // namespace
}  // namespace engine
