#pragma once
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

/// The highway chase's rig: follows one car at a fixed offset, with two thirds of its sideways
/// movement, and fades the picture in and out.
class AutoCamHorn : public engine::Component {
 public:
  engine::Ref<engine::Object> target;
  /// With no target, the object tagged "Player" becomes it.
  bool m_AutoTargetPlayer = true;
  engine::Vector3 newPos{0.0f};
  engine::Vector3 cameraOffset{22.9f, 26.55f, 1.3f};
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Camera> screenCamera;

  /// The rig of the scene: the "CarCameraRig" object's, cached.
  [[nodiscard]] static AutoCamHorn* Instance();
  void FollowTarget(float deltaTime);
  void FadeIn(float duration);
  void FadeOut(float duration);
  /// The fade's cover now (0 clear, 1 covered).
  [[nodiscard]] float FadeAmount() const;

  void LateUpdate() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  [[nodiscard]] engine::ColorBlend* Blend() const;
  static inline engine::Ref<AutoCamHorn> instance_;
  void Fade(float from, float to, float duration);
  float amount_ = 0;
  engine::Tween fade_;
};

}  // namespace qor
