#pragma once

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Registers the developer tools, demo and trailer components and the trailer's timeline types.
void RegisterTools(engine::TypeRegistry& reg);

}  // namespace qor
