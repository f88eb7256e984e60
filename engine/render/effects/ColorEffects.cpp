/*
 * Feeds the colour effects' settings to their shaders and describes those settings to the type
 * registry. The SetUniforms methods write the current field values into the Material they are
 * given; where a value is clamped, the field itself keeps what was set. IsNeutral, where
 * overridden, tells that drawing would leave the picture unchanged. Two effects go through tables:
 * the curves are baked into a 256 by 1 texture kept between calls, and the photo looks sit in a
 * constant array indexed by filter number.
 */
#include "engine/render/effects/ColorEffects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

void ColorBlend::SetUniforms(Material& m) {
  m.SetFloat("_Amount", amount);
  m.SetColor("_BlendColor", color);
}
// The shaders mix the picture with their result by a weight clamped to 0..1: at zero (a NaN weight
// is not zero) and with finite inputs the mix is the picture itself.
namespace {
// Alpha is left out of the test. The check matters even at zero weight, because 0 times infinity
// is NaN and would spoil the mix.
bool Finite(const Color& c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b); }
}  // namespace

bool ColorBlend::IsNeutral() const { return amount <= 0.0f && Finite(color); }
void ColorBlend::Register(TypeRegistry& reg) {
  reg.Class<ColorBlend>("ColorBlend").Base<ImageEffect>().Field("amount", &ColorBlend::amount).Field("color", &ColorBlend::color);
}

void Grayscale::SetUniforms(Material& m) {
  m.SetFloat("_Amount", amount);
  m.SetVector("_Luminance", Vector4(redLuminance, greenLuminance, blueLuminance, 0));
}
// The three weights take the place of the colour in the finite test: amount 0 with an infinite
// redLuminance is not neutral.
bool Grayscale::IsNeutral() const {
  return amount <= 0.0f && std::isfinite(redLuminance) && std::isfinite(greenLuminance) && std::isfinite(blueLuminance);
}
void Grayscale::Register(TypeRegistry& reg) {
  reg.Class<Grayscale>("Grayscale")
      .Base<ImageEffect>()
      .Field("amount", &Grayscale::amount)
      .Field("redLuminance", &Grayscale::redLuminance)
      .Field("greenLuminance", &Grayscale::greenLuminance)
      .Field("blueLuminance", &Grayscale::blueLuminance);
}

void PhotoFilter::SetUniforms(Material& m) {
  m.SetColor("_FilterColor", color);
  m.SetFloat("_Density", Density);
}
bool PhotoFilter::IsNeutral() const { return Density <= 0.0f && Finite(color); }
void PhotoFilter::Register(TypeRegistry& reg) {
  reg.Class<PhotoFilter>("PhotoFilter").Base<ImageEffect>().Field("color", &PhotoFilter::color).Field("Density", &PhotoFilter::Density);
}

// Fewer than two levels are raised to 2, so 1 or -3 posterizes to two tones.
void Posterize::SetUniforms(Material& m) { m.SetFloat("_Levels", static_cast<float>(std::max(2, levels))); }
void Posterize::Register(TypeRegistry& reg) {
  reg.Class<Posterize>("Posterize").Base<ImageEffect>().Field("levels", &Posterize::levels);
}

// Values go out unscaled and unclamped, so the shader receives degrees and hundreds, not
// fractions.
void HueSaturation::SetUniforms(Material& m) {
  m.SetFloat("_Hue", masterHue);
  m.SetFloat("_Saturation", masterSaturation);
  m.SetFloat("_Value", masterValue);
}
void HueSaturation::Register(TypeRegistry& reg) {
  reg.Class<HueSaturation>("HueSaturation")
      .Base<ImageEffect>()
      .Field("masterHue", &HueSaturation::masterHue)
      .Field("masterSaturation", &HueSaturation::masterSaturation)
      .Field("masterValue", &HueSaturation::masterValue);
}

void BrightnessContrastGamma::SetUniforms(Material& m) {
  m.SetFloat("_Brightness", brightness);
  m.SetFloat("_Contrast", contrast);
  // A gamma of 0 reaches the shader as 0.1 and one of 20 as 9.9.
  m.SetFloat("_Gamma", std::clamp(gamma, 0.1f, 9.9f));
  m.SetVector("_ContrastCoeff", Vector4(contrastCoeff, 0));
}
void BrightnessContrastGamma::Register(TypeRegistry& reg) {
  reg.Class<BrightnessContrastGamma>("BrightnessContrastGamma")
      .Base<ImageEffect>()
      .Field("brightness", &BrightnessContrastGamma::brightness)
      .Field("contrast", &BrightnessContrastGamma::contrast)
      .Field("gamma", &BrightnessContrastGamma::gamma)
      .Field("contrastCoeff", &BrightnessContrastGamma::contrastCoeff);
}

