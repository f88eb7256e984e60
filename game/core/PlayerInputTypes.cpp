/*
 * Single entry point that passes one type registry to the input, remapping, platform and player
 * classes in turn, so a caller needs no knowledge of the separate registration functions.
 */
#include "game/core/PlayerInputTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/Input_CPU.h"
#include "game/core/Input_PLAYER.h"
#include "game/core/MobileInputManager.h"
#include "game/core/PlayerManager.h"
#include "game/services/KeyboardRemap.h"
#include "game/services/PlatformAdapters.h"

namespace qor {

void RegisterPlayerInputTypes(engine::TypeRegistry& reg) {
  MobileInputManager::Register(reg);
  KeyboardRemap::Register(reg);
  Input_PLAYER::Register(reg);
  Input_CPU::Register(reg);
  RegisterPlatformAdapters(reg);
  PlayerManager::Register(reg);
}

}  // namespace qor
