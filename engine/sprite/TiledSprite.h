#pragma once
#include <memory>

#include "engine/sprite/BaseSprite.h"

namespace engine {

/// A sprite repeated over an area of a size in pixels (scrolling backgrounds, floors).
class TiledSprite : public BaseSprite {
 public:
  [[nodiscard]] const Vector2& dimensions() const { return dimensions_; }
  void SetDimensions(const Vector2& d);
  [[nodiscard]] SpriteAnchor anchor() const { return anchor_; }
  void SetAnchor(SpriteAnchor a);
  /// Tiles drawn at most (the rest of a huge area is left out, logged once).
  static constexpr int kMaxTiles = 4096;

  static void Register(TypeRegistry& reg);

  /// The tile alone, repeating, while the area is drawn as whole blocks of tiles (a plain sprite
  /// material over a point-filtered sheet); otherwise the material's sheet.
  [[nodiscard]] std::shared_ptr<Texture> drawTexture() const override;
  bool AppendGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const override;
  bool AppendVisibleGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices,
                             const Matrix4x4& viewProj) const override;

 protected:
  void BuildMesh(const SpriteMeshInput& in, Mesh& mesh) const override;

 private:
  // The sheet whose tile the mesh was laid out for (null: one quad per tile over the sheet).
  [[nodiscard]] std::shared_ptr<Texture> RepeatableSheet(const SpriteMeshInput& in) const;
  // Lays the mesh out again when the material no longer fits the way it was laid out.
  void FollowMaterial() const;
  mutable std::shared_ptr<Texture> sheet_;
  mutable std::uint64_t sheetVersion_ = 0;
  mutable std::shared_ptr<Texture> tile_;
  Vector2 dimensions_{50.0f, 50.0f};
  SpriteAnchor anchor_ = SpriteAnchor::LowerLeft;
  mutable bool warned_ = false;
};

}  // namespace engine