// Finds the first point at or beyond x and interpolates from the one before it. With points (0,0),
// (0.5,0.8), (1,1) and x = 0.25, t is 0.5 and the result 0.4.
float ColorCorrectionCurves::Evaluate(const std::vector<Vector2>& curve, float x) {
  // This path returns x unclamped, unlike the others; SetUniforms passes only 0..1.
  if (curve.empty()) return x;
  // Sorting works on a copy because the caller's curve is const and its points may come in any
  // order.
  std::vector<Vector2> pts = curve;
  std::sort(pts.begin(), pts.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
  // Left of the first point the output stays flat: a curve starting at (0.2, 0.1) gives 0.1 for x
  // from 0 to 0.2.
  if (x <= pts.front().x) return std::clamp(pts.front().y, 0.0f, 1.0f);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    if (x <= pts[i].x) {
      const float span = pts[i].x - pts[i - 1].x;
      const float t = span > 0 ? (x - pts[i - 1].x) / span : 1.0f;
      return std::clamp(pts[i - 1].y + (pts[i].y - pts[i - 1].y) * t, 0.0f, 1.0f);
    }
  }
  // Right of the last point the output stays flat as well.
  return std::clamp(pts.back().y, 0.0f, 1.0f);
}

void ColorCorrectionCurves::SetUniforms(Material& m) {
  // The table is rebuilt only when a curve changed.
  if (!table_ || builtR_ != redCurve || builtG_ != greenCurve || builtB_ != blueCurve) {
    // Four bytes per texel, RGBA. Dividing the index by 255 makes the first and last texels fall
    // exactly on inputs 0 and 1.
    std::vector<std::uint8_t> px(256 * 4);
    for (int i = 0; i < 256; ++i) {
      const float x = static_cast<float>(i) / 255.0f;
      // Evaluate's clamp keeps the rounded value within 0..255, so the cast to a byte cannot wrap;
      // an output of 0.4 is stored as 102.
      px[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(Evaluate(redCurve, x) * 255.0f));
      px[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(Evaluate(greenCurve, x) * 255.0f));
      px[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(Evaluate(blueCurve, x) * 255.0f));
      px[i * 4 + 3] = 255;
    }
    // The first build hands its pixels to a new texture; later builds refill the same one, so
    // pointers to it that were given out before stay current.
    if (!table_) {
      table_ = std::make_shared<Texture>(256, 1, std::move(px), "CurveTable");
    } else {
      table_->SetPixels(px);
      table_->Apply();
    }
    // These copies are what the next call compares with. Without them the table would be rebuilt
    // on every call, at 768 evaluations that each sort a curve.
    builtR_ = redCurve;
    builtG_ = greenCurve;
    builtB_ = blueCurve;
  }
  m.SetTexture("_CurveTex", table_);
  m.SetFloat("_Saturation", saturation);
}
// The table and the built copies are left unregistered, as they are derived from the curves.
void ColorCorrectionCurves::Register(TypeRegistry& reg) {
  reg.Class<ColorCorrectionCurves>("ColorCorrectionCurves")
      .Base<ImageEffect>()
      .Field("redCurve", &ColorCorrectionCurves::redCurve)
      .Field("greenCurve", &ColorCorrectionCurves::greenCurve)
      .Field("blueCurve", &ColorCorrectionCurves::blueCurve)
      .Field("saturation", &ColorCorrectionCurves::saturation);
}

