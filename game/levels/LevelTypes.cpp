/*
 * Hands one type registry to the static Register of each level class listed here, in a fixed order
 * and without conditions. The calls share nothing here but that registry, and what a class makes
 * known about itself is decided in its own Register. Adding a level class takes a line in the
 * function and a header among the includes that declares it.
 */
#include "game/levels/LevelTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/levels/airport/LVL_AIRPORT_Motorbike.h"
#include "game/levels/ending/LVL_ENDING_Animation.h"
#include "game/levels/harbour/GateHarbor.h"
#include "game/levels/harbour/HarborProps.h"
#include "game/levels/harbour/HookBarricade.h"
#include "game/levels/harbour/LVL_HARBOR_Gancio.h"
#include "game/levels/harbour/LVL_HARBOR_SwitchScript.h"
#include "game/levels/harbour/MulettoScript.h"
#include "game/levels/isle/LVL_ISLE_Bridge.h"
#include "game/levels/isle/LVL_ISLE_Ship.h"
#include "game/levels/jungle/LVL_JUNGLE_Bridge.h"
#include "game/levels/lab/LVL_LAB.h"
#include "game/levels/lab/LVL_LAB_Elevator.h"
#include "game/levels/lab/LVL_LAB_Obstacles.h"
#include "game/levels/lab/LVL_LAB_Props.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Cabina.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Carousel.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Dougther.h"
#include "game/levels/lunapark/LVL_LUNAPARK_HorrorHouse.h"
#include "game/levels/lunapark/LVL_LUNAPARK_MiniRocketRail.h"
#include "game/levels/lunapark/LVL_LUNAPARK_Pungiball.h"
#include "game/levels/miami/LVL_MIAMI_Nuvolette.h"
#include "game/levels/miami/LVL_MIAMI_Scaffold.h"
#include "game/levels/miami/NPC_AI.h"
#include "game/levels/plane/LVL_PLANE.h"
#include "game/levels/set/DirectorAI.h"
#include "game/levels/supermarket/DamagerCart.h"
#include "game/levels/supermarket/InvisibleFist.h"
#include "game/levels/supermarket/ConveyorBelt.h"
#include "game/levels/supermarket/LVL_SUPERMARKET.h"
#include "game/levels/train/LVL_TRAIN_Audio.h"
#include "game/levels/train/LVL_TRAIN_WagonInside.h"
#include "game/levels/train/Minigame_TRAINROOF.h"
#include "game/levels/train/LVL_WESTERN_TrainAnim.h"
#include "game/levels/supermarket/Minigame_Doors.h"
#include "game/levels/trainchase/Horse.h"
#include "game/levels/trainchase/Minigame_TRAINCHASE.h"
#include "game/levels/tutorial/LVL_TUTORIAL_Dawn.h"
#include "game/levels/western/BarmanAI.h"
#include "game/levels/western/LVL_WESTERN_Bridge.h"
#include "game/levels/western/LVL_WESTERN_Ravine.h"
#include "game/levels/western/MG_Guns.h"

