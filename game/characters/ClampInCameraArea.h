#pragma once
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Keeps a hero inside the game camera's view: late in each frame a hero whose body reaches past the
/// side margins has its x brought back, his whole body inside (brought only to the view's edge, a
/// hero walking ahead of a slower friend was held half off the screen). Scripts switch it off while
/// heroes must walk out of the view.
class ClampInCameraArea : public engine::Component {
 public:
  /// Half a hero's width in world units: how far his body reaches either side of his position.
  static constexpr float kBodyHalfWidth = 0.9f;

  /// Share of the view's width kept free on the left and on the right (0..0.5 after start).
  float PercMarginX = 0.02f;
  /// The lowest viewport y still inside (-0.5..0.5 after start); the top limit is fixed at 0.75.
  float PercMarginY = -0.15f;

  /// Whether the object's viewport point lies within the margins (true without a game camera).
  [[nodiscard]] bool IsInsideCameraView() const;

  void Start() override;
  void LateUpdate() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