namespace {
// A row's position in kLooks is the number held in `filter`, so inserting or reordering rows
// changes what stored numbers select. The row count must equal kFilterCount: missing rows would
// have a null name, from which FilterName cannot build a string.
struct Look {
  const char* name;
  Color tint;    // rgb and how much of it
  Vector4 look;  // contrast, saturation, fade, vignette
};
// Our own set of looks; 0 leaves the picture as it is.
const std::array<Look, VintageFilter::kFilterCount> kLooks = {{
    {"None", {1, 1, 1, 0}, {1, 1, 0, 0}},
    {"Warm", {1.1f, 0.95f, 0.8f, 1}, {1.05f, 1.05f, 0.02f, 0.2f}},
    {"Cool", {0.85f, 0.95f, 1.1f, 1}, {1.05f, 0.95f, 0.02f, 0.2f}},
    {"Sepia", {1.1f, 0.9f, 0.65f, 1}, {1.0f, 0.1f, 0.05f, 0.3f}},
    {"Faded", {1, 1, 1, 0}, {0.85f, 0.8f, 0.12f, 0.1f}},
    {"Golden", {1.15f, 1.0f, 0.7f, 1}, {1.1f, 1.1f, 0.03f, 0.25f}},
    {"Teal", {0.8f, 1.05f, 1.05f, 1}, {1.1f, 0.9f, 0.04f, 0.2f}},
    {"Rose", {1.1f, 0.9f, 0.95f, 1}, {1.0f, 0.95f, 0.06f, 0.15f}},
    {"Noir", {1, 1, 1, 0}, {1.3f, 0.0f, 0.0f, 0.4f}},
    {"HighKey", {1.05f, 1.05f, 1.05f, 1}, {0.9f, 0.9f, 0.15f, 0.0f}},
    {"LowKey", {0.9f, 0.9f, 0.95f, 1}, {1.25f, 0.9f, 0.0f, 0.45f}},
    {"Dusk", {1.0f, 0.8f, 0.9f, 1}, {1.1f, 0.85f, 0.05f, 0.35f}},
    {"Dawn", {1.1f, 1.0f, 0.9f, 1}, {0.95f, 1.0f, 0.08f, 0.2f}},
    {"Matte", {1, 1, 1, 0}, {0.8f, 0.9f, 0.18f, 0.1f}},
    {"Cross", {0.95f, 1.1f, 0.85f, 1}, {1.3f, 1.2f, 0.0f, 0.2f}},
    {"Bleach", {1, 1, 1, 0}, {1.35f, 0.45f, 0.02f, 0.15f}},
    {"Cyan", {0.75f, 1.0f, 1.1f, 1}, {1.0f, 0.9f, 0.05f, 0.2f}},
    {"Amber", {1.2f, 0.95f, 0.6f, 1}, {1.05f, 0.9f, 0.05f, 0.3f}},
    {"Moss", {0.9f, 1.1f, 0.8f, 1}, {1.05f, 0.85f, 0.06f, 0.25f}},
    {"Lilac", {1.0f, 0.9f, 1.1f, 1}, {1.0f, 0.9f, 0.07f, 0.15f}},
    {"Ember", {1.2f, 0.85f, 0.7f, 1}, {1.2f, 1.1f, 0.0f, 0.4f}},
    {"Frost", {0.9f, 1.0f, 1.15f, 1}, {0.95f, 0.7f, 0.1f, 0.1f}},
    {"Sunset", {1.2f, 0.9f, 0.8f, 1}, {1.1f, 1.2f, 0.02f, 0.3f}},
    {"Velvet", {1.05f, 0.85f, 1.0f, 1}, {1.15f, 1.1f, 0.0f, 0.35f}},
    {"Olive", {1.0f, 1.05f, 0.75f, 1}, {1.0f, 0.8f, 0.06f, 0.2f}},
    {"Copper", {1.2f, 0.9f, 0.75f, 1}, {1.1f, 0.6f, 0.04f, 0.3f}},
    {"Slate", {0.9f, 0.95f, 1.0f, 1}, {1.1f, 0.4f, 0.06f, 0.25f}},
    {"Pastel", {1.05f, 1.0f, 1.05f, 1}, {0.8f, 0.7f, 0.15f, 0.05f}},
}};
}  // namespace

std::string VintageFilter::FilterName(int f) {
  // The range is tested before the cast, since a negative number would turn into a huge index.
  return f >= 0 && f < kFilterCount ? kLooks[static_cast<std::size_t>(f)].name : "";
}

void VintageFilter::SetUniforms(Material& m) {
  // Out-of-range filters are clamped here, whereas FilterName gives them no name: 40 draws row 27,
  // and -1 draws row 0.
  const Look& l = kLooks[static_cast<std::size_t>(std::clamp(filter, 0, kFilterCount - 1))];
  m.SetFloat("_Amount", amount);
  m.SetColor("_Tint", l.tint);
  m.SetVector("_Look", l.look);
}
void VintageFilter::Register(TypeRegistry& reg) {
  reg.Class<VintageFilter>("VintageFilter")
      .Base<ImageEffect>()
      .Field("amount", &VintageFilter::amount)
      .Field("filter", &VintageFilter::filter);
}

}  // namespace engine
