#pragma once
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

 protected:
  void BuildMesh(const SpriteMeshInput& in, Mesh& mesh) const override;

 private:
  Vector2 dimensions_{50.0f, 50.0f};
  SpriteAnchor anchor_ = SpriteAnchor::LowerLeft;
  mutable bool warned_ = false;
};

}  // namespace engine
