#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;
class Texture;
class TypeRegistry;

/// One vertex of the 2D pipeline, in world space once a renderer hands it over.
struct Vertex {
  Vector3 position{0.0f};
  Vector2 uv{0.0f};
  Color color{1.0f};
};

/// Base of everything that draws: materials, sorting, visibility. Subclasses supply world-space
/// triangles through AppendGeometry.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  /// The first shared material (none when the list is empty).
  [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  [[nodiscard]] const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
  /// This renderer's own copy of the first material, made on first call (named "<name> (Instance)");
  /// later calls return the same copy. Nullptr when there is no material.
  Material* material();
  /// Own copies of every material, made on first call.
  std::vector<Material*> materials();
  /// Replaces the first material with `m` as this renderer's own (no copy is made).
  void SetMaterial(std::shared_ptr<Material> m);

  [[nodiscard]] int sortingLayerID() const { return sortingLayerID_; }
  void SetSortingLayerID(int id);
  [[nodiscard]] std::string sortingLayerName() const;
  void SetSortingLayerName(const std::string& name);
  [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  /// World-space bounds of what it draws.
  [[nodiscard]] virtual Bounds bounds() const;
  /// True when some camera drew it in the last rendered frame.
  [[nodiscard]] bool isVisible() const { return visible_; }
  /// Creation order (ties in sorting).
  [[nodiscard]] std::uint64_t serial() const { return serial_; }

  /// Appends world-space triangles (indices absolute into `vertices`). False when it has nothing to draw.
  virtual bool AppendGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const = 0;
  /// The same for one camera: a renderer may leave out parts that `viewProj` does not see.
  virtual bool AppendVisibleGeometry(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices,
                                     const Matrix4x4& viewProj) const {
    (void)viewProj;
    return AppendGeometry(vertices, indices);
  }
  /// The texture batching and drawing use ("_MainTex" of the first material unless a subclass says).
  [[nodiscard]] virtual std::shared_ptr<Texture> drawTexture() const;

  /// Every live renderer (drawing order is decided per camera).
  [[nodiscard]] static const std::vector<Renderer*>& All();
  /// Renderer side: marks visibility for this frame.
  void SetVisibleThisFrame(bool on) { visible_ = on; }
  /// Renderer side: loads the materials that scene data names by resource path ("material", then
  /// "extraMaterials" appended after it), once.
  void ResolveMaterialPath();

  static void Register(TypeRegistry& reg);

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
  int sortingLayerID_ = 0;
  int sortingOrder_ = 0;
  bool visible_ = false;
  std::uint64_t serial_ = 0;
  std::string materialPath_;
  // Scene data: paths of materials drawn after the first one.
  std::vector<std::string> extraMaterialPaths_;
  bool materialPathTried_ = false;
};

}  // namespace engine
