#pragma once

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The minigame base, its gauges and the minigames, by name for the scenes.
void RegisterMinigames(engine::TypeRegistry& reg);

}  // namespace qor
