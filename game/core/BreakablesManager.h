#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "game/core/TrackedPtr.h"
#include "game/items/ItemInterfaces.h"

namespace engine {
class Object;
}

namespace qor {

class BreakableItem;

/// The level's breakable props, in registration order (a prop registered twice is listed twice).
/// Destroyed props drop out; every query returns a new list that later calls leave alone.
class BreakablesManager {
 public:
  /// Registers a prop.
  void Add(IBreakableItem* breakableItem);
  /// Removes the first occurrence.
  void Remove(IBreakableItem* breakableItem);
  /// Every registered prop, or only the BreakableItems that attract the AI.
  [[nodiscard]] std::vector<IBreakableItem*> GetAllBreakables(bool onlyAIAttractors);
  /// The props strictly within `radius` of `origin` (optionally only AI attractors).
  [[nodiscard]] std::vector<IBreakableItem*> GetAllBreakables(const engine::Vector3& origin, float radius,
                                                              bool onlyAIAttractors);
  /// The BreakableItem on `obj`, else (when `obj` is on the "BreakableItem" layer) on it or its
  /// parents, else none.
  [[nodiscard]] static BreakableItem* GetBreakableFromSceneObject(const engine::Object* obj);

 private:
  void Prune();
  std::vector<TrackedPtr<IBreakableItem>> _breakables;
};

}  // namespace qor
