#pragma once
#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScriptActions.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// The laboratory's cutscene script: fades and shakes, the heroes' descent on the ladder, the
/// knock-downs at the entrance and in the security room, the monitors' views, the washroom lift,
/// the elevator's four enemy waves, the alarm (the heroes run off while the screen flashes) and the
/// elevator door (the stealth achievement when no alarm was raised). Its routines run on `Game`.
class LVL_LAB_CutsceneScript : public CutsceneScript {
 public:
  bool gormIsMovingDownOnTheLadder = false;
  bool valixIsMovingDownOnTheLadder = false;
  engine::Ref<Character> enemy;
  engine::EventInstance wcElevatorSound;

  QOR_SCRIPT_ACTION(Miao)
  QOR_SCRIPT_ACTION(Shake)
  QOR_SCRIPT_ACTION(FastFade)
  QOR_SCRIPT_ACTION(PilotaUnoFadeOut)
  QOR_SCRIPT_ACTION(PilotaDueFadeOut)
  QOR_SCRIPT_ACTION(ValixFadeOut)
  QOR_SCRIPT_ACTION(ValixFadeIn)
  QOR_SCRIPT_ACTION(GormFadeIn)
  QOR_SCRIPT_ACTION(GormFadeOut)
  QOR_SCRIPT_ACTION(Fade)
  QOR_SCRIPT_ACTION(EntranceFade)
  QOR_SCRIPT_ACTION(LabStart)
  QOR_SCRIPT_ACTION(GormLadder)
  QOR_SCRIPT_ACTION(ValixLadder)
  QOR_SCRIPT_ACTION(GormJump)
  QOR_SCRIPT_ACTION(ValixJump)
  QOR_SCRIPT_ACTION(SecurityRoom_EnemiesFall)
  QOR_SCRIPT_ACTION(SecurityRoom_GormJump)
  QOR_SCRIPT_ACTION(SecurityRoom_ValixJump)
  QOR_SCRIPT_ACTION(ToggleCam)
  QOR_SCRIPT_ACTION(AnalogPP)
  QOR_SCRIPT_ACTION(DocColpito)
  QOR_SCRIPT_ACTION(WcTowel)
  QOR_SCRIPT_ACTION(WcElevator)
  QOR_SCRIPT_ACTION(EndLevel)
  QOR_SCRIPT_ACTION(EnemyJumpOnElevator)
  QOR_SCRIPT_ACTION(EnemyJumpOnElevator2)
  QOR_SCRIPT_ACTION(EnemyJumpOnElevator3)
  QOR_SCRIPT_ACTION(EnemyJumpOnElevator4)
  QOR_SCRIPT_ACTION(Alarm)
  QOR_SCRIPT_ACTION(OpenElevatorDoor)

  static void Register(engine::TypeRegistry& reg);

 private:
  /// Starts `r` on `Game`, owned by the game: unlike the other levels' scripts, the routines run on
  /// past this script (those that need it hold a handle to it and stop when it is gone).
  void Run(engine::Routine r);
  engine::Routine Ladder(bool gorm);
  engine::Routine GormJumpRoutine();
  engine::Routine ValixJumpRoutine();
  engine::Routine EnemiesFallRoutine();
  engine::Routine SecurityJump(bool gorm);
  engine::Routine ToggleCamRoutine();
  engine::Routine Wave1();
  engine::Routine Wave2();
  engine::Routine Wave3();
  engine::Routine Wave4();
  engine::Routine AlarmTint();
  engine::Routine AlarmRunAway();
  engine::Routine ShakeRoutine();
};

}  // namespace qor
