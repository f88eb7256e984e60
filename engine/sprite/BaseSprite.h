#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sprite/SpriteCollection.h"
#include "engine/sprite/SpriteGeometry.h"

namespace engine {

class Material;
class TypeRegistry;

/// A sprite of a sprite collection drawn as a mesh: plain, sliced or tiled by subclass. It is its own
/// MeshRenderer, so materials, sorting layer and order are the renderer's.
class BaseSprite : public MeshRenderer {
 public:
  // Scene data (registered fields).
  /// Resource path of the collection ("sprites/demo").
  std::string collectionPath;
  /// Name of the sprite shown.
  std::string spriteName;

  BaseSprite();

  void Awake() override;

  /// The collection, loaded through Resources on first need.
  [[nodiscard]] const std::shared_ptr<const SpriteCollection>& collection() const { return collection_; }
  [[nodiscard]] int spriteId() const { return spriteId_; }
  /// The definition shown, or nullptr.
  [[nodiscard]] const SpriteDefinition* CurrentSprite() const;
  /// Name of the sprite definition shown now (empty when none).
  [[nodiscard]] const std::string& CurrentSpriteName() const;

  /// Swaps to the sprite of that name in the current collection; false (logged) when absent.
  bool SetSprite(std::string_view name);
  /// Swaps by index in the current collection; false when out of range.
  bool SetSprite(int id);
  /// Shows sprite `id` of `c`. A frame of another collection replaces the material when allowed.
  bool SetSprite(std::shared_ptr<const SpriteCollection> c, int id);
  /// Same with a sprite name.
  bool SetSprite(std::shared_ptr<const SpriteCollection> c, std::string_view name);

  // Colour: the renderer's color()/SetColor() tint (unclamped), registered as "color".
  [[nodiscard]] const Vector3& scale() const { return scale_; }
  void SetScale(const Vector3& s);
  [[nodiscard]] bool flipX() const { return flipX_; }
  void SetFlipX(bool on);
  [[nodiscard]] bool flipY() const { return flipY_; }
  void SetFlipY(bool on);

  /// Whether showing a frame of another collection may replace this renderer's material (true by
  /// default). When false the material stays (it carries per-object colours and effects); a
  /// renderer with no material still receives the collection's.
  [[nodiscard]] bool allowMaterialChange() const { return allowMaterialChange_; }
  void SetAllowMaterialChange(bool on) { allowMaterialChange_ = on; }
  /// Raised with the new material each time the sprite replaces its renderer's material.
  Event<const std::shared_ptr<Material>&> materialChanged;

  /// Off-screen hint: while false, mesh rebuilds are put off until it turns true again.
  [[nodiscard]] bool onScreen() const { return onScreen_; }
  void SetOnScreen(bool on);

  /// Rebuilds the mesh now (after changing fields directly).
  void ForceBuild();
  /// The attach point of that name on the sprite shown, or nullptr.
  [[nodiscard]] const SpriteAttachPoint* FindAttachPoint(std::string_view pointName) const;

  static void Register(TypeRegistry& reg);

 protected:
  /// Fills the mesh for the current sprite (subclasses lay out sliced and tiled sprites).
  virtual void BuildMesh(const SpriteMeshInput& in, Mesh& mesh) const;
  [[nodiscard]] SpriteMeshInput MeshInput() const;
  void MarkDirty();

  // Registered look fields, read at Awake and kept in step by the setters.
  Vector3 scale_{1.0f};
  bool flipX_ = false;
  bool flipY_ = false;
  bool allowMaterialChange_ = true;

 private:
  void ApplyMaterialFor(const SpriteCollection& c);
  [[nodiscard]] bool HasOwnMaterial() const;
  std::shared_ptr<const SpriteCollection> collection_;
  int spriteId_ = -1;
  bool onScreen_ = true;
  bool dirty_ = false;
};

}  // namespace engine
