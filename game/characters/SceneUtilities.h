#pragma once
#include <string>
#include <vector>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
class Object;
class Renderer;
class BaseSprite;
class SpriteAnimator;
}  // namespace engine

namespace qor {

/// Sways its object around where it was enabled: sine on x, cosine on y.
class ObjectVibration : public engine::Component {
 public:
  engine::Vector2 screenOffset{-1.0f, 0.0f};
  float speed = 2.0f;
  engine::Vector3 startPos{0.0f};
  float t = 0.0f;

  void OnEnable() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// An endless strip scrolled along its local x, wrapping every tile width; its speed can ramp.
class TileScroller : public engine::Component {
 public:
  float speed = 0.0f;
  float tileWidth = 0.0f;
  bool _testChangeSpeed1 = false;
  float _testNewSpeed = -1.0f;
  float _testDuration = 5.0f;
  engine::Vector3 currentPos{0.0f}, startPos{0.0f};
  float offset = 0.0f;

  /// A linear ramp to `newSpeed` over `duration` seconds (0 or less: stops at once).
  void ChangeSpeed(float newSpeed, float duration);
  [[nodiscard]] bool changingSpeed() const { return _changingSpeed; }

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  bool _changingSpeed = false;
  float _tchange = 0.0f, _deltaDuration = 1.0f, _startSpeed = 0.0f, _endSpeed = 1.0f;
};

/// Circles (or ellipses) its object around where it started.
class CircularMover : public engine::Component {
 public:
  engine::Vector3 timeMul{1.0f, 1.0f, 0.0f};
  engine::Vector3 ampMul{1.0f, 1.0f, 0.0f};
  [[nodiscard]] const engine::Vector3& offset() const { return _offset; }
  float _time = 0.0f;

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Vector3 _originalPosition{0.0f}, _offset{0.0f};
};

/// Endless scenery: layers drift right by depth and renderers that leave the view on the left
/// jump ahead past its right edge.
class ScrollRecycler : public engine::Component {
 public:
  struct Layer {
    engine::Ref<engine::Object> transform;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    int extraPad = 0;
    float originalY = 0.0f, originalZ = 0.0f;
    /// Moves each renderer that fell behind the view's left edge ahead by a view and margins.
    void Recylce(int extraMargin, float lowestVisibleX);
  };
  std::vector<engine::Ref<engine::Object>> layers;
  engine::Ref<engine::Object> foreground;
  float speed = 1.0f;
  int extraMargin = 30;
  float parallaxFactor = 1.0f;
  float yOffset = 0.0f;

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void UpdateLayer(Layer& l, float dt, float lowestX);
  std::vector<Layer> _layers;
  float _minY = 0.0f, _maxX = 0.0f;
};

/// Scale driven by a curve over time.
class ScaleAnimationCurve : public engine::Component {
 public:
  engine::AnimationCurve animCurve;
  float mul = 1.0f;
  float _time = 0.0f;
  bool resetOnEnable = false;

  void OnEnable() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void Step();
};

/// Sorting order of the object's sprite, driven by an animated number.
class SetSortingLayer : public engine::Component {
 public:
  engine::Ref<engine::BaseSprite> _sprite;
  int startOrder = 0;
  float sortingOrder = 0.0f;

  void Awake() override { Take(); }
  void Start() override { Take(); }
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void Take();
};

/// Flickers a sprite between two colours and fades it toward `_off`.
class SpriteColorTremble : public engine::Component {
 public:
  engine::AnimationCurve trembleNoise, fadeOutCurve;
  engine::Vector3 speed{1.0f, 1.0f, 1.0f};
  engine::Ref<engine::BaseSprite> sprite;
  engine::Color colorA{1.0f}, colorB{1.0f};
  engine::Color _off{0.0f, 0.0f, 0.0f, 0.0f};
  float duration = 10.0f;

  void Start() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  float _speed = 0.0f, _time = 0.0f, _fadeOut = 0.0f;
};

/// A diagnostic for background sprites: logs their size and centre at start.
class SpriteSnapper : public engine::Component {
 public:
  static constexpr float BACKGROUND_SPRITE_PIXELS_IN_ONE_WORLD_UNIT = 20.0f;
  static constexpr float COS_30 = 0.5f;
  static constexpr float SIN_30 = 0.5f;
  static inline engine::Vector3 snap{20.0f, 10.0f, 10.0f};
  [[nodiscard]] static engine::Vector3 GetSnapPosition(const engine::Vector3& position);

  void Start() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Copies a source's world position (plus an offset) onto a target, axis by axis.
class SyncPosition : public engine::Component {
 public:
  engine::Ref<engine::Object> target, source;
  engine::Vector3 offset{0.0f};
  engine::Vector3 constraints{1.0f, 1.0f, 1.0f};

  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Shows one object of a list at a time, cycling every `delay` seconds.
class TicTac : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> objs;
  float delay = 1.0f;
  int _index = 0;

  void Awake() override;
  void OnEnable() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  engine::Routine Cycle();
  engine::RoutineHandle _routine;
};

/// Plays a random clip of a list on every animator whenever the first one stops.
class RandomAnimationsPlayer : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteAnimator>> animators;
  std::vector<std::string> animationsNames;

  void Start() override { PlayRandom(); }
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void PlayRandom();
};

/// Keeps an object on some platforms only.
class PlatformToggle : public engine::Component {
 public:
  enum class CALL_ON { AWAKE = 0, START = 1 };
  enum class MODE { DESTROY = 0, DISABLE = 1 };
  CALL_ON callOn = CALL_ON::AWAKE;
  MODE mode = MODE::DESTROY;
  bool PC = true, XBOXONE = true, PS4 = true, SWITCH = true, ANDROID = true, IOS = true;

  void Awake() override;
  void Start() override;
  void ToggleAll();
  void Toggle(bool toggle);
  static void Register(engine::TypeRegistry& reg);
};

/// Enables a component on some platforms only.
class PlatformComponentToggle : public engine::Component {
 public:
  enum class CALL_ON { AWAKE = 0, START = 1 };
  engine::Ref<engine::Component> component;
  CALL_ON callOn = CALL_ON::AWAKE;
  bool PC = true, XBOXONE = true, PS4 = true, SWITCH = true;

  void Awake() override;
  void Start() override;
  void ToggleAll();
  void Toggle(bool toggle);
  static void Register(engine::TypeRegistry& reg);
};

/// A marker for desktop builds; nothing on the mobile platform.
class PlatformToggle_STANDALONE : public engine::Component {
 public:
  bool toggle = true;
  static void Register(engine::TypeRegistry& reg);
};

void RegisterSceneUtilities(engine::TypeRegistry& reg);

}  // namespace qor
