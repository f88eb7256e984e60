#include "engine/sprite/SpriteGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite/SpriteCollection.h"

namespace engine {

Vector2 AnchorFraction(SpriteAnchor a) {
  // An anchor cast from an unchecked number is taken as the lower-left corner, never read past the tables.
  int i = static_cast<int>(a);
  if (i < 0 || i > static_cast<int>(SpriteAnchor::LowerRight)) i = static_cast<int>(SpriteAnchor::LowerLeft);
  const float fx[3] = {0.0f, 0.5f, 1.0f};
  const float fy[3] = {1.0f, 0.5f, 0.0f};
  return {fx[i % 3], fy[i / 3]};
}

namespace {

/// Sheet pixel (origin top-left) to UV (origin bottom-left, as textures are stored).
Vector2 SheetUV(const SpriteMeshInput& in, float px, float py) {
  const Vector4& r = in.def->rect;
  const float w = in.sheetSize.x > 0 ? in.sheetSize.x : r.x + r.z;
  const float h = in.sheetSize.y > 0 ? in.sheetSize.y : r.y + r.w;
  return {px / w, 1.0f - py / h};
}

/// Sprite-local pixels (x right, y up from the origin the caller chose) to local units.
Vector3 Place(const SpriteMeshInput& in, float x, float y) {
  float ux = x / in.pixelsPerUnit * in.scale.x;
  float uy = y / in.pixelsPerUnit * in.scale.y;
  if (in.flipX) ux = -ux;
  if (in.flipY) uy = -uy;
  return {ux, uy, 0.0f};
}

/// One quad; corners given as (x0,y0) lower-left and (x1,y1) upper-right in placed pixels, with the
/// sheet pixels that map to them (sheet y grows downward, so the top edge has the smaller sheet y).
/// One quad with its lower-left and upper-right UVs given.
void QuadUV(const SpriteMeshInput& in, Mesh& m, float x0, float y0, float x1, float y1, Vector2 uv0, Vector2 uv1) {
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  m.positions.push_back(Place(in, x0, y0));
  m.positions.push_back(Place(in, x1, y0));
  m.positions.push_back(Place(in, x1, y1));
  m.positions.push_back(Place(in, x0, y1));
  m.uvs.push_back(uv0);
  m.uvs.push_back({uv1.x, uv0.y});
  m.uvs.push_back(uv1);
  m.uvs.push_back({uv0.x, uv1.y});
  for (int i = 0; i < 4; ++i) m.colors.push_back(in.color);
  // Keep a counter-clockwise winding on screen even when one axis is mirrored.
  const bool mirrored = in.flipX != in.flipY;
  if (!mirrored)
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void Quad(const SpriteMeshInput& in, Mesh& m, float x0, float y0, float x1, float y1, float sx0, float sy0, float sx1,
          float sy1) {
  // Lower-left: the bottom sheet row.
  QuadUV(in, m, x0, y0, x1, y1, SheetUV(in, sx0, sy1), SheetUV(in, sx1, sy0));
}

}  // namespace

void BuildPlainSpriteMesh(const SpriteMeshInput& in, Mesh& mesh) {
  mesh.Clear();
  if (!in.def) return;
  const Vector4& r = in.def->rect;
  const Vector2& p = in.def->pivot;
  // Pivot is measured from the sprite's top-left with y down; placed y grows upward.
  Quad(in, mesh, -p.x, p.y - r.w, r.z - p.x, p.y, r.x, r.y, r.x + r.z, r.y + r.w);
}

void BuildSlicedSpriteMesh(const SpriteMeshInput& in, const Vector2& dimensions, const Vector4& border,
                           SpriteAnchor anchor, bool borderOnly, Mesh& mesh) {
  mesh.Clear();
  if (!in.def) return;
  const Vector4& r = in.def->rect;
  const float dw = std::max(0.0f, dimensions.x), dh = std::max(0.0f, dimensions.y);
  float bl = border.x, br = border.y, bt = border.z, bb = border.w;
  // Borders wider than the sprite cannot be shown: shrink them to share what there is.
  if (bl + br > dw && bl + br > 0) {
    const float f = dw / (bl + br);
    bl *= f;
    br *= f;
  }
  if (bt + bb > dh && bt + bb > 0) {
    const float f = dh / (bt + bb);
    bt *= f;
    bb *= f;
  }
  const Vector2 a = AnchorFraction(anchor);
  const float ox = -a.x * dw, oy = -a.y * dh;
  const float xs[4] = {ox, ox + bl, ox + dw - br, ox + dw};
  const float ys[4] = {oy + dh, oy + dh - bt, oy + bb, oy};  // top to bottom
  const float us[4] = {r.x, r.x + border.x, r.x + r.z - border.y, r.x + r.z};
  const float vs[4] = {r.y, r.y + border.z, r.y + r.w - border.w, r.y + r.w};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (borderOnly && row == 1 && col == 1) continue;
      if (xs[col + 1] - xs[col] <= 0 || ys[row] - ys[row + 1] <= 0) continue;
      Quad(in, mesh, xs[col], ys[row + 1], xs[col + 1], ys[row], us[col], vs[row], us[col + 1], vs[row + 1]);
    }
}

void BuildTiledSpriteMesh(const SpriteMeshInput& in, const Vector2& dimensions, SpriteAnchor anchor, Mesh& mesh,
                          int maxTiles) {
  mesh.Clear();
  if (!in.def) return;
  const Vector4& r = in.def->rect;
  if (!(r.z > 0) || !(r.w > 0)) return;
  const float dw = std::max(0.0f, dimensions.x), dh = std::max(0.0f, dimensions.y);
  const Vector2 a = AnchorFraction(anchor);
  const float ox = -a.x * dw, oy = -a.y * dh;
  // Rows go up from the lower edge; a cut top row shows the lower part of the sprite. Tiles count
  // row by row for the limit, and are laid out in blocks of rows and columns: a camera that sees a
  // part of a wide floor draws only the blocks it sees.
  const double columnsAsked = std::ceil(dw / r.z), rowsAsked = std::ceil(dh / r.w);
  const long long limit = std::max(0, maxTiles);
  const long long columns = static_cast<long long>(std::min<double>(columnsAsked, static_cast<double>(limit)));
  const long long rows =
      columns > 0 ? static_cast<long long>(std::min<double>(rowsAsked, std::ceil(static_cast<double>(limit) / columns)))
                  : 0;
  auto made = [&](long long row, long long col) { return row * columns + col < limit; };
  for (long long br = 0; br < rows; br += kTiledBlock)
    for (long long bc = 0; bc < columns; bc += kTiledBlock) {
      const auto first = static_cast<std::uint32_t>(mesh.indices.size());
      const long long rowEnd = std::min(rows, br + kTiledBlock), colEnd = std::min(columns, bc + kTiledBlock);
      if (in.repeatUV) {
        // The block's tiles in one quad (the made tiles of a row are the first ones of it): the
        // texture repeats, so a cut last row or column samples the same texels as a cut tile.
        const bool whole = made(rowEnd - 1, colEnd - 1);
        for (long long row = br; row < rowEnd; row = whole ? rowEnd : row + 1) {
          long long cols = colEnd;
          while (cols > bc && !made(row, cols - 1)) --cols;
          if (cols == bc) break;
          const float x = static_cast<float>(bc) * r.z, y = static_cast<float>(row) * r.w;
          const float x1 = std::min(static_cast<float>(cols) * r.z, dw);
          const float y1 = std::min(static_cast<float>(whole ? rowEnd : row + 1) * r.w, dh);
          if (x1 <= x || y1 <= y) continue;
          QuadUV(in, mesh, ox + x, oy + y, ox + x1, oy + y1, {0.0f, 0.0f}, {(x1 - x) / r.z, (y1 - y) / r.w});
        }
        const auto count = static_cast<std::uint32_t>(mesh.indices.size()) - first;
        if (count > 0) mesh.parts.push_back({first, count});
        continue;
      }
      for (long long row = br; row < rowEnd; ++row)
        for (long long col = bc; col < colEnd; ++col) {
          if (!made(row, col)) continue;
          const float x = static_cast<float>(col) * r.z, y = static_cast<float>(row) * r.w;
          const float tw = std::min(r.z, dw - x), th = std::min(r.w, dh - y);
          if (tw <= 0 || th <= 0) continue;
          Quad(in, mesh, ox + x, oy + y, ox + x + tw, oy + y + th, r.x, r.y + r.w - th, r.x + tw, r.y + r.w);
        }
      const auto count = static_cast<std::uint32_t>(mesh.indices.size()) - first;
      if (count > 0) mesh.parts.push_back({first, count});
    }
}

}  // namespace engine
