/*
 * Builds the ready-made tweens for transforms, and general ones from a getter and a setter. Each
 * public function fills a core with lambdas that read and write the target, and Tweens::Add gives
 * it a duration, target and link and passes it to the current manager. The start value is read
 * later, when the manager begins the tween, so options set on the returned handle still count. The
 * transform lambdas hold a plain pointer and rely on the target token, which the manager tests
 * before it steps or completes a tween.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

using detail::EulerCore;
using detail::JumpCore;
using detail::OffsetCore;
using detail::RotateByCore;
using detail::ValueCore;

namespace {

// Transform tweens are keyed by the game object, so one Kill on a transform reaches its move,
// scale, rotate, punch and shake tweens alike.
LifeToken TargetOf(Transform& t) { return LifeToken(static_cast<const Trackable*>(t.gameObject())); }

/// Out and back, `vibrato` half-waves decaying to the start; swings past the start scaled by elasticity.
struct PunchCore : OffsetCore {
  // Offset of a full swing, in the unit of what is moved; for rotations, Euler angles in degrees.
  Vector3 punch{0.0f};
  int vibrato = 10;
  float elasticity = 1;
  void Apply(float e, float) override {
    // Both ends, and eased values beyond them, write the stored start value itself, so no rounding
    // or leftover offset remains.
    if (e >= 1.0f || e <= 0.0f) return Write(Vector3(0.0f), true);
    // At least one half-wave: a single move out and back that does not swing past the start.
    const float halfWaves = static_cast<float>(std::max(1, vibrato));
    float wave = std::sin(Mathf::PI * halfWaves * e) * (1.0f - e);
    // Negative half-waves are the swings past the start. With vibrato 10 at e = 0.15 the sine is
    // -1 and the decay 0.85, giving -0.85; elasticity 0.5 halves that to -0.425, and 0 removes the
    // swing.
    if (wave < 0.0f) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    Write(punch * wave, false);
  }
};

/// Random way-points drawn when the shake starts, each axis swinging to the other side of the start
/// every move; the last way-point is the start itself.
struct ShakeCore : OffsetCore {
  // Largest offset on each axis, before fading and jitter reduce it.
  Vector3 strength{0.0f};
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;
  // Borrowed from the manager and shared by its shakes, so the order in which shakes begin decides
  // which numbers each one gets.
  std::mt19937* random = nullptr;
  std::vector<Vector3> points;

  // Runs once per tween, so further loops replay the same way-points. It needs the duration, which
  // Tweens::Add has set by then.
  void Begin(bool rel) override {
    OffsetCore::Begin(rel);
    // Vibrato counts moves per second: 10 over 0.5 s gives 5 moves. The minimum of 2 leaves at
    // least one way-point away from the start.
    const int moves = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    // Share of the strength that a draw may take away: randomness 90 gives 0.5, so each swing
    // keeps between half and all of its size; 0 keeps it whole.
    const float jitter = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // One point more than moves; the first and last stay zero, so the shake leaves from the start
    // value and returns to it.
    points.assign(static_cast<std::size_t>(moves) + 1, Vector3(0.0f));
    Vector3 sign(1.0f);
    for (int a = 0; a < 3; ++a) sign[a] = unit(*random) < 0.5f ? -1.0f : 1.0f;
    for (int i = 1; i < moves; ++i) {
      // With 5 moves the four drawn points are scaled by 1, 0.8, 0.6 and 0.4.
      const float fade = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(moves) : 1.0f;
      Vector3 p;
      for (int a = 0; a < 3; ++a) p[a] = sign[a] * strength[a] * fade * (1.0f - jitter * unit(*random));
      points[static_cast<std::size_t>(i)] = p;
      sign = -sign;
    }
  }
  void Apply(float e, float) override {
    if (e >= 1.0f || e <= 0.0f || points.size() < 2) return Write(Vector3(0.0f), true);
    // Maps progress to a segment and a fraction of it: 6 points at e = 0.5 give 2.5, halfway
    // between points 2 and 3.
    const float along = e * static_cast<float>(points.size() - 1);
    const auto i = static_cast<std::size_t>(along);
    const float f = along - static_cast<float>(i);
    // The index is capped because the float product can round up to the last point when e is just
    // below 1.
    Write(points[i] + (points[std::min(i + 1, points.size() - 1)] - points[i]) * f, false);
  }
};

// The start is left unset for Begin to read. The given number is stored both as end and as change,
// because SetRelative may still follow: from a start of 2, a 5 means ending at 5, or at 7 when
// relative.
template <typename T>
Tween ValueTween(std::function<T()> get, std::function<void(const T&)> set, const T& end, float duration,
                 LifeToken target, LifeToken link) {
  auto core = std::make_unique<ValueCore<T>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->end = end;
  core->change = end;
  return Tweens::Add(std::move(core), duration, target, link);
}

Tween AxisTween(Transform& t, bool local, int axis, float end, float duration, bool snapping) {
  Transform* tr = &t;
  auto get = [tr, local, axis]() { return (local ? tr->localPosition() : tr->position())[axis]; };
  auto set = [tr, local, axis](const float& v) {
    // The whole vector is read afresh at every write and one component replaced, so tweens on
    // different axes of the same transform can overlap.
    Vector3 p = local ? tr->localPosition() : tr->position();
    p[axis] = v;
    local ? tr->SetLocalPosition(p) : tr->SetPosition(p);
  };
  return ValueTween<float>(get, set, end, duration, TargetOf(t), {}).SetSnapping(snapping);
}

Tween ScaleAxis(Transform& t, int axis, float end, float duration) {
  Transform* tr = &t;
  return ValueTween<float>([tr, axis]() { return tr->localScale()[axis]; },
                           [tr, axis](const float& v) {
                             // Read afresh for the same reason as in AxisTween: the other two axes
                             // may be changing too.
                             Vector3 s = tr->localScale();
                             s[axis] = v;
                             tr->SetLocalScale(s);
                           },
                           end, duration, TargetOf(t), {});
}

// Binds either the rotation pair or the vector pair, and OffsetCore chooses between them by the
// same kind, so kind and functions must be set together. All three kinds work in local space.
void BindOffset(OffsetCore& c, Transform& t, OffsetCore::Kind kind) {
  Transform* tr = &t;
  c.kind = kind;
  if (kind == OffsetCore::Kind::Rotation) {
    c.getRot = [tr]() { return tr->localRotation(); };
    c.setRot = [tr](const Quaternion& q) { tr->SetLocalRotation(q); };
  } else if (kind == OffsetCore::Kind::Scale) {
    c.getVec = [tr]() { return tr->localScale(); };
    c.setVec = [tr](const Vector3& v) { tr->SetLocalScale(v); };
  } else {
    c.getVec = [tr]() { return tr->localPosition(); };
    c.setVec = [tr](const Vector3& v) { tr->SetLocalPosition(v); };
  }
}

Tween Punch(Transform& t, OffsetCore::Kind kind, const Vector3& punch, float duration, int vibrato, float elasticity) {
  auto core = std::make_unique<PunchCore>();
  BindOffset(*core, t, kind);
  core->punch = punch;
  core->vibrato = vibrato;
  core->elasticity = elasticity;
  return Tweens::Add(std::move(core), duration, TargetOf(t), {});
}

Tween Shake(Transform& t, OffsetCore::Kind kind, float duration, const Vector3& strength, int vibrato,
            float randomness, bool snapping, bool fadeOut) {
  TweenManager* m = TweenManager::Current();
  auto core = std::make_unique<ShakeCore>();
  BindOffset(*core, t, kind);
  core->strength = strength;
  core->vibrato = vibrato;
  core->randomness = randomness;
  core->fadeOut = fadeOut;
  core->snapping = snapping;
  // Null only without a manager; Tweens::Add then drops the core before Begin could draw from it.
  core->random = m ? &m->random() : nullptr;
  return Tweens::Add(std::move(core), duration, TargetOf(t), {});
}

// With SetRelative, `end` is taken as an offset from the position read at the start.
Tween JumpTween(Transform& t, bool local, const Vector3& end, float power, int count, float duration) {
  Transform* tr = &t;
  auto core = std::make_unique<JumpCore>();
  core->get = [tr, local]() { return local ? tr->localPosition() : tr->position(); };
  core->set = [tr, local](const Vector3& v) { local ? tr->SetLocalPosition(v) : tr->SetPosition(v); };
  core->end = end;
  core->power = power;
  // Each jump is one half-wave of the sine: a count of 2 peaks at e = 0.25 and 0.75 and touches
  // the straight line at 0.5. A count of 0 would leave no arc, hence the minimum.
  core->count = std::max(1, count);
  return Tweens::Add(std::move(core), duration, TargetOf(t), {});
}

// For an absolute turn, Begin moves the start angle by full turns to within 180 degrees of the
// end: from 350 to 10 it starts at -10 and turns by 20.
Tween EulerTween(Transform& t, bool local, const Vector3& end, float duration) {
  Transform* tr = &t;
  auto core = std::make_unique<EulerCore>();
  core->get = [tr, local]() { return local ? tr->localEulerAngles() : tr->eulerAngles(); };
  core->set = [tr, local](const Vector3& v) { local ? tr->SetLocalEulerAngles(v) : tr->SetEulerAngles(v); };
  core->end = end;
  core->change = end;
  return Tweens::Add(std::move(core), duration, TargetOf(t), {});
}

}  // namespace

// Common exit of every builder here. Without a manager it logs, frees the core and returns an
// inert handle, so chained option calls still work and do nothing.
Tween Tweens::Add(std::unique_ptr<detail::TweenCore> core, float duration, LifeToken target, LifeToken link) {
  TweenManager* m = TweenManager::Current();
  if (!m) {
    Log::Error("Tweens: no tween manager (the tween module is not installed); the tween does nothing");
    return {};
  }
  // Negative, NaN and infinite durations become 0, and the manager then writes the end value at
  // the first update.
  core->duration = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
  core->target = target;
  core->link = link;
  return m->Add(std::move(core));
}

Tween Tweens::Move(Transform& t, const Vector3& end, float duration, bool snapping) {
  Transform* tr = &t;
  return ValueTween<Vector3>([tr]() { return tr->position(); }, [tr](const Vector3& v) { tr->SetPosition(v); },
                             end, duration, TargetOf(t), {})
      .SetSnapping(snapping);
}
Tween Tweens::LocalMove(Transform& t, const Vector3& end, float duration, bool snapping) {
  Transform* tr = &t;
  return ValueTween<Vector3>([tr]() { return tr->localPosition(); },
                             [tr](const Vector3& v) { tr->SetLocalPosition(v); }, end, duration, TargetOf(t), {})
      .SetSnapping(snapping);
}
Tween Tweens::MoveX(Transform& t, float end, float d, bool s) { return AxisTween(t, false, 0, end, d, s); }
Tween Tweens::MoveY(Transform& t, float end, float d, bool s) { return AxisTween(t, false, 1, end, d, s); }
Tween Tweens::MoveZ(Transform& t, float end, float d, bool s) { return AxisTween(t, false, 2, end, d, s); }
Tween Tweens::LocalMoveX(Transform& t, float end, float d, bool s) { return AxisTween(t, true, 0, end, d, s); }
Tween Tweens::LocalMoveY(Transform& t, float end, float d, bool s) { return AxisTween(t, true, 1, end, d, s); }
Tween Tweens::LocalMoveZ(Transform& t, float end, float d, bool s) { return AxisTween(t, true, 2, end, d, s); }

// Goes from `from` towards `to` without passing it: from 0 to 10 on one axis with a limit of 3
// gives 3. A negative limit counts as 0 and gives `from`.
Vector3 Tweens::TowardsAtMost(const Vector3& from, const Vector3& to, float maxDistance) {
  const Vector3 d = to - from;
  const float len = glm::length(d);
  // The second test also keeps the division below away from a zero length.
  if (len <= maxDistance || len <= 1e-6f) return to;
  return from + d * (std::max(0.0f, maxDistance) / len);
}
// The destination is fixed from the position at the time of the call, so a delay or other movement
// before the start does not change it.
Tween Tweens::MoveTowards(Transform& t, const Vector3& point, float maxDistance, float duration) {
  return Move(t, TowardsAtMost(t.position(), point, maxDistance), duration);
}

Tween Tweens::Scale(Transform& t, const Vector3& end, float duration) {
  Transform* tr = &t;
  return ValueTween<Vector3>([tr]() { return tr->localScale(); }, [tr](const Vector3& v) { tr->SetLocalScale(v); },
                             end, duration, TargetOf(t), {});
}
Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vector3(end), duration); }
Tween Tweens::ScaleX(Transform& t, float end, float d) { return ScaleAxis(t, 0, end, d); }
Tween Tweens::ScaleY(Transform& t, float end, float d) { return ScaleAxis(t, 1, end, d); }
Tween Tweens::ScaleZ(Transform& t, float end, float d) { return ScaleAxis(t, 2, end, d); }

Tween Tweens::LocalRotate(Transform& t, const Vector3& e, float d) { return EulerTween(t, true, e, d); }
Tween Tweens::Rotate(Transform& t, const Vector3& e, float d) { return EulerTween(t, false, e, d); }
// Each write multiplies the current rotation by the turn since the last write: for 90 degrees,
// going from e = 0.5 to 0.6 adds 9. Begin ignores the relative flag, as the turn is a change
// already.
Tween Tweens::LocalRotateBy(Transform& t, const Vector3& by, float duration) {
  Transform* tr = &t;
  auto core = std::make_unique<RotateByCore>();
  core->get = [tr]() { return tr->localRotation(); };
  core->set = [tr](const Quaternion& q) { tr->SetLocalRotation(q); };
  core->by = by;
  return Add(std::move(core), duration, TargetOf(t), {});
}

Tween Tweens::Jump(Transform& t, const Vector3& end, float power, int count, float duration) {
  return JumpTween(t, false, end, power, count, duration);
}
Tween Tweens::LocalJump(Transform& t, const Vector3& end, float power, int count, float duration) {
  return JumpTween(t, true, end, power, count, duration);
}

Tween Tweens::PunchPosition(Transform& t, const Vector3& p, float d, int v, float e) {
  return Punch(t, OffsetCore::Kind::Position, p, d, v, e);
}
Tween Tweens::PunchScale(Transform& t, const Vector3& p, float d, int v, float e) {
  return Punch(t, OffsetCore::Kind::Scale, p, d, v, e);
}
Tween Tweens::PunchRotation(Transform& t, const Vector3& p, float d, int v, float e) {
  return Punch(t, OffsetCore::Kind::Rotation, p, d, v, e);
}

Tween Tweens::ShakePosition(Transform& t, float d, const Vector3& s, int v, float r, bool snap, bool fade) {
  return Shake(t, OffsetCore::Kind::Position, d, s, v, r, snap, fade);
}
// A single strength shakes x and y and leaves z still.
Tween Tweens::ShakePosition(Transform& t, float d, float s, int v, float r, bool snap, bool fade) {
  return Shake(t, OffsetCore::Kind::Position, d, Vector3(s, s, 0.0f), v, r, snap, fade);
}
Tween Tweens::ShakeRotation(Transform& t, float d, const Vector3& s, int v, float r, bool fade) {
  return Shake(t, OffsetCore::Kind::Rotation, d, s, v, r, false, fade);
}
// A single strength turns about z alone.
Tween Tweens::ShakeRotation(Transform& t, float d, float s, int v, float r, bool fade) {
  return Shake(t, OffsetCore::Kind::Rotation, d, Vector3(0.0f, 0.0f, s), v, r, false, fade);
}
Tween Tweens::ShakeScale(Transform& t, float d, const Vector3& s, int v, float r, bool fade) {
  return Shake(t, OffsetCore::Kind::Scale, d, s, v, r, false, fade);
}
Tween Tweens::ShakeScale(Transform& t, float d, float s, int v, float r, bool fade) {
  return Shake(t, OffsetCore::Kind::Scale, d, Vector3(s), v, r, false, fade);
}

// The link serves as target too, so Kill(link) finds the tween and it ends with its owner. With an
// empty link it has no owner, and Kill by target cannot reach it.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float d, LifeToken link) {
  return ValueTween<float>(std::move(get), [s = std::move(set)](const float& v) { s(v); }, end, d, link, link);
}
// Values between the ends are cut to their whole part: from 0 to 10 at e = 0.57 writes 5. The end
// itself is written exactly.
Tween Tweens::To(std::function<int()> get, std::function<void(int)> set, int end, float d, LifeToken link) {
  return ValueTween<int>(std::move(get), [s = std::move(set)](const int& v) { s(v); }, end, d, link, link);
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(const Vector2&)> set, const Vector2& end, float d,
                 LifeToken link) {
  return ValueTween<Vector2>(std::move(get), std::move(set), end, d, link, link);
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& end, float d,
                 LifeToken link) {
  return ValueTween<Vector3>(std::move(get), std::move(set), end, d, link, link);
}
Tween Tweens::To(std::function<Vector4()> get, std::function<void(const Vector4&)> set, const Vector4& end, float d,
                 LifeToken link) {
  return ValueTween<Vector4>(std::move(get), std::move(set), end, d, link, link);
}
Tween Tweens::Fade(std::function<Color()> get, std::function<void(const Color&)> set, float endAlpha, float d,
                   LifeToken link) {
  // Copied because both lambdas need it. The setter reads the colour again at each write and
  // replaces just the alpha, so red, green and blue changed elsewhere during the fade are kept.
  auto g = get;
  return ValueTween<float>([g]() { return g().a; },
                           [g, s = std::move(set)](const float& a) {
                             Color c = g();
                             c.a = a;
                             s(c);
                           },
                           endAlpha, d, link, link);
}

// Matches by game object, so it also ends a tween whose target was set to that object through
// SetTarget.
int Tweens::Kill(Transform& target, bool complete) { return Kill(TargetOf(target), complete); }
int Tweens::Kill(LifeToken target, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->Kill(target, complete) : 0;
}
bool Tweens::IsTweening(Transform& target) {
  TweenManager* m = TweenManager::Current();
  return m && m->IsTweening(TargetOf(target));
}

}  // namespace engine
