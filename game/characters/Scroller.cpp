#include "game/characters/Scroller.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

void Scroller::Register(engine::TypeRegistry& reg) {
  reg.Class<Scroller>("Scroller").Base<engine::Component>().Field("x", &Scroller::x);
}

}  // namespace qor
