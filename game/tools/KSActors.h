#pragma once
#include <string>
#include <vector>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Bloom;
class MeshRenderer;
class Object;
class Renderer;
class SpriteAnimator;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace qor {

/// Moves `target` through its waypoints at `speed` once its object is enabled (restarting from the
/// first one each time), passing every waypoint it is already close to in the same frame.
class KSMoveTimeline : public engine::Component {
 public:
  engine::Ref<engine::Object> target;
  std::vector<engine::Ref<engine::Object>> waypoints;
  float speed = 1.0f;
  /// 0: plain steps; otherwise the step is eased by frame time x lerp.
  float lerp = 0.0f;
  int currentWP = 0;
  bool _moving = false;

  void OnEnable() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void StepTowards(engine::Transform& t, const engine::Vector3& to, float a);
};

/// Carries its object from `start` to `end` in `time` seconds along an arc that bulges sideways by
/// up to `f` units half-way.
class KSUomoPalla : public engine::Component {
 public:
  engine::Ref<engine::Object> start, end;
  float time = 1.0f;
  float f = 3.0f;
  float _t = 0.0f;

  void OnEnable() override;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Keeps `ObjToSync` on an attach point of the animator's current frame, just behind or in front.
class KSSocketSync : public engine::Component {
 public:
  std::string NameSocket = "Hand";
  engine::Ref<engine::SpriteAnimator> charanimator;
  engine::Ref<engine::Object> ObjToSync;
  float xOffset = 0.0f, yOffset = 0.0f;
  bool behind = true;

  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Starts the idle loops of a crowd of copies out of step: its animators wait a random while.
class KSDesyncIdles : public engine::Component {
 public:
  float randomTime = 1.0f;
  engine::Ref<engine::SpriteAnimator> mainAnimator;
  std::vector<engine::Ref<engine::SpriteAnimator>> childernAnimators;

  void Awake() override;
  void ActivateAnimators();
  static void Register(engine::TypeRegistry& reg);
};

/// A flash over the screen that drives the bloom with its alpha curve, once per enable or Show().
class KSPowerupExplosion : public engine::Component {
 public:
  /// The screen image tinted by the flash.
  engine::Ref<engine::MeshRenderer> image;
  engine::Color baseColor{1, 0, 0, 1};
  engine::AnimationCurve AlphaCurve;
  engine::Ref<engine::Bloom> bloom;
  float speed = 1.0f;
  float _t = 0.0f;
  bool _show = false;
  float _startBloomIntensity = 0.0f;

  void OnEnable() override;
  void Show();
  void Update() override;
  static void Register(engine::TypeRegistry& reg);

 private:
  void Begin();
};

/// A shadow whose slant follows its owner's facing (the sign of the parent's x scale).
class KSShadowDirection : public engine::Component {
 public:
  float angle = -30.0f;
  void Update() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Shakes `shakeObj` each time its object is enabled.
class KSShaker : public engine::Component {
 public:
  engine::Ref<engine::Object> shakeObj;
  float duration = 0.5f;
  float strength = 1.0f;
  int vibrato = 10;
  void OnEnable() override;
  static void Register(engine::TypeRegistry& reg);
};

/// A talking overlay shown exactly while the component is enabled.
class KSTalker : public engine::Component {
 public:
  engine::Ref<engine::Renderer> TalkRenderer;
  void OnEnable() override;
  void OnDisable() override;
  static void Register(engine::TypeRegistry& reg);
};

/// Dresses a background woman at random: colours for top, bottom, shoes and hair, and one of each
/// kind of garment and hair piece.
class RandomizeWoman : public engine::Component {
 public:
  bool RandomizeOnStart = false;
  std::vector<engine::Color> UpColors, DownColors, ShoesColors, HairColors;
  engine::Ref<engine::MeshRenderer> shirt, belt, eyebrows;
  std::vector<engine::Ref<engine::MeshRenderer>> clothDown, shoes, fringes, hairs;

  void Awake() override;
  void RandomizeStyle();
  static void Register(engine::TypeRegistry& reg);
};

}  // namespace qor
