#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// A run of a mesh's triangles that culling may leave out on its own.
struct MeshPart {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

/// A small 2D mesh: positions, UVs, colours (optional: white) and triangle indices.
struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  /// Optional split of the indices into consecutive runs of whole triangles, in order, covering all
  /// of them (large tiled areas); anything else is drawn as one run.
  std::vector<MeshPart> parts;
  void Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    parts.clear();
  }
  /// Bounds of the positions (zero box when empty).
  [[nodiscard]] Bounds ComputeBounds() const;
};

/// Draws a mesh with its materials: text meshes, sliced and tiled sprites, particles, screen quads.
class MeshRenderer : public Renderer {
 public:
  /// Starts with the default sprite material.
  MeshRenderer();
  /// The mesh, edited in place by its owner (local space unless useWorldSpace). Asking for it
  /// writable marks it changed: edit it through a fresh call, not a reference kept from earlier.
  [[nodiscard]] Mesh& mesh() {
    ++meshVersion_;
    return mesh_;
  }
  [[nodiscard]] const Mesh& mesh() const { return mesh_; }
  void SetMesh(Mesh m) {
    mesh_ = std::move(m);
    ++meshVersion_;
  }
  /// Changes each time the mesh may have changed.
  [[nodiscard]] std::uint64_t meshVersion() const { return meshVersion_; }
  /// Positions are already in world space (particles); the transform is ignored.
  [[nodiscard]] bool useWorldSpace() const { return worldSpace_; }
  void SetUseWorldSpace(bool on) { worldSpace_ = on; }
  /// Multiplies every vertex colour (unclamped).
  [[nodiscard]] const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  /// Fills the mesh with one quad of `size` around `pivot` (fractions of the size), UVs 0..1.
  void SetQuad(const Vector2& size, const Vector2& pivot = {0.5f, 0.5f});

  bool AppendGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const override;
  bool AppendVisibleGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices,
                             const Matrix4x4& viewProj) const override;
  [[nodiscard]] Bounds bounds() const override;
  /// Bounds of the mesh in its own space (world space with useWorldSpace); kept until it changes.
  [[nodiscard]] const Bounds& localBounds() const;
  /// A quad of the scene data's "quadSize" when the mesh is still empty (screen quads and the like).
  void Awake() override;

  static void Register(TypeRegistry& reg);

 private:
  // World-space copy of the mesh, rebuilt when the mesh, the transform or the tint changes.
  struct WorldPart {
    std::uint32_t firstIndex, indexCount;  // into world indices
    std::uint32_t firstVertex, vertexCount;
    Bounds bounds;
  };
  struct WorldMesh {
    bool valid = false;
    std::uint64_t version = 0;
    Matrix4x4 matrix{1.0f};
    Color color{1.0f};
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles with a missing corner left out
    std::vector<WorldPart> parts;
  };
  [[nodiscard]] Matrix4x4 DrawMatrix() const;
  const WorldMesh& World() const;
  bool Append(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, const Matrix4x4* viewProj) const;

  Vector2 quadSize_{0.0f};
  Mesh mesh_;
  bool worldSpace_ = false;
  Color color_{1.0f};
  std::uint64_t meshVersion_ = 1;
  mutable std::uint64_t localVersion_ = 0;
  mutable Bounds local_;
  mutable std::uint64_t boundsVersion_ = 0;
  mutable Matrix4x4 boundsMatrix_{1.0f};
  mutable Bounds world_;
  mutable WorldMesh cache_;
};

}  // namespace engine
