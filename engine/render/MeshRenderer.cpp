/*
 * Turns a renderer's local mesh into world-space vertices and indices and appends them to the
 * caller's shared buffers. Both append calls go through Append, which takes its data from World, a
 * cache keyed on mesh version, draw matrix and tint. Bounds are cached in the same way, and all
 * these caches rely on the version counter that writable access to the mesh raises. When a mesh is
 * split into parts and a view matrix is given, parts outside the view are skipped. The caches are
 * mutable and filled inside const methods without locking, so calls on one renderer must not
 * overlap across threads.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

Bounds BoundsOf(const Vector3& lo, const Vector3& hi) { return Bounds::FromMinMax(lo, hi); }

/// The box around `local` after `m` (its eight corners).
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
  // Bits 0, 1 and 2 of i pick the high x, y and z: i = 5 is (hi.x, lo.y, hi.z). Corner 0 seeds the
  // result. All eight are needed because a rotation can make any of them the extreme one.
  const Vector3 lo = local.min(), hi = local.max();
  Vector3 a(m * Vector4(lo, 1)), b = a;
  for (int i = 1; i < 8; ++i) {
    const Vector3 p(m * Vector4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1));
    a = glm::min(a, p);
    b = glm::max(b, p);
  }
  return BoundsOf(a, b);
}

// Compares bits, not values. 0.0 and -0.0 count as different, which costs one needless rebuild,
// while a matrix holding NaN still matches itself and does not force a rebuild on each call.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0; }

/// Whether the mesh's parts are consecutive runs of whole triangles covering every index.
bool PartsCoverIndices(const Mesh& mesh) {
  // For 9 indices, parts {0, 6} and {6, 3} pass; a gap, an overlap or a first part not starting at
  // 0 fails. One or two leftover indices are ignored, so the same parts also pass for 10. World
  // depends on this check to read each part without a range test.
  if (mesh.parts.empty()) return false;
  std::size_t next = 0;
  for (const MeshPart& p : mesh.parts) {
    if (p.firstIndex != next || p.indexCount % 3 != 0) return false;
    next += p.indexCount;
  }
  return next == mesh.indices.size() - mesh.indices.size() % 3;
}

}  // namespace

Bounds Mesh::ComputeBounds() const {
  if (positions.empty()) return {};
  // Seeded from the first position, not from zero, so that a mesh far from the origin does not get
  // a box stretched back to it.
  Vector3 lo = positions.front(), hi = lo;
  for (const auto& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return BoundsOf(lo, hi);
}

MeshRenderer::MeshRenderer() { SetSharedMaterial(Material::DefaultSprite()); }

void MeshRenderer::Awake() {
  // A mesh that already has positions is kept, and a zero in either dimension means no quad is
  // made.
  if (mesh_.positions.empty() && quadSize_.x != 0 && quadSize_.y != 0) SetQuad(quadSize_);
}

// Size (2, 1) with pivot (0.5, 0.5) gives x from -1 to 1 and y from -0.5 to 0.5. Corners run from
// (x0, y0) along x first, and the UVs follow the same order. Colours stay empty, so the quad shows
// the tint alone.
void MeshRenderer::SetQuad(const Vector2& size, const Vector2& pivot) {
  Mesh& m = mesh();
  m.Clear();
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  m.positions = {{x0, y0, 0}, {x0 + size.x, y0, 0}, {x0 + size.x, y0 + size.y, 0}, {x0, y0 + size.y, 0}};
  m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.indices = {0, 1, 2, 0, 2, 3};
}

Matrix4x4 MeshRenderer::DrawMatrix() const { return worldSpace_ ? Matrix4x4(1.0f) : transform().localToWorldMatrix(); }

const Bounds& MeshRenderer::localBounds() const {
  // The cached version starts at 0 and the mesh version at 1, so the first call always computes.
  if (localVersion_ != meshVersion_) {
    local_ = mesh_.ComputeBounds();
    localVersion_ = meshVersion_;
  }
  return local_;
}

Bounds MeshRenderer::bounds() const {
  const Bounds& local = localBounds();
  if (worldSpace_) return local;
  const Matrix4x4& m = transform().localToWorldMatrix();
  // The matrix is compared as well as the version, because moving the transform does not change
  // the mesh version.
  if (boundsVersion_ != meshVersion_ || !SameMatrix(boundsMatrix_, m)) {
    world_ = TransformBounds(m, local);
    boundsVersion_ = meshVersion_;
    boundsMatrix_ = m;
  }
  return world_;
}

// Returns a reference to the one cache, so its contents hold only until a later call rebuilds or
// recolours it.
const MeshRenderer::WorldMesh& MeshRenderer::World() const {
  const Matrix4x4 m = DrawMatrix();
  WorldMesh& w = cache_;
  if (w.valid && w.version == meshVersion_ && SameMatrix(w.matrix, m)) {
    if (w.color == color_) return w;
    // A tint that changes every frame (a selected text's outlines flicker) only redoes the colours.
    for (std::size_t i = 0; i < w.vertices.size(); ++i)
      w.vertices[i].color = (i < mesh_.colors.size() ? mesh_.colors[i] : Color(1.0f)) * color_;
    w.color = color_;
    return w;
  }
  // The key is stored before the early return below, so an empty mesh is cached too, as an empty
  // result.
  w.valid = true;
  w.version = meshVersion_;
  w.matrix = m;
  w.color = color_;
  w.vertices.clear();
  w.indices.clear();
  w.parts.clear();
  const std::size_t n = mesh_.positions.size();
  if (n == 0 || mesh_.indices.empty()) return w;
  w.vertices.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vertex& v = w.vertices[i];
    v.position = Vector3(m * Vector4(mesh_.positions[i], 1.0f));
    v.uv = i < mesh_.uvs.size() ? mesh_.uvs[i] : Vector2(0.0f);
    v.color = (i < mesh_.colors.size() ? mesh_.colors[i] : Color(1.0f)) * color_;
  }
  // Indices past the vertex list would read out of bounds on the GPU: drop those triangles.
  const bool split = PartsCoverIndices(mesh_);
  const std::size_t partCount = split ? mesh_.parts.size() : 1;
  w.indices.reserve(mesh_.indices.size());
  for (std::size_t p = 0; p < partCount; ++p) {
    const std::size_t from = split ? mesh_.parts[p].firstIndex : 0;
    // Without a valid split the whole mesh is one part, cut to whole triangles: 8 indices give 6.
    const std::size_t to = split ? from + mesh_.parts[p].indexCount : mesh_.indices.size() / 3 * 3;
    // The start is taken from the output list, not from the mesh part, since triangles dropped
    // earlier shift everything after them.
    WorldPart part{static_cast<std::uint32_t>(w.indices.size()), 0, 0, 0, {}};
    std::uint32_t lo = ~0u, hi = 0;
    for (std::size_t t = from; t < to; t += 3) {
      const std::uint32_t a = mesh_.indices[t], b = mesh_.indices[t + 1], c = mesh_.indices[t + 2];
      if (a >= n || b >= n || c >= n) continue;
      w.indices.insert(w.indices.end(), {a, b, c});
      lo = std::min({lo, a, b, c});
      hi = std::max({hi, a, b, c});
    }
    part.indexCount = static_cast<std::uint32_t>(w.indices.size()) - part.firstIndex;
    // When every triangle of a part was dropped, lo is still the largest 32-bit value, and using
    // it below would read far outside the vertices.
    if (part.indexCount == 0) continue;
    part.firstVertex = lo;
    // The range is inclusive and may hold unused vertices: a triangle on 4, 5 and 7 gives
    // firstVertex 4 and a count of 4. The bounds cover that whole range, so they can be larger
    // than the triangles but not smaller.
    part.vertexCount = hi - lo + 1;
    Vector3 bmin = w.vertices[lo].position, bmax = bmin;
    for (std::uint32_t i = lo; i <= hi; ++i) {
      bmin = glm::min(bmin, w.vertices[i].position);
      bmax = glm::max(bmax, w.vertices[i].position);
    }
    part.bounds = BoundsOf(bmin, bmax);
    w.parts.push_back(part);
  }
  return w;
}

bool MeshRenderer::Append(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices,
                          const Matrix4x4* viewProj) const {
  if (mesh_.positions.empty() || mesh_.indices.empty()) return false;
  const WorldMesh& w = World();
  // A single part is appended without a view test.
  const bool cull = viewProj && w.parts.size() > 1;
  if (!cull) {
    // One run: every vertex, as the mesh lists them.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), w.vertices.begin(), w.vertices.end());
    for (std::uint32_t i : w.indices) indices.push_back(base + i);
    return true;
  }
  for (const WorldPart& part : w.parts) {
    if (!Camera::IsInView(*viewProj, part.bounds)) continue;
    // May wrap below zero on purpose, and unsigned arithmetic brings it back: with 10 vertices
    // present and firstVertex 40, base is -30 modulo 2^32, and index 42 becomes 12. Vertices used
    // by two visible parts are appended once for each.
    const auto base = static_cast<std::uint32_t>(vertices.size()) - part.firstVertex;
    vertices.insert(vertices.end(), w.vertices.begin() + part.firstVertex,
                    w.vertices.begin() + part.firstVertex + part.vertexCount);
    for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i)
      indices.push_back(base + w.indices[i]);
  }
  // True even when every part was out of view and nothing was appended.
  return true;
}

bool MeshRenderer::AppendGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const {
  return Append(vertices, indices, nullptr);
}

bool MeshRenderer::AppendVisibleGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices,
                                         const Matrix4x4& viewProj) const {
  return Append(vertices, indices, &viewProj);
}

void MeshRenderer::Register(TypeRegistry& reg) {
  reg.Class<MeshRenderer>("MeshRenderer")
      .Base<Renderer>()
      .Field("useWorldSpace", &MeshRenderer::worldSpace_)
      .Field("quadSize", &MeshRenderer::quadSize_)
      .Field("color", &MeshRenderer::color_);
}

}  // namespace engine
