/*
 * Holds a hero's x between the left and right edges of the game camera's view. Start bounds the
 * margins and LateUpdate corrects the position from them, while IsInsideCameraView judges the
 * position point alone, without the body width that LateUpdate adds.
 */
#include "game/characters/ClampInCameraArea.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/core/CameraManager.h"

namespace qor {

namespace {
constexpr float kTopLimit = 0.75f;
}

void ClampInCameraArea::Start() {
  PercMarginX = std::clamp(PercMarginX, 0.0f, 0.5f);
  PercMarginY = std::clamp(PercMarginY, -0.5f, 0.5f);
}

bool ClampInCameraArea::IsInsideCameraView() const {
  const CameraManager* cm = CameraManager::Current();
  const engine::Camera* cam = cm ? cm->gameCamera.Get() : nullptr;
  if (!cam) return true;  // nothing to keep the hero inside of
  const engine::Vector3 v = cam->WorldToViewportPoint(transform().position());
  return v.x >= PercMarginX && v.x <= 1.0f - PercMarginX && v.y >= PercMarginY && v.y <= kTopLimit;
}

void ClampInCameraArea::LateUpdate() {
  const CameraManager* cm = CameraManager::Current();
  const engine::Camera* cam = cm ? cm->gameCamera.Get() : nullptr;
  if (!cam) return;
  engine::Vector3 p = transform().position();
  // The edges are measured at the hero's own depth, since under perspective the view widens with
  // distance.
  const float depth = cam->WorldToViewportPoint(p).z;
  const float left = cam->ViewportToWorldPoint({0.0f, 0.5f, depth}).x;
  const float right = cam->ViewportToWorldPoint({1.0f, 0.5f, depth}).x;
  // In a view 20 units wide a margin of 0.02 gives 0.4 + 0.9 = 1.3. Half the width is the ceiling,
  // because std::clamp needs a lower bound that does not exceed the upper one.
  const float inset = std::min(PercMarginX * (right - left) + kBodyHalfWidth, 0.5f * (right - left));
  const float x = std::clamp(p.x, left + inset, right - inset);
  if (x == p.x) return;
  p.x = x;  // y and z stay
  transform().SetPosition(p);
}

void ClampInCameraArea::Register(engine::TypeRegistry& reg) {
  reg.Class<ClampInCameraArea>("ClampInCameraArea")
      .Base<engine::Component>()
      .Field("PercMarginX", &ClampInCameraArea::PercMarginX)
      .Field("PercMarginY", &ClampInCameraArea::PercMarginY);
}

}  // namespace qor
