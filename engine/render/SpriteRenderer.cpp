/*
 * Turns a sprite's size, pivot, UV region and tint into a world-space quad appended to shared
 * vertex and index buffers. The same corner arithmetic serves AppendGeometry and bounds, so the
 * two must change together. The texture comes from a setter or, on demand, from a resource path
 * filled in through the registered fields.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/base/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(Material::DefaultSprite()); }

void SpriteRenderer::SetSprite(std::shared_ptr<Texture> t, float pixelsPerUnit) {
  // 200 x 100 pixels at 100 per unit give a size of 2 x 1. A null texture or a non-positive scale
  // keeps the old size, yet the texture and region are still replaced.
  if (t && pixelsPerUnit > 0) size_ = Vector2(t->width(), t->height()) / pixelsPerUnit;
  texture_ = std::move(t);
  uv_ = Rect{0, 0, 1, 1};
}

std::shared_ptr<Texture> SpriteRenderer::drawTexture() const {
  // The path is tried once, so a failed load is not repeated at each draw. A texture set
  // beforehand takes precedence over the path.
  if (!texture_ && !texturePath_.empty() && !pathTried_) {
    pathTried_ = true;
    const_cast<SpriteRenderer*>(this)->texture_ = Resources::Load<Texture>(texturePath_);
  }
  if (texture_) return texture_;
  return Renderer::drawTexture();
}

bool SpriteRenderer::AppendGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const {
  // Nothing has been appended at this point, so false leaves both buffers untouched.
  if (size_.x == 0 || size_.y == 0) return false;
  const Matrix4x4& m = transform().localToWorldMatrix();
  // Places the pivot at the local origin: size 2 x 1 with pivot (0.5, 0.5) spans x from -1 to 1
  // and y from -0.5 to 0.5.
  const float x0 = -pivot_.x * size_.x, y0 = -pivot_.y * size_.y;
  const float x1 = x0 + size_.x, y1 = y0 + size_.y;
  float u0 = uv_.x, u1 = uv_.x + uv_.width, v0 = uv_.y, v1 = uv_.y + uv_.height;
  // Flipping swaps texture coordinates only, so corner positions, triangle winding and bounds stay
  // the same.
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  // Indices count from the vertices already in the buffer, which lets several sprites share it.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  auto put = [&](float x, float y, float u, float v) {
    vertices.push_back({Vector3(m * Vector4(x, y, 0, 1)), Vector2(u, v), color_});
  };
  put(x0, y0, u0, v0);
  put(x1, y0, u1, v0);
  put(x1, y1, u1, v1);
  put(x0, y1, u0, v1);
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  return true;
}

Bounds SpriteRenderer::bounds() const {
  const Matrix4x4& m = transform().localToWorldMatrix();
  const float x0 = -pivot_.x * size_.x, y0 = -pivot_.y * size_.y;
  Vector3 first(m * Vector4(x0, y0, 0, 1));
  Bounds b{first, Vector3(0.0f)};
  // All four corners are needed, because under rotation any of them can be the outermost.
  b.Encapsulate(Vector3(m * Vector4(x0 + size_.x, y0, 0, 1)));
  b.Encapsulate(Vector3(m * Vector4(x0, y0 + size_.y, 0, 1)));
  b.Encapsulate(Vector3(m * Vector4(x0 + size_.x, y0 + size_.y, 0, 1)));
  return b;
}

void SpriteRenderer::Register(TypeRegistry& reg) {
  reg.Class<SpriteRenderer>("SpriteRenderer")
      .Base<Renderer>()
      .Field("texture", &SpriteRenderer::texturePath_)
      .Field("uvRect", &SpriteRenderer::uv_)
      .Field("size", &SpriteRenderer::size_)
      .Field("pivot", &SpriteRenderer::pivot_)
      .Field("color", &SpriteRenderer::color_)
      .Field("flipX", &SpriteRenderer::flipX_)
      .Field("flipY", &SpriteRenderer::flipY_);
}

}  // namespace engine
