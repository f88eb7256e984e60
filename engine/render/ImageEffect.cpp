/*
 * Runs full-screen passes, each of which ends in one Graphics::Blit from source to destination.
 * The variants differ only in the material they pass: none, one assigned from outside, or one
 * built on demand from a shader name. A null material falls back to a plain copy, so the picture
 * still gets through.
 */
#include "engine/render/ImageEffect.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

void ImageEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
  Graphics::Blit(&source, &destination, nullptr);
}

void ImageEffect::Register(TypeRegistry& reg) { reg.Class<ImageEffect>("ImageEffect").Base<Component>(); }

bool MaterialPass::IsSupported() const { return material && material->shader() && material->shader()->isSupported(); }

void MaterialPass::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
  Graphics::Blit(&source, &destination, material.get());
}

void MaterialPass::Register(TypeRegistry& reg) { reg.Class<MaterialPass>("MaterialPass").Base<ImageEffect>(); }

// The flag is set before the lookup, so a missing shader is searched for once per effect and not
// again each frame.
Material* ShaderEffect::effectMaterial() {
  if (!material_ && !triedMaterial_) {
    triedMaterial_ = true;
    // Missing shader: logged once by Find, then the effect reports itself unsupported.
    if (auto s = Shader::Find(shaderName_)) material_ = std::make_shared<Material>(s, shaderName_);
  }
  return material_.get();
}

bool ShaderEffect::IsSupported() const {
  // The const query may have to build the cached material. Its answer can turn false after a first
  // draw, when EnsureProgram fails to build the shader.
  auto* self = const_cast<ShaderEffect*>(this);
  Material* m = self->effectMaterial();
  return m && m->shader() && m->shader()->isSupported();
}

void ShaderEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
  Material* m = effectMaterial();
  if (!m) {
    Graphics::Blit(&source, &destination, nullptr);
    return;
  }
  SetUniforms(*m);
  Graphics::Blit(&source, &destination, m);
}

}  // namespace engine
