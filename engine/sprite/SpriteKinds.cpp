// The three sprite kinds' layouts and registration.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/TiledSprite.h"

namespace engine {

void Sprite::Register(TypeRegistry& reg) { reg.Class<Sprite>("Sprite").Base<BaseSprite>(); }

// ---- sliced ------------------------------------------------------------------------------------

void SlicedSprite::SetDimensions(const Vector2& d) {
  // SlicedSprite and TiledSprite both return below without MarkDirty when the clamped size is
  // unchanged, so (-5, 10) after (0, 10) causes no new layout.
  const Vector2 clamped = glm::max(d, Vector2(0.0f));  // a negative size draws nothing, not a flipped patch
  if (clamped == dimensions_) return;
  dimensions_ = clamped;
  MarkDirty();
}

// Negative components are stored as given: they tell EffectiveBorder to take that side from the
// sprite definition.
void SlicedSprite::SetBorder(const Vector4& b) {
  border_ = b;
  MarkDirty();
}

// Each side is chosen on its own. With border_ (-1, 4, 0, -1) over a definition border of (2, 2,
// 2, 2) the result is (2, 4, 0, 2): zero counts as a set value, and only a negative side falls
// back. Without a current sprite the fallback is 0.
Vector4 SlicedSprite::EffectiveBorder() const {
  const SpriteDefinition* d = CurrentSprite();
  const Vector4 own = d ? d->border : Vector4(0.0f);
  Vector4 b;
  for (int i = 0; i < 4; ++i) b[i] = border_[i] >= 0 ? border_[i] : own[i];
  return b;
}

void SlicedSprite::SetAnchor(SpriteAnchor a) {
  anchor_ = a;
  MarkDirty();
}

void SlicedSprite::SetBorderOnly(bool on) {
  borderOnly_ = on;
  MarkDirty();
}

// dimensions_ is clamped again because the registered field can be written without going through
// SetDimensions.
void SlicedSprite::BuildMesh(const SpriteMeshInput& in, Mesh& m) const {
  BuildSlicedSpriteMesh(in, glm::max(dimensions_, Vector2(0.0f)), EffectiveBorder(), anchor_, borderOnly_, m);
}

// ---- tiled -------------------------------------------------------------------------------------

void TiledSprite::SetDimensions(const Vector2& d) {
  const Vector2 clamped = glm::max(d, Vector2(0.0f));
  if (clamped == dimensions_) return;
  dimensions_ = clamped;
  MarkDirty();
}

void TiledSprite::SetAnchor(SpriteAnchor a) {
  anchor_ = a;
  MarkDirty();
}

// Returns the material's sheet when the tile can be cut out of it and repeated, or null when
// BuildMesh has to draw from the sheet itself. BuildMesh uses the answer to pick the layout, and
// FollowMaterial asks again before drawing to see whether that choice still holds.
std::shared_ptr<Texture> TiledSprite::RepeatableSheet(const SpriteMeshInput& in) const {
  // Only a material that samples its sheet once at the mesh's UVs draws the same pixels from a
  // repeating copy of the tile: the plain sprite shaders, no texture offset or scale, one pass.
  if (!in.def || sharedMaterials().size() != 1) return nullptr;
  const std::shared_ptr<Material>& m = sharedMaterial();
  if (!m || !m->shader()) return nullptr;
  const std::string& shader = m->shader()->name();
  if (shader != "sprite" && shader != "spriteUnlit") return nullptr;
  if (m->mainTextureScale() != Vector2(1.0f) || m->mainTextureOffset() != Vector2(0.0f)) return nullptr;
  std::shared_ptr<Texture> sheet = m->mainTexture();
  // With a smoothing filter a texel at the tile's edge blends with its neighbours in the sheet,
  // but in a repeating copy it would blend with the opposite edge, so only point filtering
  // qualifies.
  if (!sheet || sheet->isRenderTexture() || sheet->filterMode() != FilterMode::Point) return nullptr;
  // The definition's rect is used as texel coordinates below, which holds only if the sheet size
  // it was laid out for is the texture's real size.
  if (in.sheetSize != Vector2(static_cast<float>(sheet->width()), static_cast<float>(sheet->height()))) return nullptr;
  const Vector4& r = in.def->rect;
  // BuildMesh casts the rect to ints and copies rows without further bounds checks, so it must lie
  // on whole texels inside the sheet. In a sheet 64 wide, x 48 with width 16 passes (64 <= 64),
  // while x 8.5 or x 56 with width 16 does not.
  const bool whole = r == glm::floor(r) && r.x >= 0 && r.y >= 0 && r.z > 0 && r.w > 0 && r.x + r.z <= sheet->width() &&
                     r.y + r.w <= sheet->height();
  // The copy reads four bytes per texel from the texture's own pixel array, so a 64x32 sheet must
  // hold exactly 8192 bytes.
  if (!whole || sheet->pixels().size() != static_cast<std::size_t>(sheet->width()) * sheet->height() * 4)
    return nullptr;
  return sheet;
}

// Besides the mesh this const method refreshes the mutable sheet_, tile_ and sheetVersion_, which
// FollowMaterial and drawTexture read later. They must change together with the mesh, as its UVs
// suit either the tile or the sheet, not both.
void TiledSprite::BuildMesh(const SpriteMeshInput& input, Mesh& m) const {
  const Vector2 dims = glm::max(dimensions_, Vector2(0.0f));
  SpriteMeshInput in = input;
  sheet_ = RepeatableSheet(in);
  // Dropping the earlier tile first makes drawTexture fall back to the base class when this build
  // finds no repeatable sheet.
  tile_.reset();
  if (sheet_) {
    // The tile's texels (sheet rows count down from the top, texture rows up from the bottom).
    const Vector4& r = in.def->rect;
    const int x0 = static_cast<int>(r.x), w = static_cast<int>(r.z), h = static_cast<int>(r.w);
    // Turns the rect's top-down y into the tile's lowest texture row: with a sheet 64 high, y 16
    // and h 16, bottom is 64 - 16 - 16 = 32, so rows 32 to 47 are copied.
    const int bottom = sheet_->height() - static_cast<int>(r.y) - h;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    const std::vector<std::uint8_t>& from = sheet_->pixels();
    // Copies the tile row by row, since its rows are not adjacent in the sheet. With a sheet 64
    // wide, x0 8 and bottom 32, the first row starts at byte (32 * 64 + 8) * 4 = 8224.
    for (int y = 0; y < h; ++y)
      std::copy_n(from.begin() + (static_cast<std::ptrdiff_t>(bottom + y) * sheet_->width() + x0) * 4, w * 4,
                  px.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    tile_ = std::make_shared<Texture>(w, h, std::move(px), sheet_->name() + "#" + in.def->name);
    tile_->SetFilterMode(FilterMode::Point);
    tile_->SetWrapMode(WrapMode::Repeat);
    // The tile is a copy, so later changes to the sheet do not reach it; a differing version makes
    // FollowMaterial build again.
    sheetVersion_ = sheet_->version();
    in.repeatUV = true;
  }
  BuildTiledSpriteMesh(in, dims, anchor_, m, kMaxTiles);
  if (in.def && !warned_) {
    // Partly covered tiles count as whole ones: 1000x500 over a 16x16 tile is 63 * 32 = 2016,
    // under the limit. The product is a double, so a huge area cannot overflow an int.
    const double tiles = std::ceil(dims.x / in.def->rect.z) * std::ceil(dims.y / in.def->rect.w);
    if (tiles > kMaxTiles) {
      warned_ = true;
      Log::Warningf("Tiled sprite on '{}': {} tiles asked, {} drawn", name(), tiles, kMaxTiles);
    }
  }
}

// A tile layout stays valid while the single material still shows the same sheet at the same
// version and still qualifies. A sheet layout stays valid until the material starts to qualify for
// a tile. Anything else forces a new build.
void TiledSprite::FollowMaterial() const {
  const std::shared_ptr<Material>& m = sharedMaterial();
  const bool fits = sheet_ ? sharedMaterials().size() == 1 && m && m->mainTexture() == sheet_ &&
                                 sheet_->version() == sheetVersion_ && RepeatableSheet(MeshInput()) == sheet_
                           : RepeatableSheet(MeshInput()) == nullptr;
  // Drawing reads the mesh through const calls: laying it out again is this component's own business.
  if (!fits) const_cast<TiledSprite*>(this)->ForceBuild();
}

// The check comes first because a rebuild may replace or drop tile_.
std::shared_ptr<Texture> TiledSprite::drawTexture() const {
  FollowMaterial();
  return tile_ ? tile_ : BaseSprite::drawTexture();
}

// Both geometry calls check the material before reading the mesh, so the vertices match the
// texture drawTexture hands out, whichever of them is called first.
bool TiledSprite::AppendGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const {
  FollowMaterial();
  return BaseSprite::AppendGeometry(vertices, indices);
}

bool TiledSprite::AppendVisibleGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices,
                                        const Matrix4x4& viewProj) const {
  FollowMaterial();
  return BaseSprite::AppendVisibleGeometry(vertices, indices, viewProj);
}

// The anchor enum and BaseSprite are registered ahead of the classes whose fields and bases refer
// to them.
void RegisterSpriteKinds(TypeRegistry& reg) {
  reg.Enum<SpriteAnchor>("SpriteAnchor", {{"UpperLeft", SpriteAnchor::UpperLeft},
                                          {"UpperCenter", SpriteAnchor::UpperCenter},
                                          {"UpperRight", SpriteAnchor::UpperRight},
                                          {"MiddleLeft", SpriteAnchor::MiddleLeft},
                                          {"MiddleCenter", SpriteAnchor::MiddleCenter},
                                          {"MiddleRight", SpriteAnchor::MiddleRight},
                                          {"LowerLeft", SpriteAnchor::LowerLeft},
                                          {"LowerCenter", SpriteAnchor::LowerCenter},
                                          {"LowerRight", SpriteAnchor::LowerRight}});
  BaseSprite::Register(reg);
  Sprite::Register(reg);
  SlicedSprite::Register(reg);
  TiledSprite::Register(reg);
}

// The fields are bound straight to the members, so values written through the registry skip the
// setters along with their clamping and MarkDirty.
void SlicedSprite::Register(TypeRegistry& reg) {
  reg.Class<SlicedSprite>("SlicedSprite")
      .Base<BaseSprite>()
      .Field("dimensions", &SlicedSprite::dimensions_)
      .Field("border", &SlicedSprite::border_)
      .Field("anchor", &SlicedSprite::anchor_)
      .Field("borderOnly", &SlicedSprite::borderOnly_);
}

// Only the size and anchor are registered; the sheet, tile and version are rebuilt from the
// material by BuildMesh.
void TiledSprite::Register(TypeRegistry& reg) {
  reg.Class<TiledSprite>("TiledSprite")
      .Base<BaseSprite>()
      .Field("dimensions", &TiledSprite::dimensions_)
      .Field("anchor", &TiledSprite::anchor_);
}

}  // namespace engine
