#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

void RegisterGameTypes(engine::TypeRegistry&) {}

}  // namespace qor
