#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

/// A state machine over keyframe clips, loaded from a JSON controller in content/animations/:
/// states by name with a clip each, and transitions taken on a trigger and/or at a normalised exit
/// time. Transitions are immediate (no cross-fade).
class AnimatorController {
 public:
  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  ///< may be none (an empty state)
    float speed = 1;
  };
  struct Transition {
    std::string from;     ///< a state name, or "*" for any state
    std::string to;
    std::string trigger;  ///< empty: no trigger needed
    float exitTime = -1;  ///< normalised time to leave at; below 0: none
  };
  std::string name;
  std::string defaultState;
  std::vector<State> states;
  std::vector<Transition> transitions;

  /// Builds a controller from JSON; nullptr (logged) when broken. Transitions to unknown states are
  /// dropped with a warning, and so are transitions that have neither trigger nor exit time.
  static std::shared_ptr<AnimatorController> FromJson(const std::string& text, const std::string& file);
  /// Through Resources ("animations/<name>"); nullptr (logged) when missing or broken.
  static std::shared_ptr<AnimatorController> Load(const std::string& path);
  [[nodiscard]] const State* FindState(const std::string& stateName) const;
};

void RegisterAnimatorControllerLoader();

/// Plays a controller's states on its object: Play(state), triggers, current state and time.
/// Advances on scaled time in Engine::Phase::Animation.
class Animator : public Component {
 public:
  /// Resource path of the controller.
  std::string controller;
  float speed = 1.0f;

  Animator();
  ~Animator() override;
  void Awake() override;
  void Start() override;

  /// Switches to `stateName` from its beginning (`normalizedTime` into it); false (logged) when unknown.
  bool Play(const std::string& stateName, float normalizedTime = 0.0f);
  /// Sets a trigger; it stays set until a transition uses it or ResetTrigger.
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  [[nodiscard]] bool IsTriggerSet(const std::string& trigger) const { return triggers_.count(trigger) > 0; }

  [[nodiscard]] const std::string& currentStateName() const { return state_; }
  [[nodiscard]] bool IsInState(const std::string& stateName) const { return state_ == stateName; }
  /// Seconds in the current state over its clip's length (beyond 1 for a looping clip).
  [[nodiscard]] float normalizedTime() const;
  /// Length of the clip named `clipName` in the controller (0 when there is none).
  [[nodiscard]] float ClipLength(const std::string& clipName) const;
  /// The first controller clip named `clipName` (nullptr when none).
  [[nodiscard]] std::shared_ptr<AnimationClip> FindClip(const std::string& clipName) const;
  /// The controller's clips in state order.
  [[nodiscard]] std::vector<std::shared_ptr<AnimationClip>> clips() const;
  /// Uses a controller made in code.
  void SetController(std::shared_ptr<AnimatorController> c);
  [[nodiscard]] const std::shared_ptr<AnimatorController>& runtimeController() const;

  /// Advances by `delta`, takes due transitions and writes the pose (the animation phase calls it).
  void Advance(float delta);

  static void Register(TypeRegistry& reg);
  static const std::vector<Animator*>& All();

 private:
  void LoadController() const;
  void Enter(const AnimatorController::State& s, float normalizedTime);
  bool TakeTransition();
  mutable std::shared_ptr<AnimatorController> ctrl_;
  mutable bool loaded_ = false;
  mutable std::string loadedPath_;
  std::string state_;
  float stateTime_ = 0;
  std::set<std::string> triggers_;
};

}  // namespace engine
