/*
 * Owns the scene's objects and drives their components through awake, enable, start, the frame
 * phases and destruction. Activation walks an object's subtree and enters its components in the
 * phase lists, which RunPhase iterates; deactivation takes them out again. Destruction has two
 * stages: callbacks and unlinking happen at once, while memory is released later in Free, so
 * pointers further up the call stack outlive a callback that destroys their target. Callbacks can
 * re-enter the World, so flags are set before a call and tested again after it, and phase slots
 * and invokes are marked dead rather than erased.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
World* g_world = nullptr;

// Runs one component call; no exception leaves it.
template <typename F>
void Guard(Component* c, const char* what, F&& f) {
  // Without this barrier a throwing callback would cut short the walk or batch that called it, and
  // the components after it would miss their turn.
  try {
    f();
  } catch (const std::exception& e) {
    Log::Errorf("{} of {} on '{}' threw: {}", what, typeid(*c).name(), c->name(), e.what());
  } catch (...) {
    Log::Errorf("{} of {} on '{}' threw", what, typeid(*c).name(), c->name());
  }
}
}  // namespace

World::World() { g_world = this; }

World::~World() {
  // Runs while g_world is still set, so OnDisable and OnDestroy callbacks can go on using
  // Current().
  Clear();
  // A World constructed after this one has taken over g_world and must keep it.
  if (g_world == this) g_world = nullptr;
}

// Precondition: Exists() is true, since the pointer is dereferenced untested.
World& World::Current() { return *g_world; }
bool World::Exists() { return g_world != nullptr; }

// ---- traversal ----------------------------------------------------------------------------------

void World::ForEachObject(bool includeInactive, const std::function<bool(Object*)>& fn) const {
  // An explicit stack replaces recursion. Pushing in reverse makes the first sibling pop first:
  // roots A and B, with A1 and A2 under A, are visited as A, A1, A2, B.
  std::vector<Object*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (o->destroyed_) continue;
    // Skipping an object here also skips its whole subtree, because its children are pushed only
    // further down.
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (!fn(o)) return;
    // The children are read after fn returns, so those that fn adds to this object are visited
    // too.
    const auto& ch = o->transform_.children_;
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->object_);
  }
}

// Leaves out assets, which share storage_ with scene objects, and destroyed objects still waiting
// for Free.
std::size_t World::ObjectCount() const {
  std::size_t n = 0;
  for (auto& o : storage_)
    if (!o->destroyed_ && !o->isAsset_) ++n;
  return n;
}

// ---- creation -----------------------------------------------------------------------------------

Object* World::NewObject(std::string_view name, bool asset) {
  // The new object is owned by storage_ but is neither a root nor active; the caller links it with
  // AddRoot or a parent and then activates it.
  auto o = std::unique_ptr<Object>(new Object(name));
  o->isAsset_ = asset;
  o->serial_ = nextSerial_++;
  Object* raw = o.get();
  storage_.push_back(std::move(o));
  return raw;
}

void World::InitDetached(Object* o, bool activeSelf) { o->activeSelf_ = activeSelf; }

// Only links the two transforms: no activation, no change to roots_, and no removal from a former
// parent, so the child must not have one yet.
void World::ParentDetached(Object* child, Object* parent) {
  child->transform_.parent_ = &parent->transform_;
  parent->transform_.children_.push_back(&child->transform_);
  child->transform_.MarkDirty();
}

void World::AddRoot(Object* o) {
  // Assets stay out of roots_, which keeps them out of traversal and scene unloading.
  if (o->isAsset_) return;
  ++findEpoch_;
  if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void World::RemoveRoot(Object* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }

void World::AttachComponent(Object* o, std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = o;
  o->components_.push_back(std::move(c));
  if (!o->isAsset_) ++findEpoch_;
  // On an inactive object the component just waits; ActivateTree wakes it later. Components of
  // assets are not woken at all.
  if (o->isAsset_ || !o->activeInHierarchy_) return;
  raw->awoken_ = true;
  Guard(raw, "Awake", [&] { raw->Awake(); });
  // Awake may have disabled or destroyed the component, deactivated the object or already caused
  // the enable, so each condition is read afresh.
  if (raw->enabled_ && !raw->destroyed_ && o->activeInHierarchy_ && !raw->enabledCalled_) EnableComponent(raw);
}

// ---- activation ---------------------------------------------------------------------------------

void World::ActivateTree(Object* o) {
  // Stops at an object whose own switch is off, so an inactive child keeps its subtree asleep when
  // the parent is activated. The last test makes a repeated call harmless.
  if (o->isAsset_ || o->destroyed_ || !o->activeSelf_ || o->activeInHierarchy_) return;
  Transform* p = o->transform_.parent_;
  if (p && !p->object_->activeInHierarchy_) return;
  // Set before the callbacks: a component added from an Awake then sees an active object and is
  // woken by AttachComponent straight away. The loop reaches it later and finds awoken_ and
  // enabledCalled_ already set.
  o->activeInHierarchy_ = true;
  ++findEpoch_;
  // Indexed, with the size read on each pass, because callbacks can append to components_ and
  // invalidate iterators.
  for (std::size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      Guard(c, "Awake", [&] { c->Awake(); });
    }
    if (!o->activeInHierarchy_) return;  // deactivated by its own Awake
    if (c->enabled_ && !c->destroyed_ && !c->enabledCalled_) EnableComponent(c);
    if (!o->activeInHierarchy_) return;
  }
  // Works on a copy, as callbacks may reparent or add children. The parent_ test below then drops
  // those that have moved elsewhere in the meantime.
  std::vector<Transform*> children = o->transform_.children_;
  for (Transform* child : children) {
    if (!o->activeInHierarchy_) return;
    if (child->parent_ == &o->transform_) ActivateTree(child->object_);
  }
}

void World::DeactivateTree(Object* o) {
  if (!o->activeInHierarchy_) return;
  // Cleared first, so that an ActivateTree or DeactivateTree running further up the stack, or a
  // nested call, sees the new state. activeSelf_ is left alone, so the object returns when its
  // parent is activated again.
  o->activeInHierarchy_ = false;
  RoutineScheduler* sched = RoutineScheduler::Current();
  for (std::size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    // Routines stop on disabled components as well, hence outside the enabledCalled_ test.
    if (sched) sched->StopAllOn(c);
    if (c->enabledCalled_) DisableComponent(c);
  }
  std::vector<Transform*> children = o->transform_.children_;
  for (Transform* child : children) DeactivateTree(child->object_);
}

void World::EnableComponent(Component* c) {
  // The flag and the registration come before OnEnable, so a component that disables itself in
  // OnEnable is properly taken out again.
  c->enabledCalled_ = true;
  Register(c);
  // Start is queued once per lifetime. If the component is disabled before RunStart reaches it,
  // the entry is dropped there and the next enable queues it anew.
  if (!c->started_ && !c->pendingStart_) {
    c->pendingStart_ = true;
    pendingStart_.push_back(c);
  }
  Guard(c, "OnEnable", [&] { c->OnEnable(); });
}

void World::DisableComponent(Component* c) {
  c->enabledCalled_ = false;
  Unregister(c);
  Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::Register(Component* c) {
  const bool skip[3] = {c->skipUpdate_, c->skipLateUpdate_, c->skipFixedUpdate_};
  for (int p = 0; p < 3; ++p) {
    // An index of -1 or lower means not listed; otherwise listIndex_[p] is the component's slot in
    // lists_[p], which must hold true whenever a slot moves.
    if (skip[p] || c->listIndex_[p] >= 0) continue;
    c->listIndex_[p] = static_cast<int>(lists_[p].size());
    lists_[p].push_back(c);
  }
}

void World::Unregister(Component* c) {
  for (int p = 0; p < 3; ++p) {
    int i = c->listIndex_[p];
    if (i < 0) continue;
    // The slot is emptied, not erased, so a RunPhase in progress neither skips nor repeats a
    // neighbour. Compact closes the gap later.
    lists_[p][static_cast<std::size_t>(i)] = nullptr;
    c->listIndex_[p] = -1;
    dirty_[p] = true;
  }
}

// ---- phases -------------------------------------------------------------------------------------

void World::RunPhase(Phase p) {
  auto& list = lists_[p];
  // The size is fixed up front: components registered during the phase are appended and get their
  // first call in the next run.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Enabling registers a component before its Start has run, so the phase passes over it until
    // RunStart has set started_.
    if (!c || !c->started_) continue;
    try {
      switch (p) {
        case kUpdate: c->Update(); break;
        case kLate: c->LateUpdate(); break;
        case kFixed: c->FixedUpdate(); break;
      }
    } catch (const std::exception& e) {
      static const char* names[] = {"Update", "LateUpdate", "FixedUpdate"};
      Log::Errorf("{} of {} on '{}' threw: {}", names[p], typeid(*c).name(), c->name(), e.what());
    }
    // A component that does not override this phase leaves its list after the first call.
    bool& skip = p == kUpdate ? c->skipUpdate_ : p == kLate ? c->skipLateUpdate_ : c->skipFixedUpdate_;
    // The call may have disabled c, which empties this slot, and enabled it again in a new slot at
    // the end. Only if c still sits here may its index be reset.
    if (skip && list[i] == c) {
      list[i] = nullptr;
      c->listIndex_[p] = -1;
      dirty_[p] = true;
    }
  }
  Compact(p);
}

void World::Compact(Phase p) {
  if (!dirty_[p]) return;
  dirty_[p] = false;
  auto& list = lists_[p];
  std::size_t w = 0;
  // Moves the live entries down in order and updates their indices: [A, null, C] becomes [A, C],
  // and C's index goes from 2 to 1.
  for (std::size_t r = 0; r < list.size(); ++r) {
    Component* c = list[r];
    if (!c) continue;
    c->listIndex_[p] = static_cast<int>(w);
    list[w++] = c;
  }
  list.resize(w);
}

void World::RunFixedUpdate() { RunPhase(kFixed); }
void World::RunUpdate() { RunPhase(kUpdate); }
void World::RunLateUpdate() { RunPhase(kLate); }

void World::RunStart() {
  // Repeats until nothing is pending, so components enabled by a Start are themselves started in
  // this same call, ahead of the next phase.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      // Components in the batch are alive: destroying one removes it from the pending list.
      c->pendingStart_ = false;
      // An earlier Start in the same batch can have disabled or destroyed this component.
      if (c->started_ || c->destroyed_ || !c->enabledCalled_) continue;
      c->started_ = true;
      Guard(c, "Start", [&] { c->Start(); });
    }
  }
}

// ---- invokes ------------------------------------------------------------------------------------

void World::AddInvoke(InvokeRecord r) { invokes_.push_back(std::move(r)); }

// A null key matches all invokes of the host. Records are only marked, because RunInvokes may be
// in the middle of the list; it erases them at its end.
void World::CancelInvokes(const Component* host, const std::string* key) {
  for (auto& r : invokes_)
    if (r.host == host && (!key || r.key == *key)) r.cancelled = true;
}

bool World::HasInvoke(const Component* host, const std::string* key) const {
  for (auto& r : invokes_)
    if (!r.cancelled && r.host == host && (!key || r.key == *key)) return true;
  return false;
}

void World::RunInvokes() {
  const double now = Time::timeAsDouble();
  // Invokes added by a callback lie beyond n and wait for the next run.
  const std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled) continue;
    if (!invokes_[i].hostToken.Alive() || !invokes_[i].owner.Alive()) {
      invokes_[i].cancelled = true;
      continue;
    }
    // The tolerance absorbs rounding in summed times: an invoke due at 2.0 still fires at
    // 1.9999999999.
    if (now < invokes_[i].due - 1e-9) continue;
    std::function<void()> fn = invokes_[i].fn;  // the list may grow during the call
    // Updated before the call, so the callback sees the record's new state and can cancel it. The
    // period is added to due, not to now, which avoids drift: due 1.0, period 0.5, run at 1.2
    // gives 1.5. A late repeat fires once per run until it has caught up.
    if (invokes_[i].period < 0) invokes_[i].cancelled = true;
    else invokes_[i].due += invokes_[i].period;
    Component* host = invokes_[i].host;
    Guard(host, "Invoke", [&] { fn(); });
  }
  std::erase_if(invokes_, [](const InvokeRecord& r) { return r.cancelled; });
}

// ---- destruction --------------------------------------------------------------------------------

void World::RequestDestroy(Object* o, float delay) {
  if (o->destroyed_ || o->isAsset_) return;
  // A delayed request does not set destroyRequested_, so an immediate one can still overtake it;
  // the Ref is resolved only when the time comes.
  if (delay > 0) {
    delayed_.push_back({Ref<Object>(o), {}, Time::timeAsDouble() + delay});
    return;
  }
  if (o->destroyRequested_) return;
  o->destroyRequested_ = true;
  destroyQueue_.emplace_back(o);
}

void World::RequestDestroy(Component* c, float delay) {
  if (c->destroyed_) return;
  if (delay > 0) {
    delayed_.push_back({{}, Ref<Component>(c), Time::timeAsDouble() + delay});
    return;
  }
  if (c->destroyRequested_) return;
  c->destroyRequested_ = true;
  componentDestroyQueue_.emplace_back(c);
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  Object* o = c->object_;
  if (c->enabledCalled_) DisableComponent(c);
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAllOn(c);
  // Set before OnDestroy, so a nested destroy of the same component returns at the top. OnDestroy
  // is called only on components that had their Awake.
  c->destroyed_ = true;
  if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
  Unregister(c);
  CancelInvokes(c, nullptr);
  std::erase(pendingStart_, c);
  c->Kill();
  if (!o) return;
  // The memory goes at the flush; until then callers up the stack stay valid.
  auto& list = o->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      componentGraveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
}

void World::DestroyTreeNow(Object* o) {
  // Disable calls over the whole subtree first, then destroy calls, as the platform does.
  DeactivateTree(o);
  // Collects the subtree parents first before any OnDestroy runs, so the later loops do not depend
  // on child lists that callbacks may change.
  std::vector<Object*> order;
  std::vector<Object*> stack{o};
  while (!stack.empty()) {
    Object* cur = stack.back();
    stack.pop_back();
    if (cur->destroyed_) continue;
    order.push_back(cur);
    const auto& ch = cur->transform_.children_;
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->object_);
  }
  // The whole subtree is marked before the first OnDestroy, so ForEachObject no longer reports any
  // of it to those callbacks.
  for (Object* cur : order) cur->destroyed_ = true;
  for (Object* cur : order) {
    for (std::size_t i = 0; i < cur->components_.size(); ++i) {
      Component* c = cur->components_[i].get();
      if (c->enabledCalled_) DisableComponent(c);
      if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAllOn(c);
      c->destroyed_ = true;
      if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
      Unregister(c);
      CancelInvokes(c, nullptr);
      std::erase(pendingStart_, c);
    }
  }
  // Kill comes last, after every OnDestroy in the subtree has returned.
  for (Object* cur : order) {
    for (auto& c : cur->components_) c->Kill();
    cur->Kill();
  }
}

void World::DestroyObjectNow(Object* o) {
  if (o->destroyed_) return;
  // Assets get no hooks or component callbacks and sit in no hierarchy list; the next Free
  // releases them.
  if (o->isAsset_) {
    o->destroyed_ = true;
    o->Kill();
    return;
  }
  // The subtree is gathered before the first hook runs, and only if there are hooks to call.
  std::vector<Object*> subtree;
  if (!beforeDestroy.empty()) {
    std::vector<Object*> stack{o};
    while (!stack.empty()) {
      Object* cur = stack.back();
      stack.pop_back();
      subtree.push_back(cur);
      for (Transform* t : cur->transform_.children_) stack.push_back(t->object_);
    }
  }
  for (auto& hook : beforeDestroy)
    for (Object* cur : subtree)
      if (!cur->destroyed_) hook(*cur);
  // A hook may itself have destroyed o.
  if (o->destroyed_) return;
  DestroyTreeNow(o);
  // Leave the hierarchy now so no lookup sees it.
  if (Transform* p = o->transform_.parent_) {
    auto& list = p->children_;
    list.erase(std::remove(list.begin(), list.end(), &o->transform_), list.end());
    o->transform_.parent_ = nullptr;
  } else {
    RemoveRoot(o);
  }
}

void World::FlushDestroys() {
  if (!delayed_.empty()) {
    const double now = Time::timeAsDouble();
    std::vector<Delayed> due;
    // Due entries are moved out first and then join the ordinary queues, so they follow the same
    // path as immediate requests.
    std::erase_if(delayed_, [&](const Delayed& d) {
      if (now < d.due - 1e-9) return false;
      due.push_back(d);
      return true;
    });
    for (auto& d : due) {
      if (Object* o = d.obj.Get()) RequestDestroy(o, 0);
      if (Component* c = d.comp.Get()) RequestDestroy(c, 0);
    }
  }
  // OnDisable and OnDestroy can request further destroys. Swapping each queue into a local leaves
  // the member free to collect them, and the loop goes on until both are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& r : comps)
      if (Component* c = r.Get()) DestroyComponentNow(c);
    std::vector<Ref<Object>> objs;
    objs.swap(destroyQueue_);
    for (auto& r : objs)
      if (Object* o = r.Get()) DestroyObjectNow(o);
  }
  Free();
}

void World::Free() {
  componentGraveyard_.clear();
  bool any = false;
  for (auto& o : storage_) any |= o->destroyed_;
  if (!any) return;
  // Components of destroyed objects can refer to each other in destructors; free objects last.
  std::vector<std::unique_ptr<Object>> dead;
  std::erase_if(storage_, [&](std::unique_ptr<Object>& o) {
    if (!o->destroyed_) return false;
    dead.push_back(std::move(o));
    return true;
  });
  // storage_ has already been reduced to the living objects when these destructors run.
  dead.clear();
}

void World::UnloadScene() {
  unloading_ = true;
  // Teardown callbacks may create new roots, so the scan repeats until only kept or destroyed ones
  // remain.
  for (;;) {
    std::vector<Object*> victims;
    for (Object* r : roots_)
      if (!r->kept_ && !r->destroyed_) victims.push_back(r);
    if (victims.empty()) break;
    for (Object* r : victims) DestroyObjectNow(r);
  }
  destroyQueue_.clear();
  // Delayed requests whose target is gone are dropped; those for surviving objects keep their due
  // time.
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [](const Delayed& d) { return !d.obj && !d.comp; }),
                 delayed_.end());
  unloading_ = false;
  Free();
}

void World::Clear() {
  unloading_ = true;
  while (!roots_.empty()) {
    // A copy, since DestroyObjectNow removes entries from roots_. Unlike UnloadScene, this
    // includes kept objects.
    std::vector<Object*> victims = roots_;
    for (Object* r : victims) DestroyObjectNow(r);
  }
  for (auto& o : storage_)
    if (o->isAsset_ && !o->destroyed_) {
      o->destroyed_ = true;
      for (auto& c : o->components_) c->Kill();
      o->Kill();
    }
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  delayed_.clear();
  invokes_.clear();
  pendingStart_.clear();
  for (auto& l : lists_) l.clear();
  unloading_ = false;
  Free();
}

}  // namespace engine
