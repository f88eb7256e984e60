#pragma once
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class SpriteAnimator;
class SpriteAnimationClip;
}  // namespace engine

namespace qor {

/// A horse with its rider drawn on it: sprite animators on the children "Horse", "MainSprite" (the
/// rider), "HorseShadow" and "Sella" (the saddle), each optional. What the cutscene scripts ask of it:
/// run, walk and stand, each leaving it RUNNING (they move the horse themselves), with the hoof
/// sounds on the horse clips' frame events. The train chase's jumps, hits and health are to come.
class Horse : public engine::Component {
 public:
  enum class STATE { RUNNING = 0, JUMPING = 1, HIT = 2 };
  std::string prefix = "wgorm";  ///< prefix of the rider's clips
  STATE state = STATE::RUNNING;

  void Run();
  void Walk();
  void Idle();

  void Awake() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  /// Plays the set: `clip` on the horse and its shadow, `clip` + "_sella" on the saddle, the
  /// prefix + `rider` on the rider.
  void PlaySet(const std::string& clip, const std::string& rider);
  void hAnimationEvent(engine::SpriteAnimator& animator, const engine::SpriteAnimationClip& clip, int frame);

  engine::Ref<engine::SpriteAnimator> _horseAnim, _mainAnim, _shadowAnim, _sellaAnim;
};

}  // namespace qor
