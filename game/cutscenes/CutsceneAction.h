#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class AnimationPlayer;
class Animator;
class Object;
class SpriteAnimator;
struct SpriteAnimationClip;
class TypeRegistry;
}  // namespace engine

namespace qor {

class Character;
class CharDialog;

enum class TimelineActionType {
  NOT_INITIALIZED = 0,
  TALK = 1,
  TASK_AI = 2,
  MOVE = 3,
  SOUND = 4,
  ANIMATION = 5,
  SPRITE_ANIMATION = 6,
  SCRIPT = 7
};

/// Kept for the editing view; play neither reads nor writes it.
enum class TimelineElementStatus { WAIT = 0, RUNNING = 1, PAUSED = 2, COMPLETED = 3 };

/// Marks an object as a cutscene actor and lists the kinds of action it accepts.
class CutsceneActor : public engine::Component {
 public:
  std::vector<TimelineActionType> AvailableTasks;
  bool isInitialized = false;
  void Init();
  void OnEnable() override { Init(); }
  static void Register(engine::TypeRegistry& reg);
};

/// One actor of a cutscene: a scene object by name, with an optional start mark.
struct TimeLineGuiActor {
  std::string name;
  /// Looked up by `name` among the active objects on first use when not set.
  engine::Ref<engine::Object> go;
  engine::Vector4 rect{0.0f, 0.0f, 100.0f, 25.0f};
  engine::Ref<CutsceneActor> Actor;
  /// (0, 0, 0): no mark.
  engine::Vector3 actorStartingPos{0.0f};

  TimeLineGuiActor() = default;
  TimeLineGuiActor(engine::Object* object, float x, float y);
  /// The object, found by name and remembered (none when no active object has the name).
  engine::Object* GetObject();
  /// The object's Character (none without object or character).
  Character* GetCharacter();
  [[nodiscard]] bool HasMark() const;
};

/// One timed element of a timeline; its window is [startTime, startTime + duration].
struct TimelineElement {
  TimelineElementStatus status = TimelineElementStatus::WAIT;
  float startingPosInTrack = 0.0f;
  TimeLineGuiActor actor;
  int track = 0;
  float startTime = 0.0f;
  float endTime = 0.0f;
  float duration = 0.0f;

  TimelineElement() = default;
  TimelineElement(const TimelineElement&) = default;
  TimelineElement& operator=(const TimelineElement&) = default;
  TimelineElement(const TimeLineGuiActor& a, int trk, float posInTrack, float start, float dur)
      : startingPosInTrack(posInTrack), actor(a), track(trk), startTime(start), duration(dur) {}
  virtual ~TimelineElement() = default;
  virtual void InitParentVars() {}
  [[nodiscard]] float windowEnd() const { return startTime + duration; }
};

/// The stored record of one action: a kind and three parameter lists the kind reads.
struct CutsceneAction : TimelineElement {
  TimelineActionType myType = TimelineActionType::NOT_INITIALIZED;
  std::vector<engine::Vector3> Vector3List;
  std::vector<std::string> stringList;
  std::vector<float> floatList;

  CutsceneAction() = default;
  CutsceneAction(const CutsceneAction&) = default;
  CutsceneAction& operator=(const CutsceneAction&) = default;
  virtual void Start();
  virtual void End() {}
  virtual void Step(float /*time*/) {}
  /// The kind's display colour.
  [[nodiscard]] engine::Vector4 myColor() const;
  /// Element 0 of the string list ("" when missing).
  [[nodiscard]] const std::string& Name0() const;

 protected:
  /// Copies the record into this kind (run by each kind's constructor from a record).
  void CopyRecord(const CutsceneAction& record);
};

/// A speech balloon over the actor for the window; press-to-continue freezes the cutscene clock.
struct CutsceneAction_TALK : CutsceneAction {
  engine::Ref<CharDialog> currentDialogue;
  bool isStarted = false;
  explicit CutsceneAction_TALK(const CutsceneAction& record);
  void InitParentVars() override;
  [[nodiscard]] const std::string& DialogueID() const { return Name0(); }
  [[nodiscard]] bool PressToSkip() const { return !floatList.empty() && floatList[0] == 0.0f; }
  void SetPressToSkip(bool v);
  void Start() override;
  void Step(float time) override;

 private:
  [[nodiscard]] bool Shows(const CharDialog* d) const;
};

/// Carries an AI task id only.
struct CutsceneAction_TASK_AI : CutsceneAction {
  explicit CutsceneAction_TASK_AI(const CutsceneAction& record);
  void InitParentVars() override;
  [[nodiscard]] const std::string& TASK_ID() const { return Name0(); }
  void Start() override {}
};

/// A straight move of the actor from the start to the end position over the window.
struct CutsceneAction_MOVE : CutsceneAction {
  bool isStarted = false;
  bool isMoving = false;
  /// Seconds the limping walk has stood still.
  float zoppoTimer = 0.0f;
  explicit CutsceneAction_MOVE(const CutsceneAction& record);
  void InitParentVars() override;
  [[nodiscard]] const engine::Vector3& StartMovePosition() const { return Vector3List[0]; }
  [[nodiscard]] const engine::Vector3& EndMovePosition() const { return Vector3List[1]; }
  void Start() override;
  void Step(float time) override;

 private:
  void Put(const engine::Vector3& p);
};

/// One audio event at the actor when the action starts.
struct CutsceneAction_SOUND : CutsceneAction {
  bool soundPlayed = false;
  explicit CutsceneAction_SOUND(const CutsceneAction& record);
  void InitParentVars() override;
  [[nodiscard]] const std::string& AudioEventName() const { return Name0(); }
  void Start() override;
};

/// A keyframe clip or animator state on a prop.
struct CutsceneAction_ANIMATION : CutsceneAction {
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::AnimationPlayer> animation;
  explicit CutsceneAction_ANIMATION(const CutsceneAction& record);
  void InitParentVars() override;
  [[nodiscard]] const std::string& AnimationID() const { return Name0(); }
  void Start() override;
};

/// A sprite clip shown frame by frame from the cutscene clock.
struct CutsceneAction_SPRITE_ANIMATION : CutsceneAction {
  engine::Ref<engine::SpriteAnimator> animator;
  engine::Ref<Character> character;
  const engine::SpriteAnimationClip* clip = nullptr;
  bool isAnimationPlaying = false;
  bool isMurelAnimation = false;
  explicit CutsceneAction_SPRITE_ANIMATION(const CutsceneAction& record);
  void InitParentVars() override;
  [[nodiscard]] const std::string& AnimationID() const { return Name0(); }
  void CheckIfIsMurelAnimation();
  float GetClipDuration();
  void Start() override {}
  void End() override;
  void Step(float time) override;

 private:
  void RestPose();
};

/// Calls `<ScriptName>_Start` and, on the first step after its window, `<ScriptName>_End` on the
/// actor's level script.
struct CutsceneAction_SCRIPT : CutsceneAction {
  bool isUpdating = false;
  bool isStarted = false;
  explicit CutsceneAction_SCRIPT(const CutsceneAction& record);
  void InitParentVars() override;
  [[nodiscard]] const std::string& ScriptName() const { return Name0(); }
  void Start() override;
  void End() override;
  void Step(float time) override;

 private:
  void Call(const std::string& suffix);
};

/// The action of the record's kind; none for NOT_INITIALIZED or an unknown kind.
std::unique_ptr<CutsceneAction> EvolveAction(const CutsceneAction& record);

void RegisterCutsceneActions(engine::TypeRegistry& reg);

}  // namespace qor
