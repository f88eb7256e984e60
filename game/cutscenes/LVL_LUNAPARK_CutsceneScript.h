#pragma once
#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScript.h"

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

#define QOR_LUNAPARK_ACTION(X)             \
  void X##_Start(CutsceneAction_SCRIPT& a); \
  void X##_End(CutsceneAction_SCRIPT& a);
  QOR_LUNAPARK_ACTION(EndLevel)
  QOR_LUNAPARK_ACTION(CrowdSound)
  QOR_LUNAPARK_ACTION(SpeakerTalk)
  QOR_LUNAPARK_ACTION(SpeakerEscape)
  QOR_LUNAPARK_ACTION(GormJump)
  QOR_LUNAPARK_ACTION(ValixAttack)
  QOR_LUNAPARK_ACTION(GormAttack)
  QOR_LUNAPARK_ACTION(StopHorses)
  QOR_LUNAPARK_ACTION(TamarroOn)
  QOR_LUNAPARK_ACTION(TamarroOff)
  QOR_LUNAPARK_ACTION(TamarroAching)
  QOR_LUNAPARK_ACTION(TicketsShow)
  QOR_LUNAPARK_ACTION(ArcadeExit)
  QOR_LUNAPARK_ACTION(HorrorHouseExit)
  QOR_LUNAPARK_ACTION(ValixJump)
  QOR_LUNAPARK_ACTION(MomAndBimba)
  QOR_LUNAPARK_ACTION(ExitBumpercars)
  QOR_LUNAPARK_ACTION(GormColpisceKnacks)
#undef QOR_LUNAPARK_ACTION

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
