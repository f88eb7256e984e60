#pragma once
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

/// The one global random source (a Mersenne twister, std::mt19937). Until InitState is called it
/// starts from the fixed seed 5489, so runs are repeatable; the engine seeds it from EngineConfig.seed.
/// Safe to call from any thread (calls are serialised).
class Random {
 public:
  /// Restarts the sequence from seed: the same seed gives the same numbers afterwards.
  static void InitState(std::uint32_t seed);
  static std::uint64_t DebugDraws();

  /// An int in min..maxExclusive - 1, uniform; min itself when maxExclusive <= min.
  [[nodiscard]] static int Range(int min, int maxExclusive);
  /// A float in min..maxInclusive, both ends included (a reversed range works the same way round).
  [[nodiscard]] static float Range(float min, float maxInclusive);
  /// A float in 0..1, both ends included.
  [[nodiscard]] static float value();
  /// A uniform point in the ball of radius 1 (length <= 1).
  [[nodiscard]] static Vector3 insideUnitSphere();
  /// A uniform point in the disc of radius 1 (length <= 1).
  [[nodiscard]] static Vector2 insideUnitCircle();
  /// A uniform point on the sphere of radius 1 (length 1).
  [[nodiscard]] static Vector3 onUnitSphere();
  /// A uniformly distributed rotation (unit quaternion).
  [[nodiscard]] static Quaternion rotation();
  /// A colour from hue, saturation and value drawn uniformly within the given ranges (hue 0..1 wraps
  /// round the colour wheel; each of h, s, v, a lies within its min..max, both ends included).
  [[nodiscard]] static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                                      float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                                      float alphaMin = 1.0f, float alphaMax = 1.0f);
  /// A raw 32-bit draw (for code that needs its own distribution).
  [[nodiscard]] static std::uint32_t NextUInt();
};

}  // namespace engine
