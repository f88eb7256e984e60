#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/ImageEffect.h"

namespace engine {

class Texture;

/// Base of the colour-adjusting effects (one kind for code that switches "any colour effect").
class ColorEffect : public ShaderEffect {
 protected:
  using ShaderEffect::ShaderEffect;
};

/// Blends the picture towards a colour: amount 0 shows the picture, 1 the colour (fades).
class ColorBlend : public ColorEffect {
 public:
  ColorBlend() : ColorEffect("effects/colorblend") {}
  float amount = 0.0f;
  Color color{0, 0, 0, 1};
  [[nodiscard]] bool IsNeutral() const override;
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// Grey picture; amount mixes it in.
class Grayscale : public ColorEffect {
 public:
  Grayscale() : ColorEffect("effects/grayscale") {}
  float amount = 1.0f;
  float redLuminance = 0.299f, greenLuminance = 0.587f, blueLuminance = 0.114f;
  [[nodiscard]] bool IsNeutral() const override;
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// A coloured lens filter of some density (0..1).
class PhotoFilter : public ColorEffect {
 public:
  PhotoFilter() : ColorEffect("effects/photofilter") {}
  Color color{1.0f, 0.5f, 0.2f, 1.0f};
  float Density = 0.35f;
  [[nodiscard]] bool IsNeutral() const override;
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// Fewer tones per channel.
class Posterize : public ColorEffect {
 public:
  Posterize() : ColorEffect("effects/posterize") {}
  int levels = 4;
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// Master hue (degrees, -180..180), saturation and value (-100..100).
class HueSaturation : public ColorEffect {
 public:
  HueSaturation() : ColorEffect("effects/huesaturation") {}
  float masterHue = 0.0f, masterSaturation = 0.0f, masterValue = 0.0f;
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// Brightness and contrast (-100..100), gamma (0.1..9.9), contrast pivot per channel.
class BrightnessContrastGamma : public ColorEffect {
 public:
  BrightnessContrastGamma() : ColorEffect("effects/brightnesscontrastgamma") {}
  float brightness = 0.0f, contrast = 0.0f, gamma = 1.0f;
  Vector3 contrastCoeff{0.5f, 0.5f, 0.5f};
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

/// Colour-correction curves: per channel, points (input, output) in 0..1 joined by straight lines.
class ColorCorrectionCurves : public ColorEffect {
 public:
  ColorCorrectionCurves() : ColorEffect("effects/colorcurves") {}
  std::vector<Vector2> redCurve{{0, 0}, {1, 1}};
  std::vector<Vector2> greenCurve{{0, 0}, {1, 1}};
  std::vector<Vector2> blueCurve{{0, 0}, {1, 1}};
  float saturation = 1.0f;
  /// A curve's output at x (identity for an empty curve).
  [[nodiscard]] static float Evaluate(const std::vector<Vector2>& curve, float x);
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;

 private:
  std::shared_ptr<Texture> table_;
  std::vector<Vector2> builtR_, builtG_, builtB_;
};

/// Named photo looks, 28 of them (0 is none); amount mixes the look in.
class VintageFilter : public ColorEffect {
 public:
  VintageFilter() : ColorEffect("effects/vintage") {}
  static constexpr int kFilterCount = 28;
  float amount = 1.0f;
  int filter = 1;
  /// The name of a filter ("" outside 0..27).
  [[nodiscard]] static std::string FilterName(int filter);
  static void Register(TypeRegistry& reg);

 protected:
  void SetUniforms(Material& m) override;
};

}  // namespace engine
