#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// A belt on a trigger volume: while it runs it carries what lies on it (pickable items and fighters,
/// objects tagged "Draggable", or everything with `MoveAllObjects`) along its direction.
class ConveyorBelt : public engine::Component {
 public:
  enum class ConveyorBeltDirection { LEFT = 0, RIGHT = 1, FORWARD = 2, BACKWARD = 3 };
  bool IsEnabled = true;
  ConveyorBeltDirection direction = ConveyorBeltDirection::LEFT;
  float speed = 0.1f;  // units per second
  bool MoveAllObjects = false;

  void Start() override;
  void OnTriggerStay(engine::Collider& other) override;
  [[nodiscard]] static engine::Vector3 DirectionVector(ConveyorBeltDirection d);
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
