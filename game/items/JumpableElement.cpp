#include "game/items/JumpableElement.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

void JumpableElement::Register(engine::TypeRegistry& reg) {
  reg.Class<JumpableElement>("JumpableElement").Base<engine::Component>();
}

}  // namespace qor
