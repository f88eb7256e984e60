#pragma once

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The race's and cars' classes that scene data names.
void RegisterVehicles(engine::TypeRegistry& reg);

}  // namespace qor
