#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Object;
class SpriteAnimator;
class SpriteAnimationClip;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// The film director in his chair on the set: a loop of clips (each looping clip held 3 s, the
/// others until they end), the megaphone shown and hidden by his clips' frame events, and the
/// film-set script making him stand up (StopAI) and sit down again (StartAI).
class DirectorAI : public engine::Component {
 public:
  engine::Ref<engine::SpriteAnimator> animator;
  engine::Ref<engine::Object> megafono;
  std::vector<std::string> animations;
  engine::Vector3 standUpOffset{0.0f};
  float _t = 0.0f;
  float _timeLoop = 3.0f;
  int _currentAnimation = 0;
  bool _stop = false;

  void Start() override;
  void Update() override;

  /// He stops his cycle and stands up ("standup", then "idle").
  void StopAI();
  /// He goes back to his seat ("sitdown", then the cycle from where it was).
  void StartAI();

  static void Register(engine::TypeRegistry& reg);

 private:
  void NextAnimation();
  void Play(const std::string& clip);
  void OnClipCompleted(const engine::SpriteAnimationClip& clip);
  void OnFrameEvent(const engine::SpriteAnimationClip& clip, int frame);
};

}  // namespace qor
