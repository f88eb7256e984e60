/*
 * Runs coroutines over many frames, each tracked by a pooled RoutineState. Start takes a coroutine
 * over and steps it at once; its awaiters record what it waits for through detail::SetWait or
 * SetWaitKind, and the three Resume methods step those that are due. Finish destroys the coroutine
 * and releases a waiting parent. A finished state stays in the active list until Compact hands it
 * back for reuse, and each use gets a new serial so that old handles can be told apart.
 */
#include "engine/time/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace engine {

// hostToken and owner are separate lifetimes: Step ends the routine when either has gone. `done`
// starts out true, so a blank state is never stepped.
struct RoutineState {
  Routine::Handle handle;
  Component* host = nullptr;
  LifeToken hostToken;
  LifeToken owner;
  Wait wait;
  double wakeAt = 0;
  long lastFrame = -1;
  std::uint64_t serial = 0;
  RoutineState* parent = nullptr;
  bool running = false;
  bool done = true;
  bool stopRequested = false;
};

// The pool owns the states; freeList and active only point into it. States are reused rather than
// freed while the scheduler lives, so a handle's pointer stays readable after its routine ends.
struct RoutineScheduler::Impl {
  std::vector<std::unique_ptr<RoutineState>> pool;
  std::vector<RoutineState*> freeList;
  std::vector<RoutineState*> active;
  std::uint64_t nextSerial = 1;
  bool needsCompact = false;
};

namespace {
RoutineScheduler* g_current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }

// The scheduler built last becomes the current one.
RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) { g_current = this; }

RoutineScheduler::~RoutineScheduler() {
  Clear();
  if (g_current == this) g_current = nullptr;
}

// A handle with serial 5 whose state now serves serial 9 reports false, though that state is busy.
bool RoutineHandle::Running() const { return state_ && state_->serial == serial_ && !state_->done; }

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Wait w{WaitKind::Routine};
  w.child = state_;
  detail::SetWait(h, std::move(w));
}

// Logs and swallows the exception, so only this routine ends. It then counts as finished, and a
// parent waiting on it carries on.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Errorf("Routine stopped by an exception: {}", e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

// The child starts, and runs to its first wait, before the parent suspends. It inherits the
// parent's host and owner, so it ends with them.
Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  RoutineScheduler* sched = RoutineScheduler::Current();
  if (!sched || !state) return ChildAwaiter{};
  return ChildAwaiter{sched->Start(state->host, std::move(child), state->owner)};
}

// Timed waits fix their wake time at suspension: 2 seconds asked at time 10 wakes at 12. A child
// that has already ended gets no parent link; Ready sees its `done` flag instead.
void detail::SetWait(std::coroutine_handle<Routine::promise_type> h, Wait w) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->wait = std::move(w);
  switch (s->wait.kind) {
    case WaitKind::Seconds: s->wakeAt = Time::timeAsDouble() + s->wait.seconds; break;
    case WaitKind::SecondsRealtime: s->wakeAt = Time::unscaledTimeAsDouble() + s->wait.seconds; break;
    case WaitKind::Routine:
      if (s->wait.child && !s->wait.child->done) s->wait.child->parent = s;
      break;
    default: break;
  }
}

void detail::SetWaitKind(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->wait.kind = kind;
  s->wait.seconds = seconds;
  s->wait.custom = nullptr;
  s->wait.child = nullptr;
  if (kind == WaitKind::Seconds) s->wakeAt = Time::timeAsDouble() + seconds;
  else if (kind == WaitKind::SecondsRealtime) s->wakeAt = Time::unscaledTimeAsDouble() + seconds;
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine r, LifeToken owner) {
  Routine::Handle h = r.Release();
  if (!h) return {};
  RoutineState* s;
  if (!impl_->freeList.empty()) {
    s = impl_->freeList.back();
    impl_->freeList.pop_back();
  } else {
    impl_->pool.push_back(std::make_unique<RoutineState>());
    s = impl_->pool.back().get();
  }
  *s = RoutineState{};
  s->handle = h;
  s->host = host;
  s->hostToken = LifeToken(host);
  // Without an owner of its own the routine lives as long as its host.
  s->owner = owner.Empty() ? s->hostToken : owner;
  s->serial = impl_->nextSerial++;
  s->done = false;
  // The promise needs its state before the first resume, since SetWait ignores a coroutine without
  // one.
  h.promise().state = s;
  if (host) host->routines_.push_back(s);
  impl_->active.push_back(s);
  RoutineHandle handle(s, s->serial);
  // The first stretch runs inside Start, so the routine may already have ended when the caller
  // gets the handle.
  Step(s);
  return handle;
}

void RoutineScheduler::Step(RoutineState* s) {
  if (s->done || s->running) return;
  // Checked before each resume, because the coroutine's body may use a host that is gone.
  if ((s->host && !s->hostToken.Alive()) || !s->owner.Alive()) {
    Finish(s);
    return;
  }
  s->running = true;
  // Keeps ResumeFrame from stepping the routine a second time in this frame.
  s->lastFrame = Time::frameCount();
  s->wait.kind = WaitKind::NextFrame;  // a routine that ends without waiting leaves no stale wait
  s->handle.resume();
  s->running = false;
  // A stop asked for while the body was running only set the flag, as a coroutine cannot be
  // destroyed while it executes; it takes effect here.
  if (s->stopRequested || s->handle.done()) Finish(s);
}

