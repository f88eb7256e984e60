#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/base/Handle.h"
#include "engine/time/Routine.h"
#include "game/cutscenes/CutsceneScriptActions.h"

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

  QOR_SCRIPT_ACTION(MoveGVToTarget)
  QOR_SCRIPT_ACTION(SetTecniciEvil)
  QOR_SCRIPT_ACTION(EscapeVan)
  QOR_SCRIPT_ACTION(FadeOut)
  QOR_SCRIPT_ACTION(FadeIn)
  QOR_SCRIPT_ACTION(StopAIDirector)
  QOR_SCRIPT_ACTION(EnvironmentAudioOffice)
  QOR_SCRIPT_ACTION(BackToWaitingRoom)
  QOR_SCRIPT_ACTION(EnemiesEnter)
  QOR_SCRIPT_ACTION(MovePanel)
  QOR_SCRIPT_ACTION(ValixExit)
  QOR_SCRIPT_ACTION(SetFightMusic)
  QOR_SCRIPT_ACTION(SetIdleMusic)
  QOR_SCRIPT_ACTION(ShakeCamera)

  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine WalkToMarks();
  engine::Routine VanEscape();
  engine::Routine March();
  engine::Routine MovePanel();
  engine::Routine ValixExit();
  /// Each bad guy in turn (after a wait of `gap`) runs to his mark of `marks` in `seconds`.
  engine::Routine MarchTo(const std::vector<engine::Ref<engine::Object>>& marks, float gap, float seconds);
};

}  // namespace qor
