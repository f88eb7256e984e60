#pragma once
#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

/// Rounds to whole units (snapping), per component for vectors.
template <typename T>
T SnapValue(const T& v) {
  if constexpr (std::is_same_v<T, float>) return std::round(v);
  else if constexpr (std::is_same_v<T, int>) return v;
  else return glm::round(v);
}

/// A tween of one value read and written through a getter and a setter.
template <typename T>
struct ValueCore : TweenCore {
  std::function<T()> get;
  std::function<void(const T&)> set;
  T start{}, end{}, change{};

  void Begin(bool rel) override {
    start = get();
    if (rel) end = start + change;
    change = end - start;
  }
  void Increment() override {
    start = end;
    end = end + change;
  }
  void Apply(float e, float) override {
    T v = e >= 1.0f ? end : (e <= 0.0f ? start : Lerp(e));
    if (snapping && e > 0.0f && e < 1.0f) v = SnapValue(v);
    set(v);
  }
  T Lerp(float e) const {
    if constexpr (std::is_same_v<T, int>) {
      // Whole part of the tweened value (what the game's bars expect).
      return static_cast<int>(static_cast<float>(start) + static_cast<float>(end - start) * e);
    } else {
      return start + (end - start) * e;
    }
  }
};

/// Euler angles in degrees written as they are, never normalised, so a turn to -360 goes through
/// -180. The start is the current angle taken within half a turn of the end on each axis.
struct EulerCore : TweenCore {
  std::function<Vector3()> get;
  std::function<void(const Vector3&)> set;
  Vector3 start{0.0f}, end{0.0f}, change{0.0f};

  void Begin(bool rel) override {
    start = get();
    if (rel) {
      end = start + change;
    } else {
      for (int i = 0; i < 3; ++i) {
        while (end[i] - start[i] > 180.0f) start[i] += 360.0f;
        while (end[i] - start[i] < -180.0f) start[i] -= 360.0f;
      }
    }
    change = end - start;
  }
  void Increment() override {
    start = end;
    end += change;
  }
  void Apply(float e, float) override { set(e >= 1.0f ? end : (e <= 0.0f ? start : start + change * e)); }
};

/// An additive turn by `by` degrees: each write applies only the turn since the last one, so it adds
/// to whatever else rotates the object.
struct RotateByCore : TweenCore {
  std::function<Quaternion()> get;
  std::function<void(const Quaternion&)> set;
  Vector3 by{0.0f};
  Vector3 applied{0.0f};

  void Begin(bool) override { applied = Vector3(0.0f); }
  void Increment() override { applied -= by; }
  void Apply(float e, float) override {
    const Vector3 now = by * e;
    const Quaternion delta = glm::inverse(EulerToQuat(applied)) * EulerToQuat(now);
    set(get() * delta);
    applied = now;
  }
};

/// Jumps to `end`: straight in x and z, `count` arcs of height `power` in y.
struct JumpCore : TweenCore {
  std::function<Vector3()> get;
  std::function<void(const Vector3&)> set;
  Vector3 start{0.0f}, end{0.0f};
  float power = 1;
  int count = 1;

  void Begin(bool rel) override {
    start = get();
    if (rel) end += start;
  }
  void Increment() override {
    const Vector3 c = end - start;
    start = end;
    end += c;
  }
  void Apply(float e, float) override {
    if (e >= 1.0f) return set(end);
    if (e <= 0.0f) return set(start);
    Vector3 p = start + (end - start) * e;
    p.y += power * std::fabs(std::sin(3.14159265f * static_cast<float>(count) * e));
    set(p);
  }
};

/// What a punch or shake moves: an offset added to the start value.
struct OffsetCore : TweenCore {
  enum class Kind { Position, Scale, Rotation };
  Kind kind = Kind::Position;
  std::function<Vector3()> getVec;
  std::function<void(const Vector3&)> setVec;
  std::function<Quaternion()> getRot;
  std::function<void(const Quaternion&)> setRot;
  Vector3 base{0.0f};
  Quaternion baseRot{1, 0, 0, 0};

  void Begin(bool) override {
    if (kind == Kind::Rotation) baseRot = getRot();
    else base = getVec();
  }
  void Write(const Vector3& offset, bool atEnd) {
    if (kind == Kind::Rotation) {
      setRot(atEnd ? baseRot : baseRot * EulerToQuat(offset));
      return;
    }
    Vector3 v = atEnd ? base : base + offset;
    if (snapping && !atEnd) v = glm::round(v);
    setVec(v);
  }
};

}  // namespace engine::detail
