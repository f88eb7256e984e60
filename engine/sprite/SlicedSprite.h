#pragma once
#include "engine/sprite/BaseSprite.h"

namespace engine {

/// A nine-slice sprite of a size in pixels: the corners keep their size, the edges and the centre
/// stretch (bars, balloons, panels).
class SlicedSprite : public BaseSprite {
 public:
  /// Size in sheet pixels (scaled by pixelsPerUnit and scale like any sprite).
  [[nodiscard]] const Vector2& dimensions() const { return dimensions_; }
  void SetDimensions(const Vector2& d);
  /// Left, right, top, bottom in pixels; any negative component takes the definition's border.
  [[nodiscard]] const Vector4& border() const { return border_; }
  void SetBorder(const Vector4& b);
  /// The borders in use (this sprite's, else the definition's).
  [[nodiscard]] Vector4 EffectiveBorder() const;
  [[nodiscard]] SpriteAnchor anchor() const { return anchor_; }
  void SetAnchor(SpriteAnchor a);
  [[nodiscard]] bool borderOnly() const { return borderOnly_; }
  void SetBorderOnly(bool on);

  static void Register(TypeRegistry& reg);

 protected:
  void BuildMesh(const SpriteMeshInput& in, Mesh& mesh) const override;

 private:
  Vector2 dimensions_{50.0f, 50.0f};
  Vector4 border_{-1.0f};
  SpriteAnchor anchor_ = SpriteAnchor::LowerLeft;
  bool borderOnly_ = false;
};

}  // namespace engine
