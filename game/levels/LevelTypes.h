#pragma once

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The levels' own objects, one folder per level.
void RegisterLevelTypes(engine::TypeRegistry& reg);

}  // namespace qor
