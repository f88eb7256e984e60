/*
 * Adds a glow in three steps: a threshold pass into a smaller target, repeated blurring there, and
 * a pass that combines the result with the full-size source. Prepare creates the three materials
 * for both IsSupported and OnRenderImage. The two temporary targets are borrowed from the current
 * FrameRenderer and handed back at the end.
 */
#include "engine/render/effects/Bloom.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// Creation is tried once per object, so if one material is missing the effect stays off for good.
bool Bloom::Prepare() const {
  if (!tried_) {
    tried_ = true;
    threshold_ = Material::FromShaderName("effects/bloom_threshold");
    blur_ = Material::FromShaderName("effects/bloom_blur");
    combine_ = Material::FromShaderName("effects/bloom_combine");
  }
  return threshold_ && blur_ && combine_;
}

bool Bloom::IsSupported() const {
  return Prepare() && threshold_->shader()->isSupported() && blur_->shader()->isSupported() &&
         combine_->shader()->isSupported();
}

void Bloom::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
  FrameRenderer* fr = FrameRenderer::Current();
  // The destination still has to receive a picture, so the source goes through without a material.
  if (!fr || !Prepare()) {
    Graphics::Blit(&source, &destination, nullptr);
    return;
  }
  const int div = std::max(1, Downsample());
  // A source of 1920 x 1080 with a divisor of 4 gives 480 x 270; very small sources stop at 1.
  const int w = std::max(1, source.width() / div), h = std::max(1, source.height() / div);
  auto a = fr->GetTemporary(w, h);
  auto b = fr->GetTemporary(w, h);
  threshold_->SetFloat("_Threshold", threshold);
  Graphics::Blit(&source, a.get(), threshold_.get());
  // Each round blurs across from a to b, then down from b to a, so the result is in a whatever the
  // count. The reach grows per round: a blurSize of 1 gives 1, 2, 3 texels, divided by w or h to
  // become a UV offset.
  for (int i = 0; i < std::clamp(blurIterations, 1, 8); ++i) {
    const float spread = blurSize * (1.0f + static_cast<float>(i));
    blur_->SetVector("_Direction", Vector4(spread / static_cast<float>(w), 0, 0, 0));
    Graphics::Blit(a.get(), b.get(), blur_.get());
    blur_->SetVector("_Direction", Vector4(0, spread / static_cast<float>(h), 0, 0));
    Graphics::Blit(b.get(), a.get(), blur_.get());
  }
  combine_->SetTexture("_BloomTex", a);
  combine_->SetFloat("_Intensity", intensity);
  Graphics::Blit(&source, &destination, combine_.get());
  // Drops the material's reference before the target is handed back, so the material does not hold
  // on to it between frames.
  combine_->SetTexture("_BloomTex", nullptr);
  fr->ReleaseTemporary(std::move(a));
  fr->ReleaseTemporary(std::move(b));
}

void Bloom::Register(TypeRegistry& reg) {
  reg.Class<Bloom>("Bloom")
      .Base<ImageEffect>()
      .Field("threshold", &Bloom::threshold)
      .Field("blurSize", &Bloom::blurSize)
      .Field("intensity", &Bloom::intensity)
      .Field("blurIterations", &Bloom::blurIterations);
}

// Adds no fields of its own; Bloom is registered as its base.
void BloomOptimized::Register(TypeRegistry& reg) { reg.Class<BloomOptimized>("BloomOptimized").Base<Bloom>(); }

}  // namespace engine
