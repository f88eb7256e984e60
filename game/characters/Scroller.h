#pragma once
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The scene's parallax scroller. So far only the x the camera writes each frame; the layers'
/// movement comes with the scene utility components.
class Scroller : public engine::Component {
 public:
  /// The camera handler's world x.
  float x = 0.0f;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