namespace qor {

// Order matters where one type names another as its base: the base's line comes first, as with
// AirportMotorbike and its two enemy bikes. A class without a line of its own is registered here
// only if another class's Register does it.
void RegisterLevelTypes(engine::TypeRegistry& reg) {
  LVL_TUTORIAL_Dawn::Register(reg);
  // No include above carries this type's name; it arrives through one of the other headers, so
  // check what a header declares before dropping it.
  LVL_TUTORIAL_Fire::Register(reg);
  LVL_MIAMI_Nuvolette::Register(reg);
  LVL_ISLE_Ship::Register(reg);
  LVL_ISLE_Bridge::Register(reg);
  LVL_SUPERMARKET::Register(reg);
  ConveyorBelt::Register(reg);
  // Horse comes from the trainchase folder, although it stands between supermarket and harbour
  // types.
  Horse::Register(reg);
  GateHarbor::Register(reg);
  LVL_HARBOR_Gancio::Register(reg);
  LVL_HARBOR_SwitchScript::Register(reg);
  MulettoScript::Register(reg);
  LVL_HARBOR_HookBarricade::Register(reg);
  // This type and the next four also have no header named after them in the list above.
  LVL_HARBOR_ActivateJumpOnArea::Register(reg);
  LVL_HARBOR_EnableDisableJoin::Register(reg);
  LVL_HARBOR_EnterStorage::Register(reg);
  LVL_HARBOR_InitializePlatfroms::Register(reg);
  Shippolo::Register(reg);
  LVL_JUNGLE_Bridge::Register(reg);
  LVL_PLANE::Register(reg);
  // This call also registers the MotorbikeState enum and the fields both enemy bikes inherit, so
  // it comes before them.
  AirportMotorbike::Register(reg);
  // Each of the two enemy bikes registers its hit box class too, which is why the _DAMAGE types
  // have no line here.
  LVL_AIRPORT_ENEMY_MOTORBIKE::Register(reg);
  LVL_AIRPORT_ENEMYFAT_MOTORBIKE::Register(reg);
  LVL_ENDING_Animation::Register(reg);
  LVL_ENDING_FloatingDebris::Register(reg);
  LVL_ENDING_RollCredits::Register(reg);
  // Despite its name, this type's header is in the train folder, like those of the wagon and roof
  // types below.
  LVL_WESTERN_TrainAnim::Register(reg);
  LVL_TRAIN_Audio::Register(reg);
  LVL_TRAIN_WagonInside::Register(reg);
  Minigame_TRAINCHASE::Register(reg);
  Minigame_TRAINROOF::Register(reg);
  NPC_AI::Register(reg);
  LVL_MIAMI_TriggerContainsPlayer::Register(reg);
  LVL_MIAMI_AI_impalcatura::Register(reg);
  LVL_MIAMI_AI_ladder::Register(reg);
  LVL_MIAMI_StartCutceneMontacarichi::Register(reg);
  LVL_LAB::Register(reg);
  LVL_LAB_StealthObstacle::Register(reg);
  LVL_LAB_Stealth_SafeNode::Register(reg);
  LVL_LAB_Stealth_TriggerArea::Register(reg);
  LVL_LAB_SecurityCam::Register(reg);
  LVL_LAB_Laser::Register(reg);
  LVL_LAB_WindowGuard::Register(reg);
  LVL_LAB_Elevator::Register(reg);
  LVL_LAB_ElevatorDoor::Register(reg);
  LVL_LAB_EnemyJump::Register(reg);
  LVL_LAB_EnemyRunAndJump::Register(reg);
  LVL_LAB_ComputerLights::Register(reg);
  LVL_LAB_Scientist::Register(reg);
  LVL_LAB_GnoccaIdle::Register(reg);
  LVL_LAB_TowelPaper::Register(reg);
  DirectorAI::Register(reg);
  // The headers of this type and the next two are in the supermarket folder, though
  // LVL_SUPERMARKET and ConveyorBelt are registered near the top.
  Minigame_Doors::Register(reg);
  InvisibleFist::Register(reg);
  DamagerCart::Register(reg);
  BarmanAI::Register(reg);
  MG_Guns::Register(reg);
  LVL_WESTERN_Bridge::Register(reg);
  LVL_WESTERN_Ravine::Register(reg);
  LVL_LUNAPARK_CarouselHorse::Register(reg);
  LVL_LUNAPARK_Carousel::Register(reg);
  LVL_LUNAPARK_StopCarousel::Register(reg);
  LVL_LUNAPARK_CarouselSwitch::Register(reg);
  LVL_LUNAPARK_FerrisWheel::Register(reg);
  LVL_LUNAPARK_LockRotation::Register(reg);
  LVL_LUNAPARK_Dougther::Register(reg);
  LVL_LUNAPARK_RocketItem::Register(reg);
  LVL_LUNAPARK_MiniRocketRail::Register(reg);
  LVL_LUNAPARK_Pungiball::Register(reg);
  // HorrorTrack and HorrorHouse are declared inside LVL_LUNAPARK_HORRORHOUSE, hence the qualified
  // names.
  LVL_LUNAPARK_HORRORHOUSE::HorrorTrack::Register(reg);
  LVL_LUNAPARK_HORRORHOUSE::HorrorHouse::Register(reg);
  LVL_LUNAPARK_Cabina::Register(reg);
}

}  // namespace qor
