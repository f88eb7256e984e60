#pragma once

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Registers every game class that data names; start-up calls it once.
void RegisterGameTypes(engine::TypeRegistry& reg);

}  // namespace qor
