#pragma once
#include <cstdint>
#include <functional>

#include "engine/base/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

/// How a tween with several loops goes round.
enum class LoopType {
  Restart,      ///< each cycle goes from start to end again
  Yoyo,         ///< cycles alternate forward and backward
  Incremental,  ///< each cycle continues from the previous end by the same change
};

namespace detail {

/// One running tween: timing and callbacks here, what it writes in a subclass. Owned by the manager.
struct TweenCore {
  virtual ~TweenCore() = default;
  /// Takes the start value from the target (when the tween starts, after its delay).
  virtual void Begin(bool relative) = 0;
  /// Writes the value at eased progress `eased` (0 = start, 1 = end, exactly) of raw progress `raw`.
  virtual void Apply(float eased, float raw) = 0;
  /// Shifts start and end by the change of one cycle (incremental loops).
  virtual void Increment() {}

  std::uint64_t id = 0;
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  float overshoot = kDefaultOvershoot;
  float period = 0;
  float speed = 1;
  bool unscaled = false;
  bool relative = false;
  bool snapping = false;
  LifeToken target;  // empty: none
  LifeToken link;    // empty: the target
  std::function<void()> onUpdate, onStepComplete, onComplete;

  bool started = false, paused = false, killed = false;
  double delayLeft = 0;
  double position = 0;  // seconds into the current cycle
  int completedLoops = 0;
};

}  // namespace detail

/// A handle to a tween. Options are set right after creation, before the tween's first update; a
/// handle to a finished or killed tween is inert (every call does nothing, queries read false).
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::uint64_t id) : id_(id) {}

  /// The easing curve (`Ease::OutQuad` when not set); overshoot and period tune back and elastic.
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0.0f);
  /// Seconds to wait before starting; the start value is read when the delay ends.
  Tween& SetDelay(float seconds);
  /// Number of cycles (-1: for ever) and how they go round.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// The tween's own speed factor on top of its clock.
  Tween& SetSpeed(float factor);
  /// The end value is a change from the start value rather than a value.
  Tween& SetRelative(bool relative = true);
  /// Runs on unscaled time (a pause at time scale 0 does not stop it).
  Tween& SetUnscaled(bool unscaled = true);
  /// Values written rounded to whole units.
  Tween& SetSnapping(bool snapping = true);
  /// What Kill(target) matches; also the link owner unless one is set.
  Tween& SetTarget(LifeToken target);
  /// The tween dies silently (no callback) once `owner` is gone.
  Tween& SetLink(LifeToken owner);
  /// Called after every write.
  Tween& OnUpdate(std::function<void()> fn);
  /// Called at the end of each cycle (once, just before OnComplete, for a single cycle).
  Tween& OnStepComplete(std::function<void()> fn);
  /// Called once the last cycle ends (or on Kill(true) / Complete()).
  Tween& OnComplete(std::function<void()> fn);

  /// Stops the tween; with `complete`, first writes its end value and calls OnComplete.
  void Kill(bool complete = false);
  /// Writes the end value, calls OnComplete and ends the tween.
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  /// The tween exists and has not finished or been killed.
  [[nodiscard]] bool IsActive() const;
  /// Active and not paused (a tween waiting out its delay counts as playing).
  [[nodiscard]] bool IsPlaying() const;
  /// Seconds of one cycle.
  [[nodiscard]] float Duration() const;
  /// Seconds into the current cycle.
  [[nodiscard]] float Elapsed() const;
  [[nodiscard]] int CompletedLoops() const;
  [[nodiscard]] std::uint64_t id() const { return id_; }
  explicit operator bool() const { return IsActive(); }

 private:
  [[nodiscard]] detail::TweenCore* Core() const;
  std::uint64_t id_ = 0;
};

}  // namespace engine
