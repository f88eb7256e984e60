/*
 * Steps tween cores through their delay, cycles and callbacks, and resolves tween handles to cores
 * by id. A core enters through Add, is advanced by Step in each Update, and is merely marked
 * killed when it ends; Sweep frees it afterwards. While Update walks the list, new tweens go to a
 * second list and nothing is erased, so a callback may create or kill tweens in the middle of the
 * walk. Handles keep an id instead of a pointer and look it up on every call, which is what turns
 * them inert once their tween has ended.
 */
#include "engine/tween/TweenManager.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/base/Log.h"

namespace engine {

using detail::TweenCore;

TweenManager::TweenManager(std::uint32_t seed) : seed_(seed), random_(seed ? seed : std::random_device{}()) {}

// A non-zero seed repeats the same sequence after every restart; seed 0 asks std::random_device
// again.
void TweenManager::RestartRandom() { random_.seed(seed_ ? seed_ : std::random_device{}()); }
TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetService<TweenManager>() : nullptr;
}

Tween TweenManager::Add(std::unique_ptr<TweenCore> core) {
  if (!core) return {};
  // Ids start at 1 and count up, so 0 can stand for no tween and an old handle does not reach a
  // newer tween.
  core->id = nextId_++;
  // The raw pointer survives moves of the owning unique_ptr between and within the lists. Sweep
  // erases the entry before the core is freed.
  byId_[core->id] = core.get();
  const std::uint64_t id = core->id;
  // Tweens made while the list is walked wait for the next update, so the walk stays valid.
  (updating_ ? pending_ : tweens_).push_back(std::move(core));
  return Tween(id);
}

// A killed core can stay in the list until the next Sweep; hiding it here makes its handles inert
// at once.
TweenCore* TweenManager::Find(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() || it->second->killed ? nullptr : it->second;
}

bool TweenManager::OwnersAlive(const TweenCore& t) const {
  if (!t.target.Empty() && !t.target.Alive()) return false;
  if (!t.link.Empty() && !t.link.Alive()) return false;
  return true;
}

// Exceptions stop here, so one failing callback does not cut short the walk in Update. The tween
// itself runs on, unlike after a throwing getter or setter.
void TweenManager::Call(TweenCore& t, const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("Tween {} callback threw: {}", what, e.what());
  } catch (...) {
    Log::Errorf("Tween {} callback threw an unknown exception", what);
  }
  (void)t;
}

void TweenManager::StartIfNeeded(TweenCore& t) {
  if (t.started) return;
  t.started = true;
  try {
    t.Begin(t.relative);
  } catch (const std::exception& e) {
    Log::Errorf("Tween getter threw: {}; the tween is dropped", e.what());
    t.killed = true;
  } catch (...) {
    Log::Error("Tween getter threw an unknown exception; the tween is dropped");
    t.killed = true;
  }
}

void TweenManager::ApplyAt(TweenCore& t, int cycle, double position) {
  float raw = t.duration > 0 ? static_cast<float>(position / t.duration) : 1.0f;
  // Odd yoyo cycles run backward: a quarter of the way into cycle 1, raw 0.25 becomes 0.75. The
  // flip comes before easing, so the way back retraces the same curve.
  if (t.loopType == LoopType::Yoyo && cycle % 2 == 1) raw = 1.0f - raw;
  const float eased = EvaluateEase(t.ease, raw, t.overshoot, t.period);
  try {
    t.Apply(eased, raw);
  } catch (const std::exception& e) {
    Log::Errorf("Tween setter threw: {}; the tween is dropped", e.what());
    t.killed = true;
  } catch (...) {
    Log::Error("Tween setter threw an unknown exception; the tween is dropped");
    t.killed = true;
  }
}

