#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// A small 2D mesh: positions, UVs, colours (optional: white) and triangle indices.
struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  void Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
  }
  /// Bounds of the positions (zero box when empty).
  [[nodiscard]] Bounds ComputeBounds() const;
};

/// Draws a mesh with its materials: text meshes, sliced and tiled sprites, particles, screen quads.
class MeshRenderer : public Renderer {
 public:
  /// Starts with the default sprite material.
  MeshRenderer();
  /// The mesh, edited in place by its owner (local space unless useWorldSpace).
  [[nodiscard]] Mesh& mesh() { return mesh_; }
  [[nodiscard]] const Mesh& mesh() const { return mesh_; }
  void SetMesh(Mesh m) { mesh_ = std::move(m); }
  /// Positions are already in world space (particles); the transform is ignored.
  [[nodiscard]] bool useWorldSpace() const { return worldSpace_; }
  void SetUseWorldSpace(bool on) { worldSpace_ = on; }
  /// Multiplies every vertex colour (unclamped).
  [[nodiscard]] const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  /// Fills the mesh with one quad of `size` around `pivot` (fractions of the size), UVs 0..1.
  void SetQuad(const Vector2& size, const Vector2& pivot = {0.5f, 0.5f});

  bool AppendGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const override;
  [[nodiscard]] Bounds bounds() const override;
  /// A quad of the scene data's "quadSize" when the mesh is still empty (screen quads and the like).
  void Awake() override;

  static void Register(TypeRegistry& reg);

 private:
  Vector2 quadSize_{0.0f};
  Mesh mesh_;
  bool worldSpace_ = false;
  Color color_{1.0f};
};

}  // namespace engine
