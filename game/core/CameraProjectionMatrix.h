#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// Re-applies a stored projection matrix to the camera on its object every frame, so that an
/// edited or animated `op` bends the view.
class CameraProjectionMatrix : public engine::Component {
 public:
  engine::Matrix4x4 op{1.0f};
  engine::Ref<engine::Camera> cam;

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
