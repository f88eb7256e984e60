#pragma once

namespace engine::Mathf {

/// Two-dimensional gradient (Perlin) noise in 0..1, smooth and deterministic: the same (x, y) gives
/// the same value in every run. It repeats every 256 units on each axis and is 0.5 at integer points.
[[nodiscard]] float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
