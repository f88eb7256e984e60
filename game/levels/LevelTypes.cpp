#include "game/levels/LevelTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/levels/isle/LVL_ISLE_Bridge.h"
#include "game/levels/isle/LVL_ISLE_Ship.h"
#include "game/levels/miami/LVL_MIAMI_Nuvolette.h"
#include "game/levels/supermarket/LVL_SUPERMARKET.h"
#include "game/levels/trainchase/Horse.h"
#include "game/levels/tutorial/LVL_TUTORIAL_Dawn.h"

namespace qor {

void RegisterLevelTypes(engine::TypeRegistry& reg) {
  LVL_TUTORIAL_Dawn::Register(reg);
  LVL_TUTORIAL_Fire::Register(reg);
  LVL_MIAMI_Nuvolette::Register(reg);
  LVL_ISLE_Ship::Register(reg);
  LVL_ISLE_Bridge::Register(reg);
  LVL_SUPERMARKET::Register(reg);
  Horse::Register(reg);
}

}  // namespace qor
