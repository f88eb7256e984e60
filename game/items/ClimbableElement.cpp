/*
 * Makes the climbable ledge's flags, landing offset and listener lists available to scene data by
 * name, on top of what its jumpable base registers.
 */
#include "game/items/ClimbableElement.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

// Both listener lists are entered under two spellings, so data using either one reaches the same
// list.
void ClimbableElement::Register(engine::TypeRegistry& reg) {
  reg.Class<ClimbableElement>("ClimbableElement")
      .Base<JumpableElement>()
      .Field("canClimbup", &ClimbableElement::canClimbup)
      .Field("canSwing", &ClimbableElement::canSwing)
      .Field("canFlip", &ClimbableElement::canFlip)
      .Field("canFall", &ClimbableElement::canFall)
      .Field("isLeft", &ClimbableElement::isLeft)
      .Field("roofNavMeshRayCastOffset", &ClimbableElement::roofNavMeshRayCastOffset)
      .Field("onGrounded", &ClimbableElement::onGrounded)
      .Field("onFallAway", &ClimbableElement::onFallAway)
      .Field("OnGrounded", &ClimbableElement::onGrounded)
      .Field("OnFallAway", &ClimbableElement::onFallAway);
}

}  // namespace qor
