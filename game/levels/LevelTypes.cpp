#include "game/levels/LevelTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/levels/airport/LVL_AIRPORT_Motorbike.h"
#include "game/levels/ending/LVL_ENDING_Animation.h"
#include "game/levels/harbour/GateHarbor.h"
#include "game/levels/harbour/HarborProps.h"
#include "game/levels/harbour/LVL_HARBOR_Gancio.h"
#include "game/levels/harbour/LVL_HARBOR_SwitchScript.h"
#include "game/levels/harbour/MulettoScript.h"
#include "game/levels/isle/LVL_ISLE_Bridge.h"
#include "game/levels/isle/LVL_ISLE_Ship.h"
#include "game/levels/jungle/LVL_JUNGLE_Bridge.h"
#include "game/levels/miami/LVL_MIAMI_Nuvolette.h"
#include "game/levels/miami/LVL_MIAMI_Scaffold.h"
#include "game/levels/miami/NPC_AI.h"
#include "game/levels/plane/LVL_PLANE.h"
#include "game/levels/supermarket/ConveyorBelt.h"
#include "game/levels/supermarket/LVL_SUPERMARKET.h"
#include "game/levels/train/LVL_TRAIN_Audio.h"
#include "game/levels/train/Minigame_TRAINROOF.h"
#include "game/levels/train/LVL_WESTERN_TrainAnim.h"
#include "game/levels/trainchase/Horse.h"
#include "game/levels/trainchase/Minigame_TRAINCHASE.h"
#include "game/levels/tutorial/LVL_TUTORIAL_Dawn.h"

namespace qor {

void RegisterLevelTypes(engine::TypeRegistry& reg) {
  LVL_TUTORIAL_Dawn::Register(reg);
  LVL_TUTORIAL_Fire::Register(reg);
  LVL_MIAMI_Nuvolette::Register(reg);
  LVL_ISLE_Ship::Register(reg);
  LVL_ISLE_Bridge::Register(reg);
  LVL_SUPERMARKET::Register(reg);
  ConveyorBelt::Register(reg);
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
  AirportMotorbike::Register(reg);
  LVL_AIRPORT_ENEMY_MOTORBIKE::Register(reg);
  LVL_AIRPORT_ENEMYFAT_MOTORBIKE::Register(reg);
  LVL_ENDING_Animation::Register(reg);
  LVL_ENDING_FloatingDebris::Register(reg);
  LVL_ENDING_RollCredits::Register(reg);
  LVL_WESTERN_TrainAnim::Register(reg);
  LVL_TRAIN_Audio::Register(reg);
  Minigame_TRAINCHASE::Register(reg);
  Minigame_TRAINROOF::Register(reg);
  NPC_AI::Register(reg);
  LVL_MIAMI_TriggerContainsPlayer::Register(reg);
  LVL_MIAMI_AI_impalcatura::Register(reg);
  LVL_MIAMI_AI_ladder::Register(reg);
  LVL_MIAMI_StartCutceneMontacarichi::Register(reg);
}

}  // namespace qor
