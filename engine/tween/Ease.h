#pragma once

namespace engine {

/// Easing curves of the tween library. `Unset` resolves to the default, `OutQuad`.
enum class Ease {
  Unset,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  /// Reaches the end quickly, flashes back part of the way and settles on the end.
  Flash, InFlash, OutFlash, InOutFlash,
};

/// The ease a tween uses when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Overshoot of the back eases when none is set.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Eased progress for raw progress `t` in 0..1. Every ease maps 0 to 0 and 1 to 1 exactly;
/// back and elastic eases leave 0..1 in between. `overshoot` tunes back (overshoot) and elastic
/// (amplitude); `period` tunes elastic (0 picks 0.3, or 0.45 for in-out).
[[nodiscard]] float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

/// The ease's name ("OutQuad"), for logs.
[[nodiscard]] const char* EaseName(Ease ease);

}  // namespace engine
