/*
 * Passes the settings of the screen effects to their shaders and registers their fields. The
 * SetUniforms methods copy fields into the Material, turning integers and switches into floats and
 * limiting a few values that have a working range. The low-colour effect does the most work here:
 * it builds its palette on the CPU at every call and sends it as a fixed-size array together with
 * the number of colours in use.
 */
#include "engine/render/effects/ScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {

void AnalogTV::SetUniforms(Material& m) {
  m.SetFloat("_Amount", amount);
  m.SetFloat("_Distortion", distortion);
  m.SetFloat("_CubicDistortion", cubicDistortion);
  m.SetFloat("_Scale", scale);
  m.SetFloat("_NoiseIntensity", noiseIntensity);
  m.SetFloat("_ScanlinesIntensity", scanlinesIntensity);
  m.SetFloat("_ScanlinesCount", static_cast<float>(scanlinesCount));
  m.SetFloat("_ScanlinesOffset", scanlinesOffset);
  // Switches travel as float uniforms, 1 for on and 0 for off.
  m.SetFloat("_Vertical", verticalScanlines ? 1.0f : 0.0f);
  m.SetFloat("_Grayscale", grayscale ? 1.0f : 0.0f);
}
void AnalogTV::Register(TypeRegistry& reg) {
  reg.Class<AnalogTV>("AnalogTV")
      .Base<ImageEffect>()
      .Field("amount", &AnalogTV::amount)
      .Field("distortion", &AnalogTV::distortion)
      .Field("cubicDistortion", &AnalogTV::cubicDistortion)
      .Field("scale", &AnalogTV::scale)
      .Field("noiseIntensity", &AnalogTV::noiseIntensity)
      .Field("scanlinesIntensity", &AnalogTV::scanlinesIntensity)
      .Field("scanlinesCount", &AnalogTV::scanlinesCount)
      .Field("scanlinesOffset", &AnalogTV::scanlinesOffset)
      .Field("verticalScanlines", &AnalogTV::verticalScanlines)
      .Field("grayscale", &AnalogTV::grayscale);
}

// Darkness, sharpness and contrast stay in percent; no conversion to fractions happens on this
// side.
void Vignette::SetUniforms(Material& m) {
  m.SetFloat("_Darkness", darkness);
  m.SetFloat("_Sharpness", sharpness);
  m.SetFloat("_Contrast", contrast);
  m.SetVector("_Coeff", Vector4(redCoeff, greenCoeff, blueCoeff, 0));
}
void Vignette::Register(TypeRegistry& reg) {
  reg.Class<Vignette>("Vignette")
      .Base<ImageEffect>()
      .Field("darkness", &Vignette::darkness)
      .Field("sharpness", &Vignette::sharpness)
      .Field("contrast", &Vignette::contrast)
      .Field("redCoeff", &Vignette::redCoeff)
      .Field("greenCoeff", &Vignette::greenCoeff)
      .Field("blueCoeff", &Vignette::blueCoeff);
}

void Noise::SetUniforms(Material& m) {
  m.SetFloat("_Intensity", intensity);
  m.SetFloat("_GrainSize", grainSize);
  m.SetFloat("_Colored", colored ? 1.0f : 0.0f);
}
void Noise::Register(TypeRegistry& reg) {
  reg.Class<Noise>("Noise")
      .Base<ImageEffect>()
      .Field("intensity", &Noise::intensity)
      .Field("grainSize", &Noise::grainSize)
      .Field("colored", &Noise::colored);
}

void RadialBlur::SetUniforms(Material& m) {
  m.SetFloat("_Strength", strength);
  // The sample count is held to 2..32 whatever the field says: 1 becomes 2 and 100 becomes 32.
  m.SetFloat("_Samples", static_cast<float>(std::clamp(samples, 2, 32)));
  m.SetVector("_Center", Vector4(center, 0, 0));
}
void RadialBlur::Register(TypeRegistry& reg) {
  reg.Class<RadialBlur>("RadialBlur")
      .Base<ImageEffect>()
      .Field("strength", &RadialBlur::strength)
      .Field("samples", &RadialBlur::samples)
      .Field("center", &RadialBlur::center);
}

