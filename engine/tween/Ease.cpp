/*
 * Maps a tween's raw progress to eased progress without keeping any state. EvaluateEase settles
 * both ends itself and passes Raw only values strictly between 0 and 1, so a formula there may
 * miss 0 or 1 slightly. Raw picks the curve, often deriving one form from another: 1 - f(1 - t)
 * swaps in and out, and InOut joins two half-size copies.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas that meet at height 1. Each later branch moves t to the centre of its arc and
// adds the arc's lowest height: t = 0.5 is about -0.045 from the second centre, giving 0.0156 +
// 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period) {
  // In-elastic on 0..1; the out and in-out forms mirror it.
  if (period <= 0.0f) period = 0.3f;
  float s;
  // Below 1 the wave could not reach the end value and asin(1 / amplitude) would be NaN. A quarter
  // period is what the other branch gives for amplitude 1.
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    s = period / 4.0f;
  } else {
    // Shifts the phase so that the curve arrives at 1 when t is 1. Amplitude 2 and period 0.3 give
    // asin(0.5), a twelfth of the period, so 0.025.
    s = period / (2.0f * kPi) * std::asin(1.0f / amplitude);
  }
  const float u = t - 1.0f;
  return -(amplitude * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period));
}

// One flash: straight to the end by 0.6 of the time, back by 0.3 of the way at 0.8, and home at 1.
float FlashOut(float t) {
  if (t < 0.6f) return t / 0.6f;
  if (t < 0.8f) return 1.0f - 0.3f * (t - 0.6f) / 0.2f;
  return 0.7f + 0.3f * (t - 0.8f) / 0.2f;
}

template <typename F>
float InOut(float t, F in) {
  return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float Raw(Ease ease, float t, float o, float period) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    // Shares the OutQuad case, which has to agree with kDefaultEase.
    case Ease::Unset:
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { const float u = t - 1.0f; return u * u * u + 1.0f; }
    case Ease::InOutCubic: return InOut(t, [](float x) { return x * x * x; });
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { const float u = t - 1.0f; return 1.0f - u * u * u * u; }
    case Ease::InOutQuart: return InOut(t, [](float x) { return x * x * x * x; });
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { const float u = t - 1.0f; return u * u * u * u * u + 1.0f; }
    case Ease::InOutQuint: return InOut(t, [](float x) { return x * x * x * x * x; });
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return InOut(t, [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); });
    case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: { const float u = t - 1.0f; return std::sqrt(std::max(0.0f, 1.0f - u * u)); }
    case Ease::InOutCirc: return InOut(t, [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); });
    // Dips below 0 first: with the default overshoot, t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((o + 1.0f) * t - o);
    case Ease::OutBack: { const float u = t - 1.0f; return u * u * ((o + 1.0f) * u + o) + 1.0f; }
    case Ease::InOutBack: {
      // InOut halves the height of the curve, so the overshoot is enlarged to offset part of that.
      const float s = o * 1.525f;
      return InOut(t, [s](float x) { return x * x * ((s + 1.0f) * x - s); });
    }
    case Ease::InElastic: return Elastic(t, o, period);
    case Ease::OutElastic: return 1.0f - Elastic(1.0f - t, o, period);
    case Ease::InOutElastic: {
      // Resolved here because Elastic would turn a period of 0 into 0.3.
      const float p = period > 0.0f ? period : 0.45f;
      return InOut(t, [o, p](float x) { return Elastic(x, o, p); });
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    case Ease::Flash:
    case Ease::OutFlash: return FlashOut(t);
    case Ease::InFlash: return 1.0f - FlashOut(1.0f - t);
    case Ease::InOutFlash: return InOut(t, [](float x) { return 1.0f - FlashOut(1.0f - x); });
  }
  // Reached for a value outside the enum, which then eases linearly.
  return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  return Raw(ease, t, overshoot, period);
}

const char* EaseName(Ease ease) {
  // Indexed by enum value, so the order must match Ease: OutQuad is 6 and so is its name. The
  // unsigned cast turns a negative value into a large one, so a single bound check covers both
  // sides.
  static const char* const names[] = {
      "Unset", "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic",
      "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint",
      "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack",
      "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce", "Flash", "InFlash",
      "OutFlash", "InOutFlash"};
  const auto i = static_cast<unsigned>(ease);
  return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace engine