void RoutineScheduler::Finish(RoutineState* s) {
  if (s->done) return;
  // Set before anything is destroyed, so a call back into Finish from a destructor in the
  // coroutine returns at once.
  s->done = true;
  RoutineState* parent = s->parent;
  s->parent = nullptr;
  // Must be read before the handle is destroyed below.
  const bool natural = !s->stopRequested && s->handle && s->handle.done();
  if (s->host && s->hostToken.Alive()) {
    auto& list = s->host->routines_;
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
  }
  if (s->handle) {
    Routine::Handle h = s->handle;
    s->handle = nullptr;
    h.destroy();
  }
  impl_->needsCompact = true;
  if (parent && !parent->done && parent->wait.kind == WaitKind::Routine && parent->wait.child == s) {
    // Drops the parent's pointer to this state, which may soon serve another routine.
    parent->wait = Wait{WaitKind::NextFrame};
    // After a natural end the parent goes on in the same frame, unless it has already run in it.
    // Otherwise it is left to ResumeFrame.
    if (natural && parent->lastFrame != Time::frameCount()) Step(parent);
  }
}

void RoutineScheduler::Stop(RoutineHandle h) {
  RoutineState* s = h.state();
  if (!s) return;
  if (s->running) {
    s->stopRequested = true;
    return;
  }
  s->stopRequested = true;
  Finish(s);
}

void RoutineScheduler::StopAllOn(Component* host) {
  if (!host) return;
  // Finish erases from the host's list, so the loop walks a copy.
  std::vector<RoutineState*> list = host->routines_;
  for (RoutineState* s : list) {
    if (s->done) continue;
    s->stopRequested = true;
    if (!s->running) Finish(s);
  }
  host->routines_.clear();
}

// The 1e-9 absorbs rounding in the time sums. A missing condition counts as met, except for Until,
// which then stays waiting. EndOfFrame and FixedStep are never ready here; their own Resume
// methods step them.
bool RoutineScheduler::Ready(RoutineState* s) const {
  const Wait& w = s->wait;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return Time::timeAsDouble() >= s->wakeAt - 1e-9;
    case WaitKind::SecondsRealtime: return Time::unscaledTimeAsDouble() >= s->wakeAt - 1e-9;
    case WaitKind::Until: return w.predicate && w.predicate();
    case WaitKind::While: return !w.predicate || !w.predicate();
    case WaitKind::Custom: return !w.custom || !w.custom->keepWaiting();
    case WaitKind::Async: return !w.async || w.async->isDone();
    case WaitKind::Routine: return !w.child || w.child->done;
    case WaitKind::EndOfFrame:
    case WaitKind::FixedStep: return false;
  }
  return false;
}

void RoutineScheduler::ResumeFrame() {
  const long frame = Time::frameCount();
  // The count is taken up front: routines started during the loop are appended and have had their
  // first step in Start. Indexing survives the vector growing, where iterators would not.
  const std::size_t n = impl_->active.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState* s = impl_->active[i];
    if (s->done || s->running || s->lastFrame == frame) continue;
    bool ready = false;
    try {
      ready = Ready(s);
    } catch (const std::exception& e) {
      Log::Errorf("Routine wait condition threw: {}", e.what());
      // Marks the end as not natural, so Finish does not step a waiting parent on the spot.
      s->stopRequested = true;
      Finish(s);
      continue;
    }
    if (ready) Step(s);
  }
  Compact();
}

void RoutineScheduler::ResumeFixedStep() {
  const std::size_t n = impl_->active.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState* s = impl_->active[i];
    // lastFrame is not checked, so a routine can run once per fixed step even when several fall in
    // one frame.
    if (!s->done && !s->running && s->wait.kind == WaitKind::FixedStep) Step(s);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  const std::size_t n = impl_->active.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState* s = impl_->active[i];
    // A routine that already ran this frame is still resumed here.
    if (!s->done && !s->running && s->wait.kind == WaitKind::EndOfFrame) Step(s);
  }
  Compact();
}

// Called after the resume loops, so a state is not reused while it still has an entry in the
// active list.
void RoutineScheduler::Compact() {
  if (!impl_->needsCompact) return;
  impl_->needsCompact = false;
  auto& a = impl_->active;
  auto it = std::remove_if(a.begin(), a.end(), [&](RoutineState* s) {
    if (!s->done) return false;
    impl_->freeList.push_back(s);
    return true;
  });
  a.erase(it, a.end());
}

// Finished states may still be in the list until Compact runs, so they are skipped.
std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(impl_->active.begin(), impl_->active.end(), [](RoutineState* s) { return !s->done; }));
}

// Ends routines without going through Finish: parents are unlinked rather than woken, so no
// coroutine is resumed by this method while the rest are destroyed.
void RoutineScheduler::Clear() {
  for (RoutineState* s : impl_->active) {
    if (s->done) continue;
    s->done = true;
    s->parent = nullptr;
    if (s->host && s->hostToken.Alive()) s->host->routines_.clear();
    if (s->handle) {
      Routine::Handle h = s->handle;
      s->handle = nullptr;
      h.destroy();
    }
  }
  impl_->active.clear();
}

}  // namespace engine
