#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The ship off the island rocking on the swell: a slow roll and a bob about where it was placed.
class LVL_ISLE_Ship : public engine::Component {
 public:
  engine::Vector3 _op{0.0f};

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
