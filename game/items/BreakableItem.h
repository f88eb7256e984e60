#pragma once
#include "engine/scene/Component.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// A prop with hit points. Only the registration with the level's registry and the settings the
/// registries read are here so far; damage and breaking come with the items.
class BreakableItem : public engine::Component, public IBreakableItem, public IDamageableItem {
 public:
  /// The AI may go and smash it.
  bool attractAI = false;
  /// The attack prompt is shown when a human hero faces it.
  bool showHint = false;

  [[nodiscard]] engine::Vector3 GetPosition() const override;
  void ApplyDamage(float damage, const engine::Vector3& push) override;

  void Start() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  bool _registered = false;
};

}  // namespace qor
