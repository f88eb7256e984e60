#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class TypeRegistry;
class BaseSprite;
class SpriteAnimator;
class Transform;
}  // namespace engine

namespace qor {

class ItemDrawer;

/// Every world object the fighters hit, carry or use. Its view is the first ItemDrawer among its
/// children (may be missing: the item then works without a view).
class Item : public engine::Component, public IDamagerItem {
 public:
  /// The view, or none.
  [[nodiscard]] ItemDrawer* drawer() const { return _drawer.Get(); }

  [[nodiscard]] engine::Vector3 GetPosition() const final;
  [[nodiscard]] float GetDamageValue() const override { return 0.0f; }
  /// Removes the view's shadow, then the object; nothing on an item already destroyed.
  virtual void Destroy();

  void Awake() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  /// Runs when the object is created, before any component starts: finds the drawer.
  virtual void Initialize();
  void CheckSubComponents();

  engine::Ref<ItemDrawer> _drawer;
  bool _itemDestroyed = false;
};

/// A part of an item on a child object: it finds the item on its parent when it starts.
class ItemComponent : public engine::Component {
 public:
  [[nodiscard]] Item* item() const { return _item.Get(); }

  void Start() override { Initialize(); }
  void Update() override { Exec(); }

 protected:
  virtual void Initialize();
  /// Called every frame.
  virtual void Exec() {}

  engine::Ref<Item> _item;
};

/// The view of an item.
class ItemDrawer : public ItemComponent {
 public:
  [[nodiscard]] virtual bool flipped() const { return _flippedValue; }
  virtual void SetFlipped(bool v) { _flippedValue = v; }
  [[nodiscard]] virtual std::string GetCurrentSpriteName() const { return {}; }
  [[nodiscard]] virtual engine::Bounds GetRendererBounds() const = 0;
  virtual void Hide() {}
  virtual void Destroy() { Hide(); }
  virtual void PlayAnimation(const std::string&) {}
  [[nodiscard]] virtual bool IsAnimationPlaying(const std::string&) const { return false; }
  /// The highlight that tells a hero the item can be taken.
  virtual void Flash(bool toggle) = 0;

 private:
  bool _flippedValue = false;
};

/// The default view: a sprite (optionally animated), a flat shadow on the ground that slides and
/// fades as the item rises, and the pickable highlight.
class ItemDrawer_DEFAULT : public ItemDrawer {
 public:
  /// Local position of the shadow sprite.
  engine::Vector3 shadowOffset{0.0f};
  /// A shadow placed by hand: no shadow is made, and this one is never moved.
  engine::Ref<engine::Object> overrideAutomaticShadow;

  /// The shadow's alpha for an item `height` units above the ground.
  [[nodiscard]] static float ShadowAlpha(float height);
  /// Where the shadow container goes for an item at `itemPos` above ground point `ground`.
  [[nodiscard]] static engine::Vector3 ShadowPosition(const engine::Vector3& ground, const engine::Vector3& itemPos);

  [[nodiscard]] bool flipped() const override { return _flipped; }
  void SetFlipped(bool v) override;
  [[nodiscard]] std::string GetCurrentSpriteName() const override;
  [[nodiscard]] engine::Bounds GetRendererBounds() const override;
  void Hide() override;
  void PlayAnimation(const std::string& animName) override;
  [[nodiscard]] bool IsAnimationPlaying(const std::string& animName) const override;
  void Flash(bool toggle) override;
  /// The sprite shown, or none.
  [[nodiscard]] const engine::BaseSprite* sprite() const { return _sprite.Get(); }
  /// The highlight's current value (for tests and the shader).
  [[nodiscard]] bool flashing() const { return _flashing; }
  /// The shadow sprite's object, or none.
  [[nodiscard]] engine::Object* shadowObject() const { return _shadowObject.Get(); }

  static void Register(engine::TypeRegistry& reg);

 protected:
  void Initialize() override;
  void Exec() override;

 private:
  engine::Ref<engine::BaseSprite> _sprite;
  engine::Ref<engine::SpriteAnimator> _animator;
  engine::Ref<engine::BaseSprite> _shadowRenderer;
  engine::Ref<engine::Object> _shadowObject;
  engine::Color _shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool _flipped = false;
  bool _flashing = false;

  /// Gives the sprite's own material the highlight shader (again after a collection swaps it).
  void UsePickableShader();
};

/// Tints one object's material without a material of its own.
class ColorSelector : public engine::Component {
 public:
  engine::Color color{1.0f};
  std::string shaderParamName = "_Color";

  void Start() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
