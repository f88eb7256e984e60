#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCores.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Transform;

/// Makes tweens. Each starts at once (its first update is this frame's tween phase, or the next one
/// when made from a tween callback), runs on scaled time unless SetUnscaled, and ends exactly on its
/// end value. Transform tweens target the transform's object: they die silently with it, whether it
/// is active or not. Without the tween module installed these log an error and return an inert handle.
class Tweens {
 public:
  // Position: world and local, whole and per axis.
  static Tween Move(Transform& t, const Vector3& end, float duration, bool snapping = false);
  static Tween MoveX(Transform& t, float end, float duration, bool snapping = false);
  static Tween MoveY(Transform& t, float end, float duration, bool snapping = false);
  static Tween MoveZ(Transform& t, float end, float duration, bool snapping = false);
  static Tween LocalMove(Transform& t, const Vector3& end, float duration, bool snapping = false);
  static Tween LocalMoveX(Transform& t, float end, float duration, bool snapping = false);
  static Tween LocalMoveY(Transform& t, float end, float duration, bool snapping = false);
  static Tween LocalMoveZ(Transform& t, float end, float duration, bool snapping = false);
  /// Moves toward `point`, but at most `maxDistance` from where the object is now (taken now).
  static Tween MoveTowards(Transform& t, const Vector3& point, float maxDistance, float duration);
  /// The point at most `maxDistance` from `from` toward `to`.
  [[nodiscard]] static Vector3 TowardsAtMost(const Vector3& from, const Vector3& to, float maxDistance);

  // Scale (local).
  static Tween Scale(Transform& t, const Vector3& end, float duration);
  static Tween Scale(Transform& t, float end, float duration);
  static Tween ScaleX(Transform& t, float end, float duration);
  static Tween ScaleY(Transform& t, float end, float duration);
  static Tween ScaleZ(Transform& t, float end, float duration);

  // Rotation in Euler degrees, written as given (a turn to -360 goes through -180).
  static Tween LocalRotate(Transform& t, const Vector3& endEuler, float duration);
  static Tween Rotate(Transform& t, const Vector3& endEuler, float duration);
  /// Turns by `byEuler` about the local axes, adding to any other rotation of the object.
  static Tween LocalRotateBy(Transform& t, const Vector3& byEuler, float duration);

  /// Jumps to `end` (world) with `count` arcs of height `power`.
  static Tween Jump(Transform& t, const Vector3& end, float power, int count, float duration);
  static Tween LocalJump(Transform& t, const Vector3& end, float power, int count, float duration);

  // Punches: out toward `punch` and back, oscillating `vibrato` half-waves; `elasticity` (0..1)
  // scales the swings past the start. They end on the start value.
  static Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);

  // Shakes: `vibrato` moves a second, each jittered by up to `randomness` (0..180) and fading to 0
  // with `fadeOut`; they end on the start value. A scalar strength shakes position in x and y,
  // rotation about z and scale on every axis; pass a vector for anything else.
  static Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

  // Values through a getter and a setter (time scale, volumes, colours of sprites and text...).
  // The link owner (a component or Lifetime the closures belong to) ends the tween silently.
  static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                  LifeToken link = {});
  /// Whole units: each write is the whole part of the tweened value.
  static Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration,
                  LifeToken link = {});
  static Tween To(std::function<Vector2()> get, std::function<void(const Vector2&)> set, const Vector2& end,
                  float duration, LifeToken link = {});
  static Tween To(std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& end,
                  float duration, LifeToken link = {});
  /// Vector4 and Color (RGBA) alike.
  static Tween To(std::function<Vector4()> get, std::function<void(const Vector4&)> set, const Vector4& end,
                  float duration, LifeToken link = {});
  /// Only the alpha of a colour (a fade).
  static Tween Fade(std::function<Color()> get, std::function<void(const Color&)> set, float endAlpha,
                    float duration, LifeToken link = {});

  /// The colour of anything with `color()` and `SetColor(c)` (sprites, sprite renderers, text); a
  /// component or object is the target, so the tween dies with it.
  template <typename C>
  static Tween ColorOf(C& colored, const Color& end, float duration, LifeToken link = {}) {
    C* c = &colored;
    Tween tw = To([c]() -> Vector4 { return c->color(); }, [c](const Vector4& v) { c->SetColor(v); }, end, duration,
                  link);
    if constexpr (std::is_base_of_v<Trackable, C>) tw.SetTarget(LifeToken(static_cast<const Trackable*>(c)));
    return tw;
  }
  /// Only the alpha of `colored`'s colour.
  template <typename C>
  static Tween FadeOf(C& colored, float endAlpha, float duration, LifeToken link = {}) {
    C* c = &colored;
    Tween tw = Fade([c]() -> Color { return c->color(); }, [c](const Color& v) { c->SetColor(v); }, endAlpha,
                    duration, link);
    if constexpr (std::is_base_of_v<Trackable, C>) tw.SetTarget(LifeToken(static_cast<const Trackable*>(c)));
    return tw;
  }

  /// A colour property of a material (`GetColor(name)`, `SetColor(name, c)`), e.g. "_TintColor".
  /// `link` is what owns the material (its renderer); a Trackable material is also the target.
  template <typename M>
  static Tween MaterialColor(M& material, const std::string& property, const Color& end, float duration,
                             LifeToken link = {}) {
    M* m = &material;
    Tween tw = To([m, property]() -> Vector4 { return m->GetColor(property); },
                  [m, property](const Vector4& c) { m->SetColor(property, c); }, end, duration, link);
    if constexpr (std::is_base_of_v<Trackable, M>) tw.SetTarget(LifeToken(static_cast<const Trackable*>(m)));
    return tw;
  }
  template <typename M>
  static Tween MaterialFade(M& material, const std::string& property, float endAlpha, float duration,
                            LifeToken link = {}) {
    M* m = &material;
    Tween tw = Fade([m, property]() -> Color { return m->GetColor(property); },
                    [m, property](const Color& c) { m->SetColor(property, c); }, endAlpha, duration, link);
    if constexpr (std::is_base_of_v<Trackable, M>) tw.SetTarget(LifeToken(static_cast<const Trackable*>(m)));
    return tw;
  }

  /// Kills the tweens of `target`'s object (or of a target set with SetTarget).
  static int Kill(Transform& target, bool complete = false);
  static int Kill(LifeToken target, bool complete = false);
  [[nodiscard]] static bool IsTweening(Transform& target);

  /// Adds a tween made elsewhere (custom cores); logs and returns an inert handle without a manager.
  static Tween Add(std::unique_ptr<detail::TweenCore> core, float duration, LifeToken target, LifeToken link);
};

}  // namespace engine
