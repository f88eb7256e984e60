#include "game/core/PlayerInputTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/MobileInputManager.h"

namespace qor {

void RegisterPlayerInputTypes(engine::TypeRegistry& reg) {
  reg.Class<MobileInputManager>("MobileInputManager")
      .Base<engine::Component>()
      .Field("virtualPad", &MobileInputManager::virtualPad);
}

}  // namespace qor
