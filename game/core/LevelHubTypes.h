#pragma once

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Registers the level hub, its registries, the camera and the scene helpers that live with them.
void RegisterLevelHubTypes(engine::TypeRegistry& reg);

}  // namespace qor
