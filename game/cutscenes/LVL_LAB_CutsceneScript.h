#pragma once
#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScript.h"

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

#define QOR_LAB_ACTION(X)                   \
  void X##_Start(CutsceneAction_SCRIPT& a); \
  void X##_End(CutsceneAction_SCRIPT& a);
  QOR_LAB_ACTION(Miao)
  QOR_LAB_ACTION(Shake)
  QOR_LAB_ACTION(FastFade)
  QOR_LAB_ACTION(PilotaUnoFadeOut)
  QOR_LAB_ACTION(PilotaDueFadeOut)
  QOR_LAB_ACTION(ValixFadeOut)
  QOR_LAB_ACTION(ValixFadeIn)
  QOR_LAB_ACTION(GormFadeIn)
  QOR_LAB_ACTION(GormFadeOut)
  QOR_LAB_ACTION(Fade)
  QOR_LAB_ACTION(EntranceFade)
  QOR_LAB_ACTION(LabStart)
  QOR_LAB_ACTION(GormLadder)
  QOR_LAB_ACTION(ValixLadder)
  QOR_LAB_ACTION(GormJump)
  QOR_LAB_ACTION(ValixJump)
  QOR_LAB_ACTION(SecurityRoom_EnemiesFall)
  QOR_LAB_ACTION(SecurityRoom_GormJump)
  QOR_LAB_ACTION(SecurityRoom_ValixJump)
  QOR_LAB_ACTION(ToggleCam)
  QOR_LAB_ACTION(AnalogPP)
  QOR_LAB_ACTION(DocColpito)
  QOR_LAB_ACTION(WcTowel)
  QOR_LAB_ACTION(WcElevator)
  QOR_LAB_ACTION(EndLevel)
  QOR_LAB_ACTION(EnemyJumpOnElevator)
  QOR_LAB_ACTION(EnemyJumpOnElevator2)
  QOR_LAB_ACTION(EnemyJumpOnElevator3)
  QOR_LAB_ACTION(EnemyJumpOnElevator4)
  QOR_LAB_ACTION(Alarm)
  QOR_LAB_ACTION(OpenElevatorDoor)
#undef QOR_LAB_ACTION

  static void Register(engine::TypeRegistry& reg);

 private:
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
