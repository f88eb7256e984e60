#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "game/core/LogicItem.h"
#include "game/ui/HUDArrowDirection.h"

namespace engine {
class AnimationPlayer;
class NavMeshObstacle;
class Collider;
}  // namespace engine

namespace qor {

class InteractiveItem;

class InteractiveItem;

/// Fires when the heroes reach, leave, pass or use something, or when time runs out; marks checkpoints.
class LTrigger : public LogicItem {
 public:
  bool GoOnPassX = true;
  std::string GoOnEnter;
  std::string GoOnLeave;
  std::string GoOnPressAction;
  std::string GoOnTimeout;
  bool enableHUDArrow = true;
  engine::Ref<engine::Object> forceArrowPosition;
  float timeout = 3000.0f;
  HUDArrowDirection::DIRECTION DefaultDirection = HUDArrowDirection::DIRECTION::RIGHT;
  bool triggerableFromPlayerAI = false;
  float t = 0.0f;
  bool isEasyCheckpoint = false;
  bool isMediumCheckpoint = false;
  bool enableArrowSound = true;
  std::vector<engine::Ref<engine::Object>> DisableOnCheckPointStart;
  std::vector<engine::Ref<engine::Object>> EnableOnCheckPointStart;

  void Awake() override;
  void Execute() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  [[nodiscard]] bool IsPlayer(engine::Collider& collider) const;
  void OnCheckpointIsLoaded();
  /// The interactive object on the trigger was used: the exit is followed and the object can't be
  /// used again.
  void OnInteraction(InteractiveItem* item);

 private:
  void Fire(const std::string& exit, const char* what);
  [[nodiscard]] HUDArrowDirection* Arrow() const;
};

/// The end of the level: level complete first, then the trigger behaviour.
class LEndLevel : public LTrigger {
 public:
  bool loadNextSceneWithoutLoadingScreen = false;
  void Execute() override;
};

/// Plays the node object's keyframe animation and follows exits at a time and at its end.
class LAnimation : public LogicItem {
 public:
  std::string GoOnEndAnimation;
  std::string GoOnAnimationFrame;
  float animFrame = 0.0f;
  void Awake() override;
  void Execute() override;
  void Update() override;

 private:
  engine::Ref<engine::AnimationPlayer> animation;
};

/// Switches the node object's navigation obstacle.
class LCollider : public LogicItem {
 public:
  bool colliderEnabledOnExecute = false;
  void Awake() override;
  void Execute() override;

 private:
  engine::Ref<engine::NavMeshObstacle> navMeshObstacle;
};

class LSwitchCharacter : public LogicItem {
 public:
  bool switchEnabledOnExecute = false;
};

class LGameArea : public LogicItem {};

/// Base of the cutscene nodes.
class LCutsecene : public LogicItem {
 public:
  std::string GoOnCutsceneEnd;
  /// Ends the running cutscene on its next step.
  void SkipCutscene();
};

void RegisterLogicNodes(engine::TypeRegistry& reg);

}  // namespace qor
