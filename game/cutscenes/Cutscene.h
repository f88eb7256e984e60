#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/LogicNodes.h"
#include "game/cutscenes/CutsceneAction.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

class CameraArea;
class Character;
class HUDButtonHint;

/// A story scene of a level, run as a level-logic node: it takes both heroes out of play, puts the
/// actors on their marks, plays its timeline on a clock of its own that the players can hold and
/// speed up, then gives the heroes back and follows GoOnCutsceneEnd.
class Cutscene : public LCutsecene {
 public:
  enum class GormAndValixIntroType { WALK = 0, WARP = 1 };

  /// The resource template of the skip hint.
  static constexpr const char* kSkipHintTemplate = "HUD/HUDButtonHint_SKIP";
  /// The cutscene playing now (none between cutscenes).
  static inline engine::Ref<Cutscene> currentCutscene;
  /// Viewport point of the skip hint.
  static inline engine::Vector3 skipBtPosition{0.92f, 0.1f, 0.0f};

  bool ShowMobileInputAtEnd = true;
  float waitForSkip = 1.0f;
  bool isSkippable = true;
  bool IsStarted = false;
  std::vector<engine::Ref<Character>> DisabledNavMeshAgentsList;
  bool cameraFollowCharactersDuringIntro = true;
  GormAndValixIntroType gormAndValixIntroType = GormAndValixIntroType::WALK;
  bool fadeOut = false;
  float fadeOutAfter = 0.0f;
  float fadeOutDuration = 0.0f;
  bool fadeIn = false;
  float fadeInDelay = 0.0f;
  float fadeInDuration = 0.0f;
  engine::Ref<CameraArea> previousArea;
  int TRACK_USED = 1;
  /// The timeline as authored: one record per action.
  std::vector<CutsceneAction> TimelineActions;
  int iTimelineAction = 0;
  std::vector<TimeLineGuiActor> Actors;
  float Timer = 0.0f;
  bool Paused = false;
  engine::Ref<HUDButtonHint> skipBt;
  bool isAccelerated = false;
  bool startCheckInput = false;
  engine::Tween twTime;
  /// The input player being read (-1 before the first read).
  int tPlayer = -1;
  /// 1 running, 0 held by a press-to-continue balloon.
  float cutsceneTimescale = 1.0f;
  float duration = 30.0f;
  /// A timeline file (content/timelines/) whose actions join TimelineActions at the first activation.
  std::string timeline;

  /// The timeline has started and neither the node nor the game is paused.
  [[nodiscard]] bool IsRunning() const;
  /// The actions of this activation, sorted by start time.
  [[nodiscard]] const std::vector<std::unique_ptr<CutsceneAction>>& actions() const { return _actions; }

  void Execute() override;
  engine::Routine InitCutsceneForPlay();
  engine::Routine StartingCutsceneFXs();
  void SortActionsOnTimeline();
  void Play();
  void UpdateActionsSteps(float time);
  void End();

  /// A player's continue: lets a held clock run and closes the balloons holding it.
  void Continue();
  /// Runs the clock and the game at `factor` while a player holds the skip input.
  void Accelerate(float factor);
  /// Eases the game's time scale from `factor` back to 1 over 2 s.
  void Release(float factor);

  void Update() override;
  void OnDestroy() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  bool _timelineRead = false;
  [[nodiscard]] engine::Vector3 GetMoveVector(Character& character, const engine::Vector3& target) const;
  static void FallbackCharacterStateToIdle(Character& character);
  void OnPlay();
  void OnEnd();
  void UpdateCutsceneInput();
  void UpdateCutsceneInputMobile();
  void UpdateCutscene();
  /// One placement pass over the actors; false while a hero still walks to his mark.
  bool PlaceActors();
  void PutEveryActorOnItsMark(bool cameraToo);

  bool _running = false;
  std::vector<std::unique_ptr<CutsceneAction>> _actions;
};

void RegisterCutscenes(engine::TypeRegistry& reg);

}  // namespace qor
