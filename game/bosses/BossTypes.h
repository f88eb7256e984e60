#pragma once

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Registers the boss fights and set pieces (each level's under its own folder).
void RegisterBossTypes(engine::TypeRegistry& reg);

}  // namespace qor
