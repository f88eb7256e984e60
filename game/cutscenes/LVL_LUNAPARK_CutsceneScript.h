#pragma once
#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScriptActions.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The fun park's ticket display: shown when the punching ball is smashed and by the park's script.
class LVL_LUNAPARK_tickets : public engine::Component {
 public:
  engine::Ref<engine::Object> drawer;
  void Show();
  void Hide();
  static void Register(engine::TypeRegistry& reg);
};

/// The fun park's cutscene script: the presenter talking and running off, the crowd, the carousel
/// stopping, the strongman's idle clips, the tickets and the heroes' landing and blows. It ends no
/// level, starts no minigame and plugs no chart; its routines run on `Game`, so they outlive the
/// cutscene that started them.
class LVL_LUNAPARK_CutsceneScript : public CutsceneScript {
 public:
  using Vector3 = engine::Vector3;
  static constexpr const char* kCrowd = "event:/LEVELS/LUNAPARK/ENVIROMENT/BigCrowd";
  static constexpr const char* kMusic = "event:/MUSIC/Virido_LOOP";

  engine::EventInstance crowd_event;
  engine::Ref<Character> speaker;
  engine::Ref<Character> valix_target_1, valix_target_2, gorm_target_1, gorm_target_2;
  engine::Ref<engine::Object> MinibossPosExitBumpercars, GormPosExitBumpercars, ValixPosExitBumpercars;
  engine::Ref<Character> Miniboss;
  /// Where the heroes come out of the horror house.
  Vector3 GormPosExitHorrorHouse{223.58f, 0.0f, 2.33f};
  Vector3 ValixPosExitHorrorHouse{225.55f, 0.0f, 2.09f};

  QOR_SCRIPT_ACTION(EndLevel)
  QOR_SCRIPT_ACTION(CrowdSound)
  QOR_SCRIPT_ACTION(SpeakerTalk)
  QOR_SCRIPT_ACTION(SpeakerEscape)
  QOR_SCRIPT_ACTION(GormJump)
  QOR_SCRIPT_ACTION(ValixAttack)
  QOR_SCRIPT_ACTION(GormAttack)
  QOR_SCRIPT_ACTION(StopHorses)
  QOR_SCRIPT_ACTION(TamarroOn)
  QOR_SCRIPT_ACTION(TamarroOff)
  QOR_SCRIPT_ACTION(TamarroAching)
  QOR_SCRIPT_ACTION(TicketsShow)
  QOR_SCRIPT_ACTION(ArcadeExit)
  QOR_SCRIPT_ACTION(HorrorHouseExit)
  QOR_SCRIPT_ACTION(ValixJump)
  QOR_SCRIPT_ACTION(MomAndBimba)
  QOR_SCRIPT_ACTION(ExitBumpercars)
  QOR_SCRIPT_ACTION(GormColpisceKnacks)

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine SpeakerTalkRoutine();
  engine::Routine SpeakerEscapeRoutine();
  engine::Routine StopHorsesRoutine();
  engine::Routine ArcadeExitRoutine();
  engine::Routine HorrorHouseExitRoutine();
  engine::Routine ExitBumpercarsRoutine();
  engine::Routine GormColpisceKnacksRoutine();
};

}  // namespace qor