void TweenManager::ApplyFinal(TweenCore& t) {
  // The end of the last cycle: the end value, or the start for a yoyo with an even count.
  const int last = t.loops > 0 ? t.loops - 1 : t.completedLoops;
  // For an endless tween the last cycle is the one now running, so completing it lands on that
  // cycle's end.
  ApplyAt(t, last, t.duration);
}

void TweenManager::Finish(TweenCore& t, bool stepComplete) {
  if (t.killed) return;
  Call(t, t.onUpdate, "update");
  if (stepComplete && !t.killed) Call(t, t.onStepComplete, "step-complete");
  t.killed = true;  // before OnComplete, so the callback sees the tween as ended
  Call(t, t.onComplete, "complete");
}

void TweenManager::Step(TweenCore& t, double delta) {
  if (t.killed) return;
  // Checked before the pause flag, so a paused tween also ends when its owner goes.
  if (!OwnersAlive(t)) {
    t.killed = true;  // target or owner destroyed: silently
    return;
  }
  if (t.paused) return;
  // Speed scales the delay as well as the motion, since both are fed from d.
  double d = delta * static_cast<double>(t.speed);
  if (t.delayLeft > 0) {
    t.delayLeft -= d;
    if (t.delayLeft > 0) return;
    // Time left over from the delay goes into the first cycle: with 0.1 s to wait and a step of
    // 0.25 s, the tween starts 0.15 s in.
    d = -t.delayLeft;
    t.delayLeft = 0;
  }
  StartIfNeeded(t);
  if (t.killed) return;
  // Must come before the loop below, whose condition would stay true for ever with an endless
  // tween of zero duration. The loop count does not repeat the write here.
  if (t.duration <= 0) {
    // A zero-length tween writes its end at its first update.
    ApplyFinal(t);
    Finish(t, true);
    return;
  }
  t.position += d;
  // One long frame can end several cycles. With a duration of 0.1 and a position of 0.25, an
  // endless tween ends two cycles, each with its own end write and step callback, and goes on at
  // 0.05.
  while (t.position >= t.duration) {
    ++t.completedLoops;
    if (t.loops >= 0 && t.completedLoops >= t.loops) {
      ApplyFinal(t);
      Finish(t, true);
      return;
    }
    ApplyAt(t, t.completedLoops - 1, t.duration);
    // Shifted after the end value is written and before the next cycle is applied, so the new
    // cycle starts where this one stopped.
    if (t.loopType == LoopType::Incremental) t.Increment();
    if (!t.killed) Call(t, t.onStepComplete, "step-complete");
    if (t.killed) return;
    t.position -= t.duration;
  }
  ApplyAt(t, t.completedLoops, t.position);
  if (!t.killed) Call(t, t.onUpdate, "update");
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  for (auto& p : pending_) tweens_.push_back(std::move(p));
  pending_.clear();
  updating_ = true;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    TweenCore& t = *tweens_[i];
    Step(t, t.unscaled ? unscaledDelta : scaledDelta);
  }
  updating_ = false;
  Sweep();
}

// Compacts the list in place and keeps its order, on which the order of writes depends: A, killed
// B, C becomes A, C. Callers run it outside the walk in Update, which holds a reference into the
// list.
void TweenManager::Sweep() {
  std::size_t keep = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i]->killed) {
      byId_.erase(tweens_[i]->id);
      continue;
    }
    if (keep != i) tweens_[keep] = std::move(tweens_[i]);
    ++keep;
  }
  tweens_.resize(keep);
  if (updating_) return;
  for (auto& p : pending_) tweens_.push_back(std::move(p));
  pending_.clear();
}

void TweenManager::KillTween(TweenCore& t, bool complete) {
  if (t.killed) return;
  if (!complete) {
    t.killed = true;
    return;
  }
  if (!OwnersAlive(t)) {
    t.killed = true;
    return;
  }
  // A tween still waiting out its delay has not read its start yet, and a relative end is computed
  // from it: start 2 with change 3 must end at 5.
  StartIfNeeded(t);
  if (!t.killed) ApplyFinal(t);
  if (t.killed) return;
  // Set before the callback, so a Kill on the same tween from inside it does nothing.
  t.killed = true;
  Call(t, t.onComplete, "complete");
}

