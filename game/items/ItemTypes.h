#pragma once

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Registers the item classes that scene data names (the older entries register with the hub).
void RegisterItems(engine::TypeRegistry& reg);

}  // namespace qor
