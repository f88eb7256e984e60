#include "engine/render/effects/Effects.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine::render {

void RegisterEffects(TypeRegistry&) {}

}  // namespace engine::render
