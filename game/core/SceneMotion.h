#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Spins its object at a constant rate (Euler degrees per second, own space, game time).
class AutoRotate : public engine::Component {
 public:
  engine::Vector3 _rotate{0.0f};
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Slides its object at a constant rate (units per second, own space, game time).
class AutoTranslate : public engine::Component {
 public:
  engine::Vector3 v{0.0f};
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
