#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// Owns the game camera's matrices: the view is rebuilt every frame from the camera's (optionally
/// snapped) position, and the projection is sheared once so that ground depth shows as height.
class GameCamera : public engine::Component {
 public:
  /// Used only outside play.
  bool syncProjection = true;

  /// Snaps the camera's world position down to 0.1 units, then sets the view.
  void UpdateMatrixWithSnap();
  /// Sets the view from the camera's current position.
  void UpdateMatrixWithoutSnap();
  /// The projection in use.
  [[nodiscard]] const engine::Matrix4x4& cameraProjection() const { return _cameraProjection; }
  /// The vector last published as "_CameraSSP".
  [[nodiscard]] const engine::Vector4& cameraSSP() const { return _cameraSSP; }

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  void ApplyView();
  engine::Matrix4x4 _cameraProjection{1.0f};
  engine::Ref<engine::Camera> _camera;
  engine::Vector4 _cameraSSP{0.0f};
};

}  // namespace qor
