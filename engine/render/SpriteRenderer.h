#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

/// A textured quad: a region of a texture (an atlas) at a size in world units around a pivot.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();

  [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  /// Region of the texture in 0..1 UV (default the whole texture).
  [[nodiscard]] const Rect& uvRect() const { return uv_; }
  void SetUVRect(const Rect& r) { uv_ = r; }
  /// Size in world units (local, before the transform's scale).
  [[nodiscard]] const Vector2& size() const { return size_; }
  void SetSize(const Vector2& s) { size_ = s; }
  /// Pivot as a fraction of the size: (0.5, 0.5) is the centre, (0, 0) the lower-left corner.
  [[nodiscard]] const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& p) { pivot_ = p; }
  /// Vertex tint (unclamped).
  [[nodiscard]] const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  [[nodiscard]] bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  [[nodiscard]] bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }

  /// Sets the texture, the whole region and a size of texture pixels / pixelsPerUnit.
  void SetSprite(std::shared_ptr<Texture> t, float pixelsPerUnit = 100.0f);

  bool AppendGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const override;
  [[nodiscard]] std::shared_ptr<Texture> drawTexture() const override;
  [[nodiscard]] Bounds bounds() const override;

  static void Register(TypeRegistry& reg);

 private:
  std::shared_ptr<Texture> texture_;
  Rect uv_{0, 0, 1, 1};
  Vector2 size_{1.0f, 1.0f};
  Vector2 pivot_{0.5f, 0.5f};
  Color color_{1.0f};
  bool flipX_ = false, flipY_ = false;
  // Scene files name the texture by resource path; it is loaded at first draw.
  std::string texturePath_;
  mutable bool pathTried_ = false;
};

}  // namespace engine
