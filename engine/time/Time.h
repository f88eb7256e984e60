#pragma once

namespace engine {

/// The frame clock. Values are set by the frame loop; game code reads them.
class Time {
 public:
  /// Scaled frame delta; 0.02 (the fixed step) while FixedUpdate and physics run.
  [[nodiscard]] static float deltaTime();
  [[nodiscard]] static float unscaledDeltaTime();
  /// Scaled seconds since start, taken at the start of the frame.
  [[nodiscard]] static float time();
  [[nodiscard]] static double timeAsDouble();
  [[nodiscard]] static float unscaledTime();
  [[nodiscard]] static double unscaledTimeAsDouble();
  [[nodiscard]] static float fixedDeltaTime();
  [[nodiscard]] static float timeScale();
  static void SetTimeScale(float scale);
  [[nodiscard]] static long frameCount();
  /// Longest frame the clock accepts; longer frames are clamped (and so are fixed steps per frame).
  [[nodiscard]] static float maximumDeltaTime();
  [[nodiscard]] static bool inFixedTimeStep();

  // Driven by the frame loop.
  static void Reset();
  static void BeginFrame(double unscaledDelta);
  static void SetInFixedStep(bool on);
  static void SetFixedDeltaTime(float dt);
};

}  // namespace engine
