#include "engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
  double time = 0, unscaledTime = 0;
  double delta = 0, unscaledDelta = 0;
  float scale = 1.0f;
  float fixedDelta = 0.02f;
  float maxDelta = 1.0f / 3.0f;
  long frames = 0;
  bool inFixed = false;
};
Clock& C() {
  static Clock c;
  return c;
}
}  // namespace

float Time::deltaTime() { return C().inFixed ? C().fixedDelta : static_cast<float>(C().delta); }
float Time::unscaledDeltaTime() { return C().inFixed ? C().fixedDelta : static_cast<float>(C().unscaledDelta); }
float Time::time() { return static_cast<float>(C().time); }
double Time::timeAsDouble() { return C().time; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
float Time::fixedDeltaTime() { return C().fixedDelta; }
float Time::timeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = std::max(0.0f, scale); }
long Time::frameCount() { return C().frames; }
float Time::maximumDeltaTime() { return C().maxDelta; }
bool Time::inFixedTimeStep() { return C().inFixed; }

void Time::Reset() { C() = Clock{}; }

void Time::BeginFrame(double unscaledDelta) {
  Clock& c = C();
  c.unscaledDelta = std::clamp(unscaledDelta, 0.0, static_cast<double>(c.maxDelta));
  c.delta = c.unscaledDelta * c.scale;
  c.time += c.delta;
  c.unscaledTime += c.unscaledDelta;
  ++c.frames;
}

void Time::SetInFixedStep(bool on) { C().inFixed = on; }
void Time::SetFixedDeltaTime(float dt) { C().fixedDelta = dt; }

}  // namespace engine
