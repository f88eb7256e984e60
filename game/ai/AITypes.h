#pragma once

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The flow-chart library's classes and every chart node class.
void RegisterAITypes(engine::TypeRegistry& reg);

}  // namespace qor
