#include "game/core/PlayerInputTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/MobileInputManager.h"
#include "game/services/KeyboardRemap.h"

namespace qor {

void RegisterPlayerInputTypes(engine::TypeRegistry& reg) {
  reg.Class<MobileInputManager>("MobileInputManager")
      .Base<engine::Component>()
      .Field("virtualPad", &MobileInputManager::virtualPad);
  KeyboardRemap::Register(reg);
}

}  // namespace qor
