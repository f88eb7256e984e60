#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScript.h"

namespace engine {
class Object;
class TypeRegistry;
}  // namespace engine

namespace qor {

class DirectorAI;
class EnvironmentAudio;

/// The film set's cutscene script: the heroes walking up to their marks in the waiting room, the
/// ambience of the waiting room and the office, the technicians turning hostile, the director
/// standing up for a scene and sitting down after it, the bad guys marching to and fro before
/// their mini-boss walks in, the panel Gorm knocks over, the heroes walking off, the van escaping,
/// the music, fades and a camera shake. Its routines run on `Game`.
class LVL_SET_CutsceneScript : public CutsceneScript {
 public:
  engine::Ref<EnvironmentAudio> environmentAudio;
  engine::Ref<engine::Object> van;
  engine::Ref<DirectorAI> directorAI;
  engine::Ref<Character> miniboss;
  std::vector<engine::Ref<Character>> enemies;
  std::vector<engine::Ref<engine::Object>> startPositions, middlePositions, rightPositions, leftPositions;
  engine::Ref<engine::Object> ENEMYGROUP4;
  std::vector<engine::Ref<Character>> enemyGroup04Chars;
  engine::EventInstance _eventInstance;
  engine::Ref<engine::Object> panelHide;
  engine::Ref<EnvironmentAudio> environmentMusic;
  std::string fightMusic, idleMusic;

#define QOR_SET_ACTION(X)                   \
  void X##_Start(CutsceneAction_SCRIPT& a); \
  void X##_End(CutsceneAction_SCRIPT& a);
  QOR_SET_ACTION(MoveGVToTarget)
  QOR_SET_ACTION(SetTecniciEvil)
  QOR_SET_ACTION(EscapeVan)
  QOR_SET_ACTION(FadeOut)
  QOR_SET_ACTION(FadeIn)
  QOR_SET_ACTION(StopAIDirector)
  QOR_SET_ACTION(EnvironmentAudioOffice)
  QOR_SET_ACTION(BackToWaitingRoom)
  QOR_SET_ACTION(EnemiesEnter)
  QOR_SET_ACTION(MovePanel)
  QOR_SET_ACTION(ValixExit)
  QOR_SET_ACTION(SetFightMusic)
  QOR_SET_ACTION(SetIdleMusic)
  QOR_SET_ACTION(ShakeCamera)
#undef QOR_SET_ACTION

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine WalkToMarks();
  engine::Routine VanEscape();
  engine::Routine March();
  engine::Routine MovePanel();
  engine::Routine ValixExit();
  /// Each bad guy in turn (after a wait of `gap`) runs to his mark of `marks` in `seconds`.
  engine::Routine MarchTo(const std::vector<engine::Ref<engine::Object>>& marks, float gap, float seconds);
  void Run(engine::Routine r);
};

}  // namespace qor
