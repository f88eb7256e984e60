#pragma once

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Registers the input sources, touch controls, cabinet settings, key remapping and platform adapters.
void RegisterPlayerInputTypes(engine::TypeRegistry& reg);

}  // namespace qor
