#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

/// One key of an AnimationCurve: a value at a time with the slopes arriving and leaving.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  /// Slope arriving at the key (value per second). Infinity makes the previous segment a step.
  float inTangent = 0.0f;
  /// Slope leaving the key. Infinity makes the next segment a step (holds this key's value).
  float outTangent = 0.0f;

  Keyframe() = default;
  /// A key with flat tangents.
  Keyframe(float t, float v) : time(t), value(v) {}
  /// A key with the given tangents.
  Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
  bool operator==(const Keyframe&) const = default;
};

/// What a curve does outside its first and last keys.
enum class CurveWrapMode { Clamp, Loop, PingPong };

/// A float curve over time: cubic Hermite segments between keys, kept sorted by time.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// From keys in any order; a key at the time of an earlier one is dropped.
  AnimationCurve(std::initializer_list<Keyframe> keys);
  /// From keys in any order; a key at the time of an earlier one is dropped.
  explicit AnimationCurve(const std::vector<Keyframe>& keys);

  /// A straight line from (t0, v0) to (t1, v1) (held flat when t0 equals t1).
  [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// An ease in and out from (t0, v0) to (t1, v1): flat tangents at both ends.
  [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// The value v between t0 and t1.
  [[nodiscard]] static AnimationCurve Constant(float t0, float t1, float v);

  /// The curve's value at time t: 0 without keys, the key's value with one key; outside the keys
  /// the wrap modes apply (clamp by default).
  [[nodiscard]] float Evaluate(float t) const;
  /// Adds a key with flat tangents; returns its index, or -1 when a key already sits at that time.
  int AddKey(float time, float value);
  /// Adds a key; returns its index, or -1 when a key already sits at that time.
  int AddKey(const Keyframe& key);
  /// Replaces key index with key (re-sorted); returns its new index, or -1 for a bad index or a time
  /// clash with another key (then nothing changes).
  int MoveKey(int index, const Keyframe& key);
  /// Removes key index (ignored when out of range).
  void RemoveKey(int index);
  /// The keys, sorted by time.
  [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }
  /// Replaces all keys (sorted, duplicates in time dropped).
  void SetKeys(const std::vector<Keyframe>& keys);
  /// Number of keys.
  [[nodiscard]] int length() const { return static_cast<int>(keys_.size()); }
  /// Time span from the first to the last key (0 with fewer than two keys).
  [[nodiscard]] float duration() const;

  /// Behaviour before the first key.
  CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
  /// Behaviour after the last key.
  CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
