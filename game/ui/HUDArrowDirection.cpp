#include "game/ui/HUDArrowDirection.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace qor {

void HUDArrowDirection::SetTarget(engine::Transform* t) { target = t ? t->gameObject() : nullptr; }

void HUDArrowDirection::Register(engine::TypeRegistry& reg) {
  reg.Enum<DIRECTION>("HUDArrowDirection.DIRECTION", {{"LEFT", DIRECTION::LEFT},
                                                       {"RIGHT", DIRECTION::RIGHT},
                                                       {"UP", DIRECTION::UP},
                                                       {"DOWN", DIRECTION::DOWN}});
  reg.Class<HUDArrowDirection>("HUDArrowDirection").Base<engine::Component>();
}

}  // namespace qor
