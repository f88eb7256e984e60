#pragma once
#include "engine/nav/NavTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// Cuts a hole in the navigation mesh while enabled and active (carving). Shape, size and position
/// may change at run time; the mesh follows at the next navigation update.
class NavMeshObstacle : public Component {
 public:
  enum class Shape { Capsule, Box };
  Shape shape = Shape::Box;
  Vector3 center{0.0f};
  /// Box size (world units, before the object's scale).
  Vector3 size{1.0f};
  /// Capsule: an upright cylinder of this radius and height.
  float radius = 0.5f;
  float height = 2.0f;
  bool carving = true;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Register(TypeRegistry& reg);
};

}  // namespace engine
