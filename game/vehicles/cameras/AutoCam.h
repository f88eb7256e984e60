#pragma once
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class TypeRegistry;
class Camera;
class ColorBlend;
}  // namespace engine

namespace qor {

class DuneBugged_Car;

/// The sizes SnapInsideScreen worked out last.
struct PixelCameraZoom {
  std::string zoomName;
  float orthoSize = 0, xExtension = 0, yExtension = 0;
  bool isPixelPerfect = false;
};

/// The race rig: follows the human buggies as a group with a velocity lead, widens the view as two
/// buggies drift apart, stays inside the track map, asks for the respawn of a buggy out of view, and
/// fades the picture in and out.
class AutoCam : public engine::Component {
 public:
  std::vector<engine::Ref<DuneBugged_Car>> carsToFollow;
  engine::Ref<engine::Object> target;
  engine::Vector3 newPos{0.0f}, velocityPos{0.0f};
  engine::Vector3 cameraOffset{16.9f, 19.6f, 1.3f};
  float carDistance = 0;
  engine::Ref<engine::Camera> camera;
  float camOrtho = 18;
  float maxOrtho = 38;
  engine::Vector3 v3{0.0f};
  PixelCameraZoom tempCameraZoomValue;
  int mapWidth = 4096, mapHeight = 4096;
  float PixelPerfectOrthoSizeY = 0, PixelPerfectOrthoSizeX = 0;
  int PIXELS_FOR_UNIT = 10;
  float UNITS_FOR_PIXEL = 0.025f;
  float aspect = 0;
  float xOffsetBot = 65, xOffsetTop = 60, yOffsetBot = 185, yOffsetTop = 45;
  engine::Ref<engine::Camera> screenCamera;

  /// The rig of the scene: the "CarCameraRig" object's, cached.
  [[nodiscard]] static AutoCam* Instance();
  void FollowTarget(float deltaTime);
  engine::Vector3 SnapInsideScreen(const engine::Vector3& position);
  void FadeIn(float duration);
  void FadeOut(float duration);
  /// The goal orthographic size for two buggies `distance` apart.
  [[nodiscard]] float GoalOrtho(float distance) const;

  void LateUpdate() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] engine::ColorBlend* Blend() const;
  static inline engine::Ref<AutoCam> instance_;
  void Fade(float to, float duration);
  engine::Tween fade_;
};

}  // namespace qor
