#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class Material;
class RenderTexture;
class TypeRegistry;

/// A full-screen pass after its camera renders: effects on the camera's object and its children run
/// in scene order, each reading the previous picture. Game code derives its own passes from this.
class ImageEffect : public Component {
 public:
  /// False skips the pass (its picture goes through unchanged).
  [[nodiscard]] virtual bool IsSupported() const { return true; }
  /// True while the pass would hand on its picture pixel for pixel (a fade at zero): it is skipped,
  /// which saves its full-screen draws.
  [[nodiscard]] virtual bool IsNeutral() const { return false; }
  /// Draws `source` into `destination`; the default copies it.
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination);

  static void Register(TypeRegistry& reg);
};

/// A post-render pass that copies the picture through a material of the game's (skipped, picture
/// unchanged, while the material is missing or its shader is not supported).
class MaterialPass : public ImageEffect {
 public:
  std::shared_ptr<Material> material;
  [[nodiscard]] bool IsSupported() const override;
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;
  static void Register(TypeRegistry& reg);
};

/// An image effect that is one pass of a named shader whose uniforms come from the effect's fields.
class ShaderEffect : public ImageEffect {
 public:
  [[nodiscard]] bool IsSupported() const override;
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;
  /// The effect's own material (made on first use; nullptr when its shader is missing).
  Material* effectMaterial();

 protected:
  explicit ShaderEffect(std::string shaderName) : shaderName_(std::move(shaderName)) {}
  /// Copies the effect's fields into the material before each pass.
  virtual void SetUniforms(Material& m) = 0;

 private:
  std::string shaderName_;
  std::shared_ptr<Material> material_;
  bool triedMaterial_ = false;
};

}  // namespace engine
