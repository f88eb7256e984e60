/*
 * Draws the camera image through a material made from the named shader. Start disables the effect
 * when that shader is missing or unsupported. The material is built on first use, kept between
 * frames and dropped on disable.
 */
#include "game/core/ShadowsPostProcess.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace qor {

engine::Material* ShadowsPostProcess::material() {
  // A material already built is kept, so a changed shader name takes effect only after OnDisable
  // has dropped it.
  if (!_material && !shader.empty()) _material = engine::Material::FromShaderName(shader);
  return _material.get();
}

bool ShadowsPostProcess::IsLinear() { return engine::Graphics::IsLinear(); }

bool ShadowsPostProcess::IsSupported() const {
  if (shader.empty()) return false;
  auto s = engine::Shader::Find(shader);
  return s && s->isSupported();
}

void ShadowsPostProcess::Start() {
  if (!IsSupported()) SetEnabled(false);
}

void ShadowsPostProcess::OnDisable() { _material.reset(); }

void ShadowsPostProcess::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  engine::Graphics::Blit(&source, &destination, material());
}

void ShadowsPostProcess::Register(engine::TypeRegistry& reg) {
  reg.Class<ShadowsPostProcess>("ShadowsPostProcess")
      .Base<engine::ImageEffect>()
      .Field("shader", &ShadowsPostProcess::shader);
}

}  // namespace qor
