#pragma once
#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace qor {

class JumpableElement;

/// What lies straight below or above a position (ground and ledges).
class RayCastManager {
 public:
  /// Where a ray straight down over 100 units meets the ground, or `position` itself.
  [[nodiscard]] engine::Vector3 GetGroundPointFromPosition(const engine::Vector3& position);
  /// The ledge straight above within 150 pixels (7.5 units), or none.
  [[nodiscard]] JumpableElement* GetJumpableElement(const engine::Vector3& position);
  /// A copy of the last cast's hit record.
  [[nodiscard]] engine::RaycastHit lastHitInfo() const { return _hitInfo; }

 private:
  engine::RaycastHit _hitInfo;
};

}  // namespace qor
