#pragma once

namespace engine {
class TypeRegistry;
namespace render {
/// Registers every built-in image effect.
void RegisterEffects(TypeRegistry& reg);
}  // namespace render
}  // namespace engine
