/*
 * Advances one global clock by a clamped, scaled delta per BeginFrame.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::SetTimeScale(float scale) { detail::g_clock.scale = std::max(0.0f, scale); }

void Time::Reset() { detail::g_clock = detail::Clock{}; }

void Time::BeginFrame(double unscaledDelta) {
  detail::Clock& c = detail::g_clock;
  // Clamped before scaling: with the default limit, 0.5 s at scale 2 adds 1/3 s unscaled, 2/3 s
  // scaled.
  c.unscaledDelta = std::clamp(unscaledDelta, 0.0, static_cast<double>(c.maxDelta));
  c.delta = c.unscaledDelta * c.scale;
  c.time += c.delta;
  c.sceneTime += c.delta;
  c.unscaledTime += c.unscaledDelta;
  ++c.frames;
}

}  // namespace engine
