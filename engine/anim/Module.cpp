#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::anim {

void RegisterTypes(TypeRegistry&) {}
void Install(Engine&) {}

}  // namespace engine::anim
