/*
 * Turns two free corners into an ordered box and answers clamp and containment queries against it.
 * The queries read the cached bounds, so ComputeBounds must run again after a corner changes.
 * Execute hands the box to the CameraManager, which then clamps its handler with it.
 */
#include "game/core/CameraArea.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/core/CameraManager.h"

namespace qor {

void CameraArea::ComputeBounds() {
  minX = std::min(topLeftDown.x, bottomRightUp.x);
  maxX = std::max(topLeftDown.x, bottomRightUp.x);
  minY = std::min(topLeftDown.y, bottomRightUp.y);
  maxY = std::max(topLeftDown.y, bottomRightUp.y);
  minZ = std::min(topLeftDown.z, bottomRightUp.z);
  maxZ = std::max(topLeftDown.z, bottomRightUp.z);
}

void CameraArea::Execute() {
  if (CameraManager* cam = CameraManager::instance()) cam->SetArea(this);
}

// std::clamp needs low <= high, which the ordered bounds give for a margin of zero or more. Bounds
// 0..10 with margin 16 let x run from -16 to 26.
engine::Vector3 CameraArea::Clamp(bool extraMargin, const engine::Vector3& p) const {
  const float m = extraMargin ? extraCameraMarginX : 0.0f;
  return {std::clamp(p.x, minX - m, maxX + m), std::clamp(p.y, minY, maxY), std::clamp(p.z, minZ, maxZ)};
}

bool CameraArea::IsInside(const engine::Vector3& p, bool extraMargin) const {
  const float m = extraMargin ? extraCameraMarginX : 0.0f;
  return p.x >= minX - m && p.x <= maxX + m && p.y >= minY && p.y <= maxY && p.z >= minZ && p.z <= maxZ;
}

// Uses the handler's present position, not this box: at x = 10 the range is -6..26. Without a
// manager or handler the point comes back unchanged.
engine::Vector3 CameraArea::ClampInCamera(const engine::Vector3& p) const {
  CameraManager* cam = CameraManager::instance();
  engine::Transform* handler = cam ? cam->gameCameraHandler() : nullptr;
  if (!handler) return p;
  const float half = CameraManager::WORLD_CAMERA_WIDTH * 0.5f;
  const float hx = handler->position().x;
  return {std::clamp(p.x, hx - half, hx + half), p.y, p.z};
}

engine::Vector3 CameraArea::extraCameraMarginSize() const {
  return {topLeftDown.x - bottomRightUp.x + 2.0f * extraCameraMarginX, 0.1f,
          topLeftDown.z - bottomRightUp.z + 2.0f * extraCameraMarginY};
}

// The min and max values stay out because they are derived from the corners.
void CameraArea::Register(engine::TypeRegistry& reg) {
  reg.Class<CameraArea>("CameraArea")
      .Base<engine::Component>()
      .Field("topLeftDown", &CameraArea::topLeftDown)
      .Field("bottomRightUp", &CameraArea::bottomRightUp)
      .Field("color", &CameraArea::color)
      .Field("extraCameraMarginX", &CameraArea::extraCameraMarginX)
      .Field("extraCameraMarginY", &CameraArea::extraCameraMarginY)
      .Method("Execute", &CameraArea::Execute);
}

}  // namespace qor
