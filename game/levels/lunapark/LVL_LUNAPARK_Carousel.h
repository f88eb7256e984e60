#pragma once
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/items/InteractiveItem.h"

namespace engine {
class BaseSprite;
class Object;
class SpriteAnimator;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// One horse of the carousel: it turns on a slanted ellipse about the ride's centre, shown from
/// sixteen directions, bobbing on its pole; the pole darkens toward the back and the shadow fades
/// as the horse rises.
class LVL_LUNAPARK_CarouselHorse : public engine::Component {
 public:
  engine::Ref<engine::Object> center;
  float radius = 2.0f;
  float speed = 4.0f;
  float offset = 0.0f;
  float updownSpeed = 2.0f;
  float updownMag = 2.0f;
  float updownOffset = 0.0f;
  engine::Vector3 _pos{0.0f};
  engine::Ref<engine::SpriteAnimator> horseAnimator;
  engine::Ref<engine::BaseSprite> horseShadow;
  float _time = 0.0f;
  int frame = 0;
  bool stopped = false;

  [[nodiscard]] float angle() const { return _angle; }
  /// Back to the start angle on the next step.
  void StopRotation();
  /// The frame (0 to 15) a horse at `angleDegrees` shows.
  [[nodiscard]] static int FrameOf(float angleDegrees);
  /// One step of `dt` seconds (the frame step runs it with the frame's delta).
  void Step(float dt);

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  float _angle = 0.0f;
  engine::Ref<engine::BaseSprite> _stickRenderer;
};

/// The ride: its speed (degrees per second) goes to every horse each frame.
class LVL_LUNAPARK_Carousel : public engine::Component {
 public:
  float speed = 100.0f;
  std::vector<engine::Ref<LVL_LUNAPARK_CarouselHorse>> horses;

  /// Every horse back to its start angle.
  void BringToStopPos();
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Enabled, it puts the horses back to their start angles and slows the ride to a stop, 20 degrees
/// per second each second.
class LVL_LUNAPARK_StopCarousel : public engine::Component {
 public:
  engine::Ref<LVL_LUNAPARK_Carousel> carousel;
  bool stop = true;

  void Awake() override;
  void FixedUpdate() override;
  static void Register(engine::TypeRegistry& reg);
};

/// The lever beside the carousel: a good hero works it with his "action" clip; the level hears
/// the end of the interaction through a trigger on the same object.
class LVL_LUNAPARK_CarouselSwitch : public InteractiveItem {
 public:
  std::string sfx;

  [[nodiscard]] bool CanInteract(Character* character) const override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 protected:
  void Initialize() override {}
  void Begin() override;
};

/// The ferris wheel behind the park: its parts turn together about z.
class LVL_LUNAPARK_FerrisWheel : public engine::Component {
 public:
  engine::Ref<engine::Object> cab, vertical_front, vertical_back, horizontal;
  float speed = 10.0f;
  engine::Quaternion currentRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Keeps its object upright whatever its parent's turn (the wheel's gondolas).
class LVL_LUNAPARK_LockRotation : public engine::Component {
 public:
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
