#pragma once
#include "engine/base/Math.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

struct SpriteDefinition;

/// Where a sized sprite or a text block sits relative to its object's position.
enum class SpriteAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// The anchor as a fraction of the size from the lower-left corner: UpperLeft is (0, 1).
[[nodiscard]] Vector2 AnchorFraction(SpriteAnchor a);

/// What every sprite mesh needs from its definition and its component.
struct SpriteMeshInput {
  const SpriteDefinition* def = nullptr;
  /// Sheet size in pixels (UVs); zero: the rectangle is taken as the whole texture.
  Vector2 sheetSize{0.0f};
  float pixelsPerUnit = 20.0f;
  Vector3 scale{1.0f};
  Color color{1.0f};
  bool flipX = false;
  bool flipY = false;
  /// Tiled meshes only: the sprite is drawn from a texture of its own that repeats, so the UVs count
  /// tiles (0..n across n tiles, a cut tile a fraction) and each block of tiles is one quad.
  bool repeatUV = false;
};

/// Fills `mesh` (local space) with the sprite's quad around its pivot. Empty when def is null.
void BuildPlainSpriteMesh(const SpriteMeshInput& in, Mesh& mesh);

/// Nine-slice mesh of `dimensions` pixels placed by `anchor`. `border` is left, right, top, bottom in
/// sheet pixels; borders that do not fit the dimensions shrink in proportion. borderOnly leaves out
/// the centre patch.
void BuildSlicedSpriteMesh(const SpriteMeshInput& in, const Vector2& dimensions, const Vector4& border,
                           SpriteAnchor anchor, bool borderOnly, Mesh& mesh);

/// Tiles on a side of the square blocks a tiled mesh is split into (its parts, for culling).
inline constexpr int kTiledBlock = 8;

/// The sprite repeated over `dimensions` pixels placed by `anchor`; the last row and column are cut.
/// At most maxTiles quads are made, the first ones row by row (the rest is logged once by the caller
/// and left out). Quads come in blocks of kTiledBlock by kTiledBlock tiles, one mesh part each; with
/// in.repeatUV a block is one quad (a block the limit cuts: one quad per row of it).
void BuildTiledSpriteMesh(const SpriteMeshInput& in, const Vector2& dimensions, SpriteAnchor anchor, Mesh& mesh,
                          int maxTiles = 4096);

}  // namespace engine
