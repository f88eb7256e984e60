#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/ImageEffect.h"

namespace engine {

/// An old television: barrel distortion, scanlines, noise.
class AnalogTV : public ShaderEffect {
 public:
  AnalogTV() : ShaderEffect("effects/analogtv") {}
  float amount = 1.0f;
  float distortion = 0.2f;
  float cubicDistortion = 0.6f;
  float scale = 0.8f;
  float noiseIntensity = 0.5f;
  float scanlinesIntensity = 2.0f;
  int scanlinesCount = 768;
  float scanlinesOffset = 0.0f;
  bool verticalScanlines = false;
  bool grayscale = false;
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// Darkened edges. Darkness and sharpness in percent; contrast (percent) lifts the centre against the
/// grey weighted by the three coefficients.
class Vignette : public ShaderEffect {
 public:
  Vignette() : ShaderEffect("effects/vignette") {}
  float darkness = 35.0f;
  float sharpness = 10.0f;
  float contrast = 0.0f;
  float redCoeff = 0.5f, greenCoeff = 0.5f, blueCoeff = 0.5f;
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// Film grain that changes every frame.
class Noise : public ShaderEffect {
 public:
  Noise() : ShaderEffect("effects/noise") {}
  float intensity = 0.3f;
  float grainSize = 1.0f;
  bool colored = false;
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// Blur towards a centre (viewport coordinates).
class RadialBlur : public ShaderEffect {
 public:
  RadialBlur() : ShaderEffect("effects/radialblur") {}
  float strength = 0.1f;
  int samples = 10;
  Vector2 center{0.5f, 0.5f};
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// A low-colour look: pixelisation and a preset palette of at most 16 colours; amount mixes it in.
class LowColorPalette : public ShaderEffect {
 public:
  LowColorPalette() : ShaderEffect("effects/lowcolorpalette") {}
  static constexpr int kPresetCount = 24;
  int preset = 0;
  float pixelSize = 1.0f;
  float amount = 1.0f;
  /// A preset's colours (preset clamped to 0..kPresetCount-1).
  [[nodiscard]] static std::vector<Vector4> Palette(int preset);
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// Bars that show the picture at `Aspect` (width / height).
class Letterbox : public ShaderEffect {
 public:
  Letterbox() : ShaderEffect("effects/letterbox") {}
  float Aspect = 21.0f / 9.0f;
  Color fillColor{0, 0, 0, 1};
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// Digital damage: shifted rows and drifting colour channels.
class Glitch : public ShaderEffect {
 public:
  Glitch() : ShaderEffect("effects/glitch") {}
  float intensity = 1.0f;
  float maxDisplacement = 0.1f;
  float colorDrift = 0.02f;
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

}  // namespace engine