// Presets 0 to 3 are listed colour by colour, while 4 to 23 are computed from a hue. The result
// has 2, 4 or 16 entries, and SetUniforms relies on it never exceeding 16.
std::vector<Vector4> LowColorPalette::Palette(int preset) {
  preset = std::clamp(preset, 0, kPresetCount - 1);
  // Splits 0xRRGGBB into channels in 0..1 with full alpha; 0x8bac0f becomes about (0.545, 0.675,
  // 0.059).
  auto rgb = [](int hex) {
    return Vector4(((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, 1.0f);
  };
  // A few hand-made palettes; the rest are four-tone ramps from black through one hue to white.
  switch (preset) {
    case 0: return {rgb(0x0f380f), rgb(0x306230), rgb(0x8bac0f), rgb(0x9bbc0f)};  // green handheld
    case 1: return {rgb(0x000000), rgb(0x55ffff), rgb(0xff55ff), rgb(0xffffff)};  // four-colour computer
    case 2: return {rgb(0x000000), rgb(0xffffff)};
    case 3:
      return {rgb(0x000000), rgb(0x1d2b53), rgb(0x7e2553), rgb(0x008751), rgb(0xab5236), rgb(0x5f574f), rgb(0xc2c3c7),
              rgb(0xfff1e8), rgb(0xff004d), rgb(0xffa300), rgb(0xffec27), rgb(0x00e436), rgb(0x29adff), rgb(0x83769c),
              rgb(0xff77a8), rgb(0xffccaa)};
    default: break;
  }
  // Hue in sixths of the colour circle, from 0 up to but not including 6. Presets step by 37
  // degrees and wrap: 4 gives 0, 13 gives 333 and 14 gives 10 degrees.
  const float hue = static_cast<float>((preset - 4) * 37 % 360) / 60.0f;
  // Converts the hue with value v and saturation s to RGB. For preset 5 (hue 0.617), v = 0.8 and s
  // = 0.6 give c = 0.48, x = 0.296 and m = 0.32, hence (0.8, 0.616, 0.32).
  auto hueColor = [&](float v, float s) {
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
    Vector3 r;
    // The whole part of hue picks the sector, which decides the channels that get c and x; the
    // default branch is sector 5.
    switch (static_cast<int>(hue)) {
      case 0: r = {c, x, 0}; break;
      case 1: r = {x, c, 0}; break;
      case 2: r = {0, c, x}; break;
      case 3: r = {0, x, c}; break;
      case 4: r = {x, 0, c}; break;
      default: r = {c, 0, x}; break;
    }
    return Vector4(r + m, 1.0f);
  };
  // Saturation falls as value rises. The last tone keeps 15 percent of its hue, so it is nearly
  // white: (1, 0.85, 0.85) for preset 4.
  return {Vector4(0, 0, 0, 1), hueColor(0.45f, 0.8f), hueColor(0.8f, 0.6f), hueColor(1.0f, 0.15f)};
}

void LowColorPalette::SetUniforms(Material& m) {
  auto p = Palette(preset);
  // The count is taken before padding. A four-tone preset sends 4 along with 16 entries; counted
  // after the resize, the 12 black fillers would pass for palette colours.
  const auto n = static_cast<float>(p.size());
  p.resize(16, Vector4(0, 0, 0, 1));
  // The palette is moved from here and must not be read afterwards.
  m.SetVectorArray("_Palette", std::move(p));
  m.SetFloat("_PaletteSize", n);
  // Pixel sizes below 1 are raised to 1.
  m.SetFloat("_PixelSize", std::max(1.0f, pixelSize));
  m.SetFloat("_Amount", amount);
}
void LowColorPalette::Register(TypeRegistry& reg) {
  reg.Class<LowColorPalette>("LowColorPalette")
      .Base<ImageEffect>()
      .Field("preset", &LowColorPalette::preset)
      .Field("pixelSize", &LowColorPalette::pixelSize)
      .Field("amount", &LowColorPalette::amount);
}

void Letterbox::SetUniforms(Material& m) {
  m.SetFloat("_Aspect", Aspect);
  m.SetColor("_FillColor", fillColor);
}
void Letterbox::Register(TypeRegistry& reg) {
  reg.Class<Letterbox>("Letterbox").Base<ImageEffect>().Field("Aspect", &Letterbox::Aspect).Field("fillColor", &Letterbox::fillColor);
}

void Glitch::SetUniforms(Material& m) {
  m.SetFloat("_Intensity", intensity);
  m.SetFloat("_MaxDisplacement", maxDisplacement);
  m.SetFloat("_ColorDrift", colorDrift);
}
void Glitch::Register(TypeRegistry& reg) {
  reg.Class<Glitch>("Glitch")
      .Base<ImageEffect>()
      .Field("intensity", &Glitch::intensity)
      .Field("maxDisplacement", &Glitch::maxDisplacement)
      .Field("colorDrift", &Glitch::colorDrift);
}

}  // namespace engine
