#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class TypeRegistry;
class SpriteAnimator;
class SpriteAnimationClip;
class Renderer;
class BaseSprite;
class Object;
}  // namespace engine

namespace qor {

class Minigame_TRAINCHASE;

/// A horse with its rider drawn on it: sprite animators on the children "Horse", "MainSprite" (the
/// rider), "HorseShadow" and "Sella" (the saddle), each optional. The cutscene scripts run, walk and
/// stand it, each leaving it RUNNING (they move the horse themselves), with the hoof sounds on the
/// horse clips' frame events. The train chase also makes it jump, strikes it and reads its health.
class Horse : public engine::Component {
 public:
  enum class STATE { RUNNING = 0, JUMPING = 1, HIT = 2 };
  /// The chase that rides this horse; none for the cutscenes' horses.
  engine::Ref<Minigame_TRAINCHASE> minigame;
  std::string prefix = "wgorm";  ///< prefix of the rider's clips
  STATE state = STATE::RUNNING;
  float _jumpTime = 0.0f;
  float hp = 5.0f;
  float _maxhp = 5.0f;
  engine::Ref<engine::BaseSprite> hpBar;  ///< optional health bar
  float jumpHeight = 4.0f;
  float jumpTime = 0.8f;
  float flashFRQ = 0.0f;

  void Run();
  void Walk();
  void Idle();
  /// Only while RUNNING: the jump set from its start, JUMPING, a whinny.
  void Jump();
  /// A strike: HIT, one health less, the flashes and a second of walking pushed back.
  void HitAnimation();
  /// Health by difficulty: x3 on EASY, x1.25 on MEDIUM, as it is on HARD.
  void SetDifficulty();
  /// The height of the running jump's arc `t` seconds into it.
  [[nodiscard]] static float JumpArc(float t);

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);

 private:
  /// Plays the set: `clip` on the horse and its shadow, `clip` + "_sella" on the saddle, the
  /// prefix + `rider` on the rider.
  void PlaySet(const std::string& clip, const std::string& rider, float fps = 0.0f);
  void hAnimationEvent(engine::SpriteAnimator& animator, const engine::SpriteAnimationClip& clip, int frame);
  engine::Routine HitRoutine();

  engine::Ref<engine::SpriteAnimator> _horseAnim, _mainAnim, _shadowAnim, _sellaAnim;
  engine::Ref<engine::Renderer> _horseRenderer;
  bool _scaled = false;
};

/// Keeps a horse's shadow on the ground below it and shrinks it while the horse is in the air.
class HorseShadow : public engine::Component {
 public:
  engine::Vector3 localStartingPos{0.0f};
  void Awake() override;
  void LateUpdate() override;
  static void Register(engine::TypeRegistry& reg);
};

/// A barrel or crate that rolls and bounces toward the left of the screen, faster the higher it is.
class RollingBarrel : public engine::Component {
 public:
  enum class TYPE { BARREL = 0, CRATE = 1 };
  float speed = 4.0f;
  float _yForce = 3.0f;
  float _extraSpeed = 0.0f;
  engine::Ref<engine::BaseSprite> shadowRenderer;
  engine::Ref<engine::Object> destroyGO;
  engine::Ref<engine::Object> bounceGO;
  engine::Event<RollingBarrel*> OnExplode;
  TYPE type = TYPE::BARREL;
  /// Seconds it rolls before it breaks by itself, out of the way (0: until its chase removes it).
  float lifeTime = 0.0f;

  /// Breaks it: the debris left behind, OnExplode, the smash, the barrel gone.
  void Destroy();
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  float _time = 0.0f;
  bool _destroyed = false;
};

}  // namespace qor
