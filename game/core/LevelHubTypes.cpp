#include "game/core/LevelHubTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

void RegisterLevelHubTypes(engine::TypeRegistry&) {}

}  // namespace qor
