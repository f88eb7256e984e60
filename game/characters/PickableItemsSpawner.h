#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// Drops items where an enemy dies: with `probability` percent, one instance of every template.
class PickableItemsSpawner : public engine::Component {
 public:
  /// The item templates, each dropped once per spawn, in order.
  std::vector<engine::Ref<engine::Object>> templates;
  /// Percent chance (0 never, 100 always).
  int probability = 100;

  /// Places an instance of every template at `position` and drops it with `force`; nothing in the
  /// "JUKEBOX" scene or when the draw misses. Returns the instances made.
  std::vector<engine::Object*> Spawn(const engine::Vector3& position, const engine::Vector3& force);

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
