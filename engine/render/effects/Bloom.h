#pragma once
#include <memory>

#include "engine/render/ImageEffect.h"

namespace engine {

/// Glow around bright parts: pixels above `threshold` are blurred (`blurSize` texels, `blurIterations`
/// times) at half size and added back at `intensity`.
class Bloom : public ImageEffect {
 public:
  float threshold = 0.5f;
  float blurSize = 1.5f;
  float intensity = 0.75f;
  int blurIterations = 2;

  [[nodiscard]] bool IsSupported() const override;
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;
  static void Register(TypeRegistry& reg);

 protected:
  /// Size divisor of the blurred picture.
  [[nodiscard]] virtual int Downsample() const { return 2; }

 private:
  bool Prepare() const;
  mutable std::shared_ptr<Material> threshold_, blur_, combine_;
  mutable bool tried_ = false;
};

/// The cheaper bloom: quarter size, one blur pass.
class BloomOptimized : public Bloom {
 public:
  BloomOptimized() { blurIterations = 1; }
  static void Register(TypeRegistry& reg);

 protected:
  [[nodiscard]] int Downsample() const override { return 4; }
};

}  // namespace engine
