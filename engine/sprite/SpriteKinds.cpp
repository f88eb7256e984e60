// The three sprite kinds' layouts and registration.
#include <cmath>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sprite/SlicedSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/TiledSprite.h"

namespace engine {

void Sprite::Register(TypeRegistry& reg) { reg.Class<Sprite>("Sprite").Base<BaseSprite>(); }

// ---- sliced ------------------------------------------------------------------------------------

void SlicedSprite::SetDimensions(const Vector2& d) {
  const Vector2 clamped = glm::max(d, Vector2(0.0f));  // a negative size draws nothing, not a flipped patch
  if (clamped == dimensions_) return;
  dimensions_ = clamped;
  MarkDirty();
}

void SlicedSprite::SetBorder(const Vector4& b) {
  border_ = b;
  MarkDirty();
}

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

void TiledSprite::BuildMesh(const SpriteMeshInput& in, Mesh& m) const {
  const Vector2 dims = glm::max(dimensions_, Vector2(0.0f));
  BuildTiledSpriteMesh(in, dims, anchor_, m, kMaxTiles);
  if (in.def && !warned_) {
    const double tiles = std::ceil(dims.x / in.def->rect.z) * std::ceil(dims.y / in.def->rect.w);
    if (tiles > kMaxTiles) {
      warned_ = true;
      Log::Warningf("Tiled sprite on '{}': {} tiles asked, {} drawn", name(), tiles, kMaxTiles);
    }
  }
}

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

void SlicedSprite::Register(TypeRegistry& reg) {
  reg.Class<SlicedSprite>("SlicedSprite")
      .Base<BaseSprite>()
      .Field("dimensions", &SlicedSprite::dimensions_)
      .Field("border", &SlicedSprite::border_)
      .Field("anchor", &SlicedSprite::anchor_)
      .Field("borderOnly", &SlicedSprite::borderOnly_);
}

void TiledSprite::Register(TypeRegistry& reg) {
  reg.Class<TiledSprite>("TiledSprite")
      .Base<BaseSprite>()
      .Field("dimensions", &TiledSprite::dimensions_)
      .Field("anchor", &TiledSprite::anchor_);
}

}  // namespace engine
