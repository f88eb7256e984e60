#pragma once
// The headings a buggy's picture can show. The picture's rotation is the body's with the quaternion's
// w and y rounded to quarters, so only a handful of headings exist; the sprite generator draws one
// frame per heading and the game picks the frame by the same rounding. No engine types: the
// generator in content/tools includes this too.
#include <algorithm>
#include <cmath>
#include <vector>

namespace qor::buggy {

/// Rounds w and y (a yaw-only quaternion) to multiples of 1/multiplier, half to even.
inline void QuantiseYaw(float& w, float& y, int multiplier = 4) {
  const float h = static_cast<float>(multiplier);
  w = std::nearbyint(w * h) / h;
  y = std::nearbyint(y * h) / h;
}

/// Yaw in degrees 0..360 of the quaternion (w, 0, y, 0) (normalised first).
inline float YawOf(float w, float y) {
  float deg = 2.0f * std::atan2(y, w) * 57.2957795f;
  deg = std::fmod(deg, 360.0f);
  if (deg < 0) deg += 360.0f;
  if (deg >= 359.995f) deg = 0;
  return deg;
}

/// Every heading the rounding can give, ascending in 0..360.
inline std::vector<float> AllHeadings(int multiplier = 4) {
  std::vector<float> out;
  for (int i = 0; i < 7200; ++i) {
    const float half = static_cast<float>(i) * 0.05f * 0.0174532925f / 2.0f;
    float w = std::cos(half), y = std::sin(half);
    QuantiseYaw(w, y, multiplier);
    if (w == 0 && y == 0) continue;
    const float yaw = YawOf(w, y);
    bool seen = false;
    for (float h : out) seen = seen || std::abs(h - yaw) < 0.01f;
    if (!seen) out.push_back(yaw);
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// Index into AllHeadings of the heading nearest `yawDegrees`.
inline int HeadingIndex(const std::vector<float>& headings, float yawDegrees) {
  int best = 0;
  float bestDiff = 1e9f;
  for (std::size_t i = 0; i < headings.size(); ++i) {
    float d = std::fmod(std::abs(headings[i] - yawDegrees), 360.0f);
    d = std::min(d, 360.0f - d);
    if (d < bestDiff) {
      bestDiff = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace qor::buggy
