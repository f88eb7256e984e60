#pragma once
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/items/ItemInterfaces.h"
#include "game/items/PickableItem.h"

namespace engine {
class TypeRegistry;
class Object;
class Renderer;
}  // namespace engine

namespace qor {

class BreakableItem;

namespace LVL_TRAINBOSS {

/// A dynamite stick: picked up like any item, its fuse burns whatever happens to it, flashing
/// faster toward the end, and the blast strikes every fighter within 3 units. Thrown, it flies on a
/// fixed arc to the target its thrower chose.
class TNT : public PickableItem {
 public:
  /// The blast's blow: 20 damage wherever the stick's own values stand.
  class TNTDamager : public IDamagerItem {
   public:
    explicit TNTDamager(TNT* parent) : _parent(parent) {}
    [[nodiscard]] float GetDamageValue() const override { return 20.0f; }
    [[nodiscard]] engine::Vector3 GetPosition() const override;

   private:
    engine::Ref<TNT> _parent;
  };

  engine::Vector3 targetPosition{0.0f};
  float _timer = 10.0f;
  bool useStandardThrow = false;

  [[nodiscard]] float timer() const { return _timer; }
  void Throw(const engine::Vector3& force) override;
  void Explode();
  void Update() override;
  void UpdateDefault() override {}
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine SimulateThrow();
  std::unique_ptr<TNTDamager> _explosionDamagerItem;
  engine::Ref<engine::Renderer> _renderer;
  bool _exploded = false;
};

/// A stack of crates to hide behind: the gatling's bullets that reach it burst and chip the bottom
/// crate; the crates above settle down when it breaks, and the pile is gone with its last crate.
class Pile : public engine::Component {
 public:
  engine::Event<Pile*> OnDestroyEvent;
  std::vector<engine::Ref<BreakableItem>> items;
  engine::Ref<engine::Object> safePosition;
  float _offsetY = 0.0f;

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  bool _gone = false;
};

}  // namespace LVL_TRAINBOSS
}  // namespace qor
