/*
 * Builds and evaluates curves made of cubic segments between keys. Keys enter through AddKey,
 * which keeps times finite, unique and rising, and Evaluate relies on that order for its binary
 * search and its divisions. The factory functions only choose keys and tangents.
 */
#include "engine/base/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) { SetKeys(keys); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  // From (0, 0) to (2, 10) the slope is 5. Giving it to both tangents facing the segment makes the
  // cubic a straight line.
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  // With flat tangents a curve from (0, 0) to (1, 1) is only at about 0.156 when t is 0.25, and at
  // 0.5 halfway.
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v)});
  return AnimationCurve({Keyframe(t0, v), Keyframe(t1, v)});
}

void AnimationCurve::SetKeys(const std::vector<Keyframe>& keys) {
  keys_.clear();
  for (const Keyframe& k : keys) AddKey(k);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) return -1;  // a key at no real time would break the ordering
  const auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  // The search gives the first key that isn't earlier, so this one comparison finds any duplicate.
  if (it != keys_.end() && it->time == key.time) return -1;
  const auto index = it - keys_.begin();  // before the insert, which may reallocate
  keys_.insert(it, key);
  return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  const Keyframe old = keys_[static_cast<size_t>(index)];
  // The key is taken out first so that it can't clash with itself when only its value changes.
  // With keys at 0, 1 and 2, moving index 0 to time 1.5 returns 1.
  keys_.erase(keys_.begin() + index);
  const int at = AddKey(key);
  if (at < 0) AddKey(old);  // put the original back
  return at;
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::duration() const {
  return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time;
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  const float start = keys_.front().time;
  const float end = keys_.back().time;
  const float span = end - start;
  // NaN fails every comparison, so without this it would slip past the range test and end at the
  // last key.
  if (std::isnan(t)) return keys_.front().value;
  if (t < start || t > end) {
    const CurveWrapMode mode = t < start ? preWrapMode : postWrapMode;
    switch (mode) {
      case CurveWrapMode::Clamp: return t < start ? keys_.front().value : keys_.back().value;
      // Wrapping works from zero, so t is shifted by the start time and back.
      case CurveWrapMode::Loop: t = start + Mathf::Repeat(t - start, span); break;
      case CurveWrapMode::PingPong: t = start + Mathf::PingPong(t - start, span); break;
    }
    // An infinite t can't be wrapped into the range and gives the last value.
    if (!std::isfinite(t)) return keys_.back().value;
  }
  // The segment whose end is the first key after t.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  // Reached when t is exactly the last key's time, which has no segment after it.
  if (hi == keys_.end()) return keys_.back().value;
  if (hi == keys_.begin()) return keys_.front().value;
  const Keyframe& k0 = *(hi - 1);
  const Keyframe& k1 = *hi;
  // This must come before the formula below, where an infinite tangent would give infinity or NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;  // stepped segment
  const float dt = k1.time - k0.time;
  // Key times are strictly rising, so dt is above zero and s runs from 0 to 1 across the segment.
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the 0 to 1 range of s. For the line
  // from (0, 0) to (2, 10) at t = 0.5, s is 0.25 and the terms are 0 + 1.40625 + 1.5625 - 0.46875
  // = 2.5.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
