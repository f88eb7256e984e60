#include "engine/render/MeshRenderer.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds Mesh::ComputeBounds() const {
  if (positions.empty()) return {};
  Bounds b{positions.front(), Vector3(0.0f)};
  for (const auto& p : positions) b.Encapsulate(p);
  return b;
}

MeshRenderer::MeshRenderer() { SetSharedMaterial(Material::DefaultSprite()); }

void MeshRenderer::Awake() {
  if (mesh_.positions.empty() && quadSize_.x != 0 && quadSize_.y != 0) SetQuad(quadSize_);
}

void MeshRenderer::SetQuad(const Vector2& size, const Vector2& pivot) {
  mesh_.Clear();
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  mesh_.positions = {{x0, y0, 0}, {x0 + size.x, y0, 0}, {x0 + size.x, y0 + size.y, 0}, {x0, y0 + size.y, 0}};
  mesh_.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh_.indices = {0, 1, 2, 0, 2, 3};
}

bool MeshRenderer::AppendGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const {
  const std::size_t n = mesh_.positions.size();
  if (n == 0 || mesh_.indices.empty()) return false;
  const Matrix4x4 m = worldSpace_ ? Matrix4x4(1.0f) : transform().localToWorldMatrix();
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (std::size_t i = 0; i < n; ++i) {
    Vertex v;
    v.position = Vector3(m * Vector4(mesh_.positions[i], 1.0f));
    v.uv = i < mesh_.uvs.size() ? mesh_.uvs[i] : Vector2(0.0f);
    v.color = (i < mesh_.colors.size() ? mesh_.colors[i] : Color(1.0f)) * color_;
    vertices.push_back(v);
  }
  // Indices past the vertex list would read out of bounds on the GPU: drop those triangles.
  const std::size_t tris = mesh_.indices.size() / 3;
  for (std::size_t t = 0; t < tris; ++t) {
    const std::uint32_t a = mesh_.indices[t * 3], b = mesh_.indices[t * 3 + 1], c = mesh_.indices[t * 3 + 2];
    if (a >= n || b >= n || c >= n) continue;
    indices.push_back(base + a);
    indices.push_back(base + b);
    indices.push_back(base + c);
  }
  return true;
}

Bounds MeshRenderer::bounds() const {
  Bounds local = mesh_.ComputeBounds();
  if (worldSpace_) return local;
  const Matrix4x4& m = transform().localToWorldMatrix();
  Vector3 lo = local.min(), hi = local.max();
  Bounds b{Vector3(m * Vector4(lo, 1)), Vector3(0.0f)};
  for (int i = 1; i < 8; ++i)
    b.Encapsulate(Vector3(m * Vector4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1)));
  return b;
}

void MeshRenderer::Register(TypeRegistry& reg) {
  reg.Class<MeshRenderer>("MeshRenderer")
      .Base<Renderer>()
      .Field("useWorldSpace", &MeshRenderer::worldSpace_)
      .Field("quadSize", &MeshRenderer::quadSize_)
      .Field("color", &MeshRenderer::color_);
}

}  // namespace engine
