#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Object;
}  // namespace engine

namespace qor {

/// One parallax layer: it travels `mul` times the camera's x from where it started.
struct ScrollerLayer {
  engine::Ref<engine::Object> transform;
  float mul = 1.0f;
  engine::Vector3 _originalPosition{0.0f};

  /// Remembers where the layer starts.
  void Initialize();
  void Update(float x);

  static void Register(engine::TypeRegistry& reg);
};

/// The scene's parallax scroller: the camera writes its handler's world x every frame, and the
/// layers follow it by their factors late in the frame.
class Scroller : public engine::Component {
 public:
  std::vector<ScrollerLayer> layers;
  /// The camera handler's world x.
  float x = 0.0f;

  void Start() override;
  void LateUpdate() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
