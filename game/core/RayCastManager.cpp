/*
 * Casts vertical rays, each against one layer mask, to find the ground below or a ledge above.
 * Both queries write the same hit record, so lastHitInfo describes whichever ran last.
 */
#include "game/core/RayCastManager.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "game/core/CameraManager.h"
#include "game/core/QorCONSTS.h"
#include "game/items/JumpableElement.h"

namespace qor {

engine::Vector3 RayCastManager::GetGroundPointFromPosition(const engine::Vector3& position) {
  // Cleared first so that a miss does not leave the previous hit on record.
  _hitInfo = {};
  if (engine::Physics::Raycast(position, {0, -1, 0}, _hitInfo, 100.0f, QorCONSTS::Layers().RAYCAST_GROUND))
    return _hitInfo.point;
  return position;
}

JumpableElement* RayCastManager::GetJumpableElement(const engine::Vector3& position) {
  _hitInfo = {};
  if (!engine::Physics::Raycast(position, {0, 1, 0}, _hitInfo, 150.0f * CameraManager::FIXED_PIXEL,
                                QorCONSTS::Layers().RAYCAST_JUMP))
    return nullptr;
  engine::Object* o = _hitInfo.gameObject.Get();
  return o ? o->GetComponent<JumpableElement>() : nullptr;
}

}  // namespace qor
