#include "game/levels/LevelTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/levels/harbour/GateHarbor.h"
#include "game/levels/harbour/HarborProps.h"
#include "game/levels/harbour/LVL_HARBOR_Gancio.h"
#include "game/levels/harbour/LVL_HARBOR_SwitchScript.h"
#include "game/levels/harbour/MulettoScript.h"
#include "game/levels/isle/LVL_ISLE_Bridge.h"
#include "game/levels/isle/LVL_ISLE_Ship.h"
#include "game/levels/jungle/LVL_JUNGLE_Bridge.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Carousel.h"
#include "game/levels/lunapark/LVL_LUNAPARK_HorrorHouse.h"
#include "game/levels/lunapark/LVL_LUNAPARK_MiniRocketRail.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Pungiball.h"
#include "game/levels/miami/LVL_MIAMI_Nuvolette.h"
#include "game/levels/plane/LVL_PLANE.h"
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
  GateHarbor::Register(reg);
  LVL_HARBOR_Gancio::Register(reg);
  LVL_HARBOR_SwitchScript::Register(reg);
  MulettoScript::Register(reg);
  LVL_HARBOR_ActivateJumpOnArea::Register(reg);
  LVL_HARBOR_EnableDisableJoin::Register(reg);
  LVL_HARBOR_EnterStorage::Register(reg);
  LVL_HARBOR_InitializePlatfroms::Register(reg);
  Shippolo::Register(reg);
  LVL_JUNGLE_Bridge::Register(reg);
  LVL_PLANE::Register(reg);
  LVL_LUNAPARK_CarouselHorse::Register(reg);
  LVL_LUNAPARK_Carousel::Register(reg);
  LVL_LUNAPARK_StopCarousel::Register(reg);
  LVL_LUNAPARK_CarouselSwitch::Register(reg);
  LVL_LUNAPARK_FerrisWheel::Register(reg);
  LVL_LUNAPARK_LockRotation::Register(reg);
  LVL_LUNAPARK_RocketItem::Register(reg);
  LVL_LUNAPARK_MiniRocketRail::Register(reg);
  LVL_LUNAPARK_Pungiball::Register(reg);
  LVL_LUNAPARK_HORRORHOUSE::HorrorTrack::Register(reg);
  LVL_LUNAPARK_HORRORHOUSE::HorrorHouse::Register(reg);
}

}  // namespace qor
