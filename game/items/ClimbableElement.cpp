#include "game/items/ClimbableElement.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

void ClimbableElement::Register(engine::TypeRegistry& reg) {
  reg.Class<ClimbableElement>("ClimbableElement")
      .Base<JumpableElement>()
      .Field("onGrounded", &ClimbableElement::onGrounded)
      .Field("onFallAway", &ClimbableElement::onFallAway);
}

}  // namespace qor
