/*
 * Draws a two-coloured 8x8 picture through GL and compares its pixels before and after image
 * effects are put on the camera. SetUp builds the scene and keeps a frame without effects as the
 * baseline; a test then adds or changes effects and calls Capture, which runs one frame and reads
 * the target back. The table of cases holds the single-effect checks, each with its own setup and
 * comparison, while the separate tests cover switching off, neutral weights, a game-supplied
 * material and the order of parent and child effects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/ColorEffects.h"
#include "engine/render/effects/ScreenEffects.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

/// A frame of the 8x8 target: left half reddish, right half bluish.
struct Frame {
  std::vector<std::uint8_t> px;
  [[nodiscard]] Color At(int x, int y) const {
    // Rows are 8 pixels wide with four bytes per pixel, so At(6, 4) starts at byte (4 * 8 + 6) * 4
    // = 152. Coordinates are not checked and must stay within 0 to 7.
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * 8 + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  // Counts pixels, not channels: a pixel counts once if any of its four channels is off by more
  // than the tolerance. The result runs from 0 to 64, and 32 is one half of the picture.
  [[nodiscard]] int DiffersFrom(const Frame& o, float by = 0.02f) const {
    int n = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (glm::any(glm::greaterThan(glm::abs(At(x, y) - o.At(x, y)), Color(by)))) ++n;
    return n;
  }
};

const Color kLeft(0.8f, 0.2f, 0.2f, 1), kRight(0.2f, 0.2f, 0.8f, 1);

class ImageEffectTest : public render_test::GlRenderFixture {
 protected:
  void SetUp() override {
    GlRenderFixture::SetUp();
    // A skip raised in the base SetUp returns only from that function, so without this check the
    // scene would still be built and drawn.
    if (IsSkipped()) return;
    cam = MakeCamera();
    // A pivot x of 1 puts the 4-wide sprite left of the centre and 0 puts it right, so the two
    // meet in the middle: columns 0 to 3 are kLeft, 4 to 7 are kRight.
    for (int side = 0; side < 2; ++side) {
      auto* sr = MakeFullSprite(side == 0 ? kLeft : kRight);
      sr->SetSize(Vector2(4, 8));
      sr->SetPivot(Vector2(side == 0 ? 1.0f : 0.0f, 0.5f));
    }
    // Taken last in SetUp, with both sprites in place and no effect on the camera yet.
    baseline = Capture();
  }
  // Steps the runner before reading, so changes made to effects since the last call show in the
  // result.
  Frame Capture() {
    runner->Step(1);
    return Frame{target->ReadPixels()};
  }
  Camera* cam = nullptr;
  Frame baseline;
};

struct EffectCase {
  const char* name;
  std::function<void(Object*)> add;
  std::function<void(const Frame& before, const Frame& after)> check;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }
};

// The checks sample (1, 4) for the left half and (6, 4) for the right, both away from the seam.
// Expected values follow from the two colours: two posterize levels send the left red of 0.8 to 1
// and its green of 0.2 to 0, and a brightness of -50 halves that red to 0.4.
const EffectCase kCases[] = {
    {"ColorBlendFull", [](Object* o) { auto* e = o->AddComponent<ColorBlend>(); e->amount = 1; e->color = Color(0, 1, 0, 1); },
     [](const Frame&, const Frame& a) { EXPECT_NEAR(a.At(1, 4).g, 1.0f, 0.02f); EXPECT_NEAR(a.At(6, 4).r, 0.0f, 0.02f); }},
    {"ColorBlendZeroKeepsPicture", [](Object* o) { o->AddComponent<ColorBlend>()->amount = 0; },
     [](const Frame& b, const Frame& a) { EXPECT_EQ(a.DiffersFrom(b), 0); }},
    {"Grayscale", [](Object* o) { o->AddComponent<Grayscale>(); },
     [](const Frame&, const Frame& a) { Color c = a.At(1, 4); EXPECT_NEAR(c.r, c.g, 0.02f); EXPECT_NEAR(c.g, c.b, 0.02f); }},
    {"VignetteDarkensCorners", [](Object* o) { auto* e = o->AddComponent<Vignette>(); e->darkness = 100; e->sharpness = 50; },
     [](const Frame& b, const Frame& a) { EXPECT_LT(a.At(0, 0).r, b.At(0, 0).r - 0.1f); EXPECT_GT(a.At(3, 3).r, a.At(0, 0).r); }},
    {"NoiseChangesPixels", [](Object* o) { o->AddComponent<Noise>()->intensity = 1; },
     [](const Frame& b, const Frame& a) { EXPECT_GT(a.DiffersFrom(b), 8); }},
    {"RadialBlurMixesAcrossTheEdge", [](Object* o) { auto* e = o->AddComponent<RadialBlur>(); e->strength = 0.9f; e->center = {0.9f, 0.5f}; },
     [](const Frame& b, const Frame& a) { EXPECT_GT(a.At(1, 4).b, b.At(1, 4).b + 0.05f); }},
    {"LowColorPaletteSnapsToPalette", [](Object* o) { auto* e = o->AddComponent<LowColorPalette>(); e->preset = 2; },
     [](const Frame&, const Frame& a) {
       // Expects channels at either end of the range: an unchanged 0.8 or 0.2 would fail.
       for (float v : {a.At(1, 4).r, a.At(1, 4).g, a.At(6, 4).b}) EXPECT_TRUE(v < 0.02f || v > 0.98f) << v;
     }},
    {"LetterboxAddsBars", [](Object* o) { o->AddComponent<Letterbox>()->Aspect = 4.0f; },
     [](const Frame& b, const Frame& a) { EXPECT_NEAR(a.At(1, 0).r, 0.0f, 0.02f); EXPECT_EQ(a.At(1, 4), b.At(1, 4)); }},
    {"PhotoFilterTints", [](Object* o) { auto* e = o->AddComponent<PhotoFilter>(); e->color = Color(0, 0, 1, 1); e->Density = 1; },
     [](const Frame& b, const Frame& a) { EXPECT_GT(a.At(1, 4).b, b.At(1, 4).b + 0.1f); }},
    {"VintageNoirRemovesColour", [](Object* o) { auto* e = o->AddComponent<VintageFilter>(); e->filter = 8; },
     [](const Frame&, const Frame& a) { Color c = a.At(1, 4); EXPECT_NEAR(c.r, c.b, 0.03f); }},
    {"GlitchSplitsChannels", [](Object* o) { auto* e = o->AddComponent<Glitch>(); e->colorDrift = 0.25f; },
     [](const Frame& b, const Frame& a) { EXPECT_GT(a.DiffersFrom(b), 4); }},
    {"PosterizeTwoLevels", [](Object* o) { o->AddComponent<Posterize>()->levels = 2; },
     [](const Frame&, const Frame& a) { EXPECT_NEAR(a.At(1, 4).r, 1.0f, 0.02f); EXPECT_NEAR(a.At(1, 4).g, 0.0f, 0.02f); }},
    {"HueTurnsRedToGreen", [](Object* o) { o->AddComponent<HueSaturation>()->masterHue = 120; },
     [](const Frame&, const Frame& a) { Color c = a.At(1, 4); EXPECT_GT(c.g, c.r + 0.3f); }},
    {"BrightnessDarkens", [](Object* o) { o->AddComponent<BrightnessContrastGamma>()->brightness = -50; },
     [](const Frame& b, const Frame& a) { EXPECT_NEAR(a.At(1, 4).r, b.At(1, 4).r * 0.5f, 0.03f); }},
    {"BloomBrightens", [](Object* o) { auto* e = o->AddComponent<Bloom>(); e->threshold = 0; e->intensity = 1; },
     [](const Frame& b, const Frame& a) { EXPECT_GT(a.At(1, 4).g, b.At(1, 4).g + 0.05f); }},
    {"CurvesLiftRed", [](Object* o) { o->AddComponent<ColorCorrectionCurves>()->redCurve = {{0, 1}, {1, 1}}; },
     [](const Frame& b, const Frame& a) { EXPECT_NEAR(a.At(6, 4).r, 1.0f, 0.02f); EXPECT_NEAR(a.At(6, 4).b, b.At(6, 4).b, 0.02f); }},
    {"AnalogTVScanlines", [](Object* o) { auto* e = o->AddComponent<AnalogTV>(); e->distortion = 0; e->cubicDistortion = 0; e->scale = 1; e->noiseIntensity = 0; e->scanlinesCount = 4; e->scanlinesIntensity = 2; },
     [](const Frame& b, const Frame& a) { EXPECT_GT(a.DiffersFrom(b), 8); }},
};

// The fixture's SetUp runs again for each case, so effects do not pile up from one case to the
// next.
class EachEffect : public ImageEffectTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EachEffect, ChangesTheFrameAsItShould) {
  GetParam().add(cam->gameObject());
  Frame after = Capture();
  GetParam().check(baseline, after);
}

// The case name becomes the end of the test name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Effects, EachEffect, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageEffectTest, MaterialPassCopiesThroughTheGamesMaterial) {
  auto* pass = cam->gameObject()->AddComponent<MaterialPass>();
  EXPECT_FALSE(pass->IsSupported()) << "no material yet";
  // Without a material the pass must leave the picture as it was instead of blanking it.
  EXPECT_EQ(Capture().DiffersFrom(baseline), 0);
  pass->material = Material::FromShaderName("effects/colorblend");
  ASSERT_NE(pass->material, nullptr);
  pass->material->SetFloat("_Amount", 1);
  pass->material->SetColor("_BlendColor", Color(0, 1, 0, 1));
  EXPECT_TRUE(pass->IsSupported());
  EXPECT_NEAR(Capture().At(6, 4).g, 1.0f, 0.02f);
}

TEST_F(ImageEffectTest, DisabledEffectLeavesThePicture) {
  auto* blend = cam->gameObject()->AddComponent<ColorBlend>();
  blend->amount = 1;
  blend->SetEnabled(false);
  EXPECT_EQ(Capture().DiffersFrom(baseline), 0);
  blend->SetEnabled(true);
  // More than 32 changed pixels means the blend reached beyond one half of the picture.
  EXPECT_GT(Capture().DiffersFrom(baseline), 32);
}

// Passes that would hand on their picture unchanged are skipped: no full-screen draws for them, and
// the same pixels. Any weight above zero, or one that is not a number, runs them again.
TEST_F(ImageEffectTest, NeutralPassesAreSkippedWithTheSamePicture) {
  // Its amount stays at the default here, so the zero blit count below also shows that a fresh
  // blend is neutral.
  auto* blend = cam->gameObject()->AddComponent<ColorBlend>();
  blend->color = Color(0, 1, 0, 1);
  auto* grey = cam->gameObject()->AddComponent<Grayscale>();
  grey->amount = 0;
  auto* filter = cam->gameObject()->AddComponent<PhotoFilter>();
  // A negative weight counts as neutral, just like zero.
  filter->Density = -1;
  // Reads the records of the last frame, so it must be called after a Capture. Sprite draws are in
  // the same list and are left out by the blit flag.
  auto blits = [] {
    int n = 0;
    for (const DrawRecord& d : Graphics::lastFrameDraws()) n += d.blit ? 1 : 0;
    return n;
  };
  const Frame neutral = Capture();
  EXPECT_EQ(blits(), 0);
  // Compares raw bytes, which is stricter than DiffersFrom with its tolerance.
  EXPECT_EQ(neutral.px, baseline.px) << "skipping changes no pixel";
  struct Case {
    const char* what;
    std::function<void()> set;
    int blits;  // the effect's pass and the copy back
  };
  const Case cases[] = {
      {"blend above zero", [&] { blend->amount = 0.01f; }, 2},
      {"blend not a number", [&] { blend->amount = std::nanf(""); }, 2},
      {"grey above zero", [&] { grey->amount = 0.5f; }, 2},
      {"filter above zero", [&] { filter->Density = 0.2f; }, 2},
      {"two of them",
       [&] {
         blend->amount = 1;
         grey->amount = 1;
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three weights go back to neutral first; otherwise the previous case's pass would still
    // run and add a blit to this one.
    blend->amount = 0;
    grey->amount = 0;
    filter->Density = 0;
    c.set();
    (void)Capture();
    EXPECT_EQ(blits(), c.blits);
  }
}

TEST_F(ImageEffectTest, EffectsOnChildrenRunInSceneOrder) {
  Object* child = Object::Create("effects");
  child->transform().SetParent(&cam->transform());
  auto* blend = cam->gameObject()->AddComponent<ColorBlend>();
  blend->amount = 1;
  blend->color = Color(1, 0, 0, 1);
  child->AddComponent<Grayscale>();
  Color c = Capture().At(1, 4);
  // The order decides the colour: red first and grey second gives equal channels, while grey first
  // would leave pure red with green at 0.
  EXPECT_NEAR(c.r, c.g, 0.02f) << "grey after red: the child's effect ran second";
  EXPECT_GT(c.r, 0.2f);
  EXPECT_EQ(cam->gameObject()->GetComponentInChildren<Grayscale>(), child->GetComponent<Grayscale>());
}

}  // namespace
}  // namespace engine
