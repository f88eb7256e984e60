#pragma once
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class BaseSprite;
class Camera;
class TypeRegistry;
class Transform;
}  // namespace engine

namespace qor {

class Character;

/// The pointing hand that shows where to go: at a screen edge, or over a target, bobbing. One per
/// gameplay scene; shown means its sprite is enabled. Obeys the level's hint switch.
class HUDArrowDirection : public engine::Component {
 public:
  enum class DIRECTION { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
  /// Set by callers before Show.
  DIRECTION direction = DIRECTION::RIGHT;
  /// Point at it instead of the screen edge (none: the edge).
  engine::Ref<engine::Object> target;
  /// Bobbing amplitude (screen units) and angular speed (radians per second).
  float len = 20.0f;
  float speed = 10.0f;
  /// The sound played when the hand is still shown some seconds after a Show with sound.
  static constexpr const char* kHandSound = "event:/GeneralSFX/Hand";
  static constexpr float kSoundDelay = 7.0f;

  /// The last hand initialised through the base Initialize.
  [[nodiscard]] static HUDArrowDirection* Instance() { return _instance.Get(); }
  static void SetInstance(HUDArrowDirection* a) { _instance = a; }

  /// Finds the sprite and the cameras and goes to the screen layer (run at creation).
  virtual void Initialize();
  /// Shows the hand while hints are on; with sound, the hand sound plays 7 s later if still shown.
  void Show(bool enableSound);
  void PlaySound();
  void Hide();
  [[nodiscard]] bool IsVisible() const;
  void SetTarget(engine::Transform* t);

  /// The position computed in the last step, before the offset.
  [[nodiscard]] const engine::Vector3& screenPos() const { return _screenPos; }
  [[nodiscard]] engine::BaseSprite* sprite() const { return _sprite.Get(); }

  void Awake() override { Initialize(); }
  void FixedUpdate() override;

  static void Register(engine::TypeRegistry& reg);

 protected:
  void FindCameras();
  void SetDirection(DIRECTION d);
  void SetDirectionAndTarget();
  engine::Vector3 ApplyAnim(engine::Vector3 p);
  void Turn(DIRECTION d);

  engine::Ref<engine::Camera> _renderCam;
  engine::Ref<engine::Object> _screenCamera;
  engine::Vector3 _screenQuadScale{1280.0f, 720.0f, 0.0f};
  engine::Vector3 _screenPos{0.0f};
  engine::Ref<engine::BaseSprite> _sprite;
  float _t = 0.0f;
  engine::Vector3 _offset{0.0f};

 private:
  engine::Routine DelayedSound();
  static inline engine::Ref<HUDArrowDirection> _instance;
};

/// The arrow over a downed hero: points down at him, bobbing, three times faster while his partner
/// is within reviving distance.
class HUDStunnedFriendHint : public HUDArrowDirection {
 public:
  static constexpr const char* kTemplate = "Prefabs/HUDStunnedFriendHint";
  static constexpr float kReviveDistance = 3.0f;
  engine::Ref<Character> stunnedCharacter;

  void Initialize() override;
  void Update() override;

  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