int TweenManager::Kill(LifeToken target, bool complete) {
  if (target.Empty()) return 0;
  // Only tweens that exist now; ones made by completion callbacks live on.
  std::vector<std::uint64_t> ids;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (!t->killed && t->target.id == target.id) ids.push_back(t->id);
  int n = 0;
  // Looked up again by id, because a completion callback may already have ended or freed a later
  // tween in the list; that one is then not counted.
  for (auto id : ids)
    if (TweenCore* t = Find(id)) {
      KillTween(*t, complete);
      ++n;
    }
  if (!updating_) Sweep();
  return n;
}

int TweenManager::KillAll(bool complete) {
  std::vector<std::uint64_t> ids;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (!t->killed) ids.push_back(t->id);
  int n = 0;
  for (auto id : ids)
    if (TweenCore* t = Find(id)) {
      KillTween(*t, complete);
      ++n;
    }
  if (!updating_) Sweep();
  return n;
}

bool TweenManager::IsTweening(LifeToken target) const {
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (!t->killed && t->target.id == target.id && OwnersAlive(*t)) return true;
  return false;
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (!t->killed && OwnersAlive(*t)) ++n;
  return n;
}

// ---- Tween handle -------------------------------------------------------------------------

TweenCore* Tween::Core() const {
  TweenManager* m = id_ ? TweenManager::Current() : nullptr;
  return m ? m->Find(id_) : nullptr;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
  if (auto* c = Core()) { c->ease = ease; c->overshoot = overshoot; c->period = period; }
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Ignored once started, as the delay is over by then. Zero or less means no wait.
  if (auto* c = Core(); c && !c->started) { c->delay = seconds; c->delayLeft = seconds > 0 ? seconds : 0; }
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* c = Core()) { c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops); c->loopType = type; }
  return *this;
}
Tween& Tween::SetSpeed(float factor) {
  // A negative factor becomes 0, which holds the tween at its position instead of running it
  // backward.
  if (auto* c = Core()) c->speed = factor < 0 ? 0 : factor;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (auto* c = Core(); c && !c->started) c->relative = relative;
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto* c = Core()) c->unscaled = unscaled;
  return *this;
}
Tween& Tween::SetSnapping(bool snapping) {
  if (auto* c = Core()) c->snapping = snapping;
  return *this;
}
Tween& Tween::SetTarget(LifeToken target) {
  if (auto* c = Core()) c->target = target;
  return *this;
}
Tween& Tween::SetLink(LifeToken owner) {
  if (auto* c = Core()) c->link = owner;
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* c = Core()) c->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto* c = Core()) c->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* c = Core()) c->onComplete = std::move(fn);
  return *this;
}
void Tween::Kill(bool complete) {
  if (auto* c = Core()) TweenManager::Current()->KillTween(*c, complete);
}
void Tween::Pause() {
  if (auto* c = Core()) c->paused = true;
}
void Tween::Play() {
  if (auto* c = Core()) c->paused = false;
}
// Tests the owners itself, so it reads false as soon as one is gone, even before the next Step
// marks the tween killed.
bool Tween::IsActive() const {
  auto* c = Core();
  return c && !c->killed && (c->target.Empty() || c->target.Alive()) && (c->link.Empty() || c->link.Alive());
}
bool Tween::IsPlaying() const { return IsActive() && !Core()->paused; }
float Tween::Duration() const {
  auto* c = Core();
  return c ? c->duration : 0.0f;
}
float Tween::Elapsed() const {
  auto* c = Core();
  return c ? static_cast<float>(c->position) : 0.0f;
}
int Tween::CompletedLoops() const {
  auto* c = Core();
  return c ? c->completedLoops : 0;
}

}  // namespace engine
