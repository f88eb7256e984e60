#pragma once
// The small components fighters and the objects around them carry.
#include "game/characters/ClampInCameraArea.h"
#include "game/characters/FighterHelpers.h"
#include "game/characters/FlashDestroyer.h"
#include "game/characters/FootStepPlayer.h"
#include "game/characters/PickableItemsSpawner.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// Registers the small fighter components, the dust puff and the carried item.
void RegisterFighterComponents(engine::TypeRegistry& reg);

}  // namespace qor
