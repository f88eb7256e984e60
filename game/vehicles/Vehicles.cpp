/*
 * Gathers the registration of the car, race, camera and chase classes into one call. Each class
 * describes itself in its own static Register, and this code only passes the same registry to them
 * one after another.
 */
#include "game/vehicles/Vehicles.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/HUDPlayerSkillButton.h"
#include "game/vehicles/cameras/AutoCam.h"
#include "game/vehicles/cameras/AutoCamHorn.h"
#include "game/vehicles/car/CarAIControl.h"
#include "game/vehicles/car/CarAudio.h"
#include "game/vehicles/car/CarController.h"
#include "game/vehicles/car/CarHorns.h"
#include "game/vehicles/car/CarUserControl.h"
#include "game/vehicles/chase/Chase_Cadillac.h"
#include "game/vehicles/chase/Chase_Exit.h"
#include "game/vehicles/chase/Chase_Look.h"
#include "game/vehicles/chase/Chase_Opponents.h"
#include "game/vehicles/chase/Chase_Traffic.h"
#include "game/vehicles/chase/MG_Chase_Manager.h"
#include "game/vehicles/race/DuneBugged_Car.h"
#include "game/vehicles/race/DuneBugged_Look.h"
#include "game/vehicles/race/DuneBugged_RaceManager.h"
#include "game/vehicles/race/DuneBugged_Scenery.h"

namespace qor {

// A class added to these headers is not picked up by itself: it needs its own Register and a line
// here. The name it gets is the string inside its Register, as with "AutoCam", so renaming a C++
// class need not change the data.
void RegisterVehicles(engine::TypeRegistry& reg) {
  CarController::Register(reg);
  CarUserControl::Register(reg);
  CarAIControl::Register(reg);
  CarAudio::Register(reg);
  HornsCarAudio::Register(reg);
  // This class and WaypointProgressTracker have no header of their own name in the list above;
  // they come in through another of the included headers.
  WheelEffects::Register(reg);
  WaypointProgressTracker::Register(reg);
  DuneBugged_Car::Register(reg);
  DuneBugged_FinishChangeRoute::Register(reg);
  DuneBugged_GUI_Racer::Register(reg);
  DuneBugged_RaceManager::Register(reg);
  DuneBugged_CarAtlasManager::Register(reg);
  DuneBugged_CarAtlas::Register(reg);
  DuneBugged_CarShadowCaster::Register(reg);
  DuneBugged_RotationClamper::Register(reg);
  DuneBugged_Wheel::Register(reg);
  DuneBugged_Color::Register(reg);
  DuneBugged_ColorRandomizer::Register(reg);
  DuneBugged_Crowd::Register(reg);
  DuneBugged_DirectionArrow::Register(reg);
  DunebuggedObstacle::Register(reg);
  DuneBuggedGroundMaterial::Register(reg);
  DuneBuggedObstacle_Oil::Register(reg);
  AutoCam::Register(reg);
  AutoCamHorn::Register(reg);
  // The skill hint lives with the HUD; the chase is its first user, so it is registered here.
  HUDPlayerSkillButton::Register(reg);
  MG_Chase_Manager::Register(reg);
  Chase_Car::Register(reg);
  Chase_Cadillac::Register(reg);
  Chase_BOSS::Register(reg);
  Chase_Enemy::Register(reg);
  Chase_Motorbike::Register(reg);
  Chase_NPC_Spawner::Register(reg);
  Chase_Obstacle::Register(reg);
  Chase_DisableMobileTrigger::Register(reg);
  ChaseSkillIcon::Register(reg);
  MG_Chase_BG::Register(reg);
  // A separate type from DuneBugged_RotationClamper, so each needs its own registration.
  HornsCar_RotationClamper::Register(reg);
  Chase_ExitTrigger::Register(reg);
  Horns_StreetDecorations::Register(reg);
  Miami_Sky_BG::Register(reg);
  CarHornsController::Register(reg);
  CarHornsUserControl::Register(reg);
}

}  // namespace qor
