#pragma once
#include <memory>
#include <string>

#include "engine/render/ImageEffect.h"

namespace engine {
class Material;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// A full-screen pass of its camera through a material made from `shader`; it switches itself off
/// where it cannot run.
class ShadowsPostProcess : public engine::ImageEffect {
 public:
  /// The shader's name (scene data).
  std::string shader;

  /// The pass's material, made from `shader` on first use (none when the shader is missing).
  engine::Material* material();
  /// Whether rendering uses the linear colour space.
  [[nodiscard]] static bool IsLinear();

  [[nodiscard]] bool IsSupported() const override;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
  void Start() override;
  void OnDisable() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  std::shared_ptr<engine::Material> _material;
};

}  // namespace qor
