#pragma once

namespace engine {

namespace detail {
struct Clock {
  double time = 0, unscaledTime = 0;
  double sceneTime = 0;  // scaled seconds since the scene was loaded
  double delta = 0, unscaledDelta = 0;
  float scale = 1.0f;
  float fixedDelta = 0.02f;
  float maxDelta = 1.0f / 3.0f;
  long frames = 0;
  bool inFixed = false;
};
// Read on hot paths (routine waits), so it is a plain global rather than a function-local static.
inline constinit Clock g_clock{};
}  // namespace detail

/// The frame clock. Values are set by the frame loop; game code reads them.
class Time {
 public:
  /// Scaled frame delta; 0.02 (the fixed step) while FixedUpdate and physics run.
  [[nodiscard]] static float deltaTime() {
    return detail::g_clock.inFixed ? detail::g_clock.fixedDelta : static_cast<float>(detail::g_clock.delta);
  }
  [[nodiscard]] static float unscaledDeltaTime() {
    return detail::g_clock.inFixed ? detail::g_clock.fixedDelta : static_cast<float>(detail::g_clock.unscaledDelta);
  }
  /// Scaled seconds since start, taken at the start of the frame.
  [[nodiscard]] static float time() { return static_cast<float>(detail::g_clock.time); }
  [[nodiscard]] static double timeAsDouble() { return detail::g_clock.time; }
  /// Scaled seconds since the current scene was loaded (counted as `time` counts from the start, so a
  /// scene's clock reads the same whatever ran before it).
  [[nodiscard]] static float timeSinceLevelLoad() { return static_cast<float>(detail::g_clock.sceneTime); }
  /// The scene's clock starts again from 0 (the scene manager calls it as a scene is built).
  static void RestartSceneTime() { detail::g_clock.sceneTime = 0; }
  [[nodiscard]] static float unscaledTime() { return static_cast<float>(detail::g_clock.unscaledTime); }
  [[nodiscard]] static double unscaledTimeAsDouble() { return detail::g_clock.unscaledTime; }
  [[nodiscard]] static float fixedDeltaTime() { return detail::g_clock.fixedDelta; }
  [[nodiscard]] static float timeScale() { return detail::g_clock.scale; }
  /// Negative scales are taken as 0.
  static void SetTimeScale(float scale);
  [[nodiscard]] static long frameCount() { return detail::g_clock.frames; }
  /// Longest frame the clock accepts; longer frames are clamped (and so are fixed steps per frame).
  [[nodiscard]] static float maximumDeltaTime() { return detail::g_clock.maxDelta; }
  [[nodiscard]] static bool inFixedTimeStep() { return detail::g_clock.inFixed; }

  // Driven by the frame loop.
  static void Reset();
  static void BeginFrame(double unscaledDelta);
  static void SetInFixedStep(bool on) { detail::g_clock.inFixed = on; }
  static void SetFixedDeltaTime(float dt) { detail::g_clock.fixedDelta = dt; }
};

}  // namespace engine
