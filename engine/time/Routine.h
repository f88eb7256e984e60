#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Handle.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;

/// A wait object whose test the scheduler calls once a frame, from the frame after the yield.
class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  [[nodiscard]] virtual bool keepWaiting() const = 0;
};

/// Work that finishes later (scene loads, downloads, rebuilds); routines can wait on it.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  [[nodiscard]] bool isDone() const { return done_; }
  [[nodiscard]] float progress() const { return done_ ? 1.0f : progress_; }
  void SetProgress(float p) { progress_ = p; }
  void Complete() { done_ = true; progress_ = 1.0f; }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedStep, Until, While, Custom, Routine, Async };

/// What a suspended routine waits for.
struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  std::function<bool()> predicate;
  const CustomYieldInstruction* custom = nullptr;
  std::shared_ptr<AsyncOperation> async;
  RoutineState* child = nullptr;
};

/// A timed routine: a C++20 coroutine started on a component with StartRoutine.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  [[nodiscard]] Handle Release() { return std::exchange(handle_, nullptr); }
  [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }

  /// Awaiting a Routine inside another starts it as a child on the same host and waits for it.
  struct ChildAwaiter;

 private:
  Handle handle_;
};

/// Handle to a started routine, for StopRoutine and for waiting on it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineState* s, std::uint64_t serial) : state_(s), serial_(serial) {}
  [[nodiscard]] bool Running() const;
  [[nodiscard]] bool operator==(const RoutineHandle&) const = default;
  explicit operator bool() const { return Running(); }

  // Awaitable: waits until the routine has finished (or was stopped).
  [[nodiscard]] bool await_ready() const { return !Running(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const {}

  [[nodiscard]] RoutineState* state() const { return Running() ? state_ : nullptr; }

 private:
  RoutineState* state_ = nullptr;
  std::uint64_t serial_ = 0;
};

struct Routine::promise_type {
  RoutineState* state = nullptr;
  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  template <typename A>
  decltype(auto) await_transform(A&& a) { return std::forward<A>(a); }
  ChildAwaiter await_transform(Routine&& child);
};

namespace detail {
void SetWait(std::coroutine_handle<Routine::promise_type> h, Wait w);
/// Fast path for the waits that carry no payload beyond a duration.
void SetWaitKind(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds);
}

/// Base of the simple awaitables: always suspend, record the wait.
struct WaitAwaiter {
  Wait wait;
  [[nodiscard]] bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::SetWait(h, std::move(wait)); }
  void await_resume() const {}
};

struct Routine::ChildAwaiter {
  RoutineHandle child;
  [[nodiscard]] bool await_ready() const { return !child.Running(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { child.await_suspend(h); }
  void await_resume() const {}
};

struct NextFrameAwaiter {
  [[nodiscard]] bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::SetWaitKind(h, WaitKind::NextFrame, 0);
  }
  void await_resume() const {}
};
/// Resume in the next frame (the platform's "yield null").
inline NextFrameAwaiter NextFrame() { return {}; }

/// Scaled seconds. A plain value: shared instances allocate nothing when awaited.
struct WaitForSeconds {
  float seconds;
  explicit constexpr WaitForSeconds(float s) : seconds(s) {}
  [[nodiscard]] bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::SetWaitKind(h, WaitKind::Seconds, seconds);
  }
  void await_resume() const {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit constexpr WaitForSecondsRealtime(float s) : seconds(s) {}
  [[nodiscard]] bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::SetWaitKind(h, WaitKind::SecondsRealtime, seconds);
  }
  void await_resume() const {}
};

struct WaitForEndOfFrame {
  [[nodiscard]] bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::SetWaitKind(h, WaitKind::EndOfFrame, 0);
  }
  void await_resume() const {}
};

struct WaitForFixedUpdate {
  [[nodiscard]] bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::SetWaitKind(h, WaitKind::FixedStep, 0);
  }
  void await_resume() const {}
};

/// Resumes in the first frame (after the yield) in which pred() is true.
inline WaitAwaiter WaitUntil(std::function<bool()> pred) {
  Wait w{WaitKind::Until};
  w.predicate = std::move(pred);
  return {std::move(w)};
}
/// Resumes in the first frame (after the yield) in which pred() is false.
inline WaitAwaiter WaitWhile(std::function<bool()> pred) {
  Wait w{WaitKind::While};
  w.predicate = std::move(pred);
  return {std::move(w)};
}
/// Waits on a custom wait object; the object must outlive the wait (shared instances do).
inline WaitAwaiter WaitFor(const CustomYieldInstruction& custom) {
  Wait w{WaitKind::Custom};
  w.custom = &custom;
  return {std::move(w)};
}
inline WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> op) {
  Wait w{WaitKind::Async};
  w.async = std::move(op);
  return {std::move(w)};
}

/// Runs every started routine. One per engine.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Starts `r` hosted by `host` and owned by `owner` (defaults to the host); its first step runs now.
  RoutineHandle Start(Component* host, Routine r, LifeToken owner = {});
  void Stop(RoutineHandle h);
  void StopAllOn(Component* host);

  /// Frame phases.
  void ResumeFrame();
  void ResumeFixedStep();
  void ResumeEndOfFrame();

  [[nodiscard]] std::size_t Count() const;
  /// Drops every routine (engine teardown).
  void Clear();

  static RoutineScheduler* Current();

 private:
  friend struct RoutineState;
  friend class RoutineHandle;
  friend void detail::SetWait(std::coroutine_handle<Routine::promise_type>, Wait);
  void Step(RoutineState* s);
  void Finish(RoutineState* s);
  void Compact();
  [[nodiscard]] bool Ready(RoutineState* s) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
