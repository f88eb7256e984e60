/*
 * Carries a component's requests to the systems that do the work: enable changes and delayed calls
 * go to the current World, routines to the current RoutineScheduler. The component itself holds
 * just the flags that decide whether a request may go through.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::name() const {
  // The method returns a reference, so the detached case needs a string that outlives the call.
  static const std::string empty;
  return object_ ? object_->name : empty;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The new flag is already stored, but no callback is delivered while the object is inactive, an
  // asset or already destroyed. enabledCalled_ then keeps OnEnable and OnDisable paired.
  if (!object_ || object_->isAsset() || destroyed_ || !object_->activeInHierarchy()) return;
  if (on && !enabledCalled_) World::Current().EnableComponent(this);
  else if (!on && enabledCalled_) World::Current().DisableComponent(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy() && !destroyed_;
}

bool Component::CompareTag(const std::string& tag) const { return object_ && object_->tag == tag; }

RoutineHandle Component::StartRoutine(Routine r, LifeToken owner) {
  RoutineScheduler* sched = RoutineScheduler::Current();
  // Having no scheduler gives an empty handle without a log entry, unlike the refusals below.
  if (!sched) return {};
  if (!object_ || !object_->activeInHierarchy() || destroyed_ || object_->isAsset()) {
    Log::Errorf("Coroutine couldn't be started because the game object '{}' is inactive!", name());
    return {};
  }
  if (World::Current().unloading()) {
    Log::Errorf("Coroutine on '{}' refused: its scene is unloading", name());
    return {};
  }
  return sched->Start(this, std::move(r), owner);
}

void Component::StopRoutine(RoutineHandle h) {
  if (RoutineScheduler* sched = RoutineScheduler::Current()) sched->Stop(h);
}

void Component::StopAllRoutines() {
  if (RoutineScheduler* sched = RoutineScheduler::Current()) sched->StopAllOn(this);
}

void Component::Invoke(const std::string& method, float delay) {
  // The name doubles as the key, so CancelInvoke(method) finds this call. It is captured by value
  // and looked up when the call fires.
  Invoke(method, [this, method] { TypeRegistry::Get().Invoke(this, method); }, delay);
}

void Component::InvokeRepeating(const std::string& method, float delay, float period) {
  InvokeRepeating(method, [this, method] { TypeRegistry::Get().Invoke(this, method); }, delay, period);
}

void Component::Invoke(const std::string& key, std::function<void()> fn, float delay, LifeToken owner) {
  // Two life tokens go along, one for this component and one for the owner, which falls back to
  // this component. The period of -1 marks a single call.
  World::Current().AddInvoke({this, LifeToken(this), owner.Empty() ? LifeToken(this) : owner, key, std::move(fn),
                              Time::timeAsDouble() + delay, -1.0});
}

void Component::InvokeRepeating(const std::string& key, std::function<void()> fn, float delay, float period,
                                LifeToken owner) {
  // Raising negative periods to 0 keeps a repeating call distinct from the -1 of a single one.
  World::Current().AddInvoke({this, LifeToken(this), owner.Empty() ? LifeToken(this) : owner, key, std::move(fn),
                              Time::timeAsDouble() + delay, std::max(0.0f, period)});
}

// A null key stands for every key of this component, here and in IsInvoking.
void Component::CancelInvoke() { World::Current().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& key) { World::Current().CancelInvokes(this, &key); }
bool Component::IsInvoking(const std::string& key) const { return World::Current().HasInvoke(this, &key); }
bool Component::IsInvoking() const { return World::Current().HasInvoke(this, nullptr); }

}  // namespace engine
