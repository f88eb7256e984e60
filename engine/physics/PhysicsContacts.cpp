// Contact dispatch: Bullet's pairs after a step, diffed with the last step, delivered as
// enter/stay/exit outside any Bullet callback.
#include <algorithm>
#include <exception>
#include <memory>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Object.h"

namespace engine::physics {

namespace {

constexpr float kContactSlop = 1e-3f;

using Delivery = ContactDelivery;

// Components of the collider's object and of its body's object, as handles (handlers may destroy).
void Receivers(Collider* c, std::vector<Ref<Component>>& out) {
  out.clear();
  Object* o = c->gameObject();
  if (!o) return;
  for (auto& comp : o->components()) out.emplace_back(comp.get());
  if (Rigidbody* rb = c->attachedRigidbody())
    if (Object* ro = rb->gameObject(); ro && ro != o)
      for (auto& comp : ro->components()) out.emplace_back(comp.get());
}

// What one side's delivery builds (its receivers, its collision record), kept from step to step so
// that resting contacts allocate nothing. A handler may cause deliveries of its own (an object it
// destroys leaves its pairs): each nesting depth has its own.
struct SideScratch {
  std::vector<Ref<Component>> receivers;
  Collision record;
};
class ScratchLease {
 public:
  ScratchLease() {
    static thread_local std::vector<std::unique_ptr<SideScratch>> pool;
    static thread_local std::size_t depth = 0;
    if (depth == pool.size()) pool.push_back(std::make_unique<SideScratch>());
    scratch_ = pool[depth].get();
    depth_ = &depth;
    ++depth;
  }
  ~ScratchLease() { --*depth_; }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  SideScratch& operator*() const { return *scratch_; }

 private:
  SideScratch* scratch_;
  std::size_t* depth_;
};

template <typename F>
void Guard(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Errorf("Exception in {}: {}", what, e.what());
  } catch (...) {
    Log::Errorf("Exception in {}", what);
  }
}

Component::ContactCall CallOf(Delivery::Kind kind, bool trigger) {
  if (trigger)
    return kind == Delivery::Kind::Enter  ? Component::kTriggerEnter
           : kind == Delivery::Kind::Stay ? Component::kTriggerStay
                                          : Component::kTriggerExit;
  return kind == Delivery::Kind::Enter  ? Component::kCollisionEnter
         : kind == Delivery::Kind::Stay ? Component::kCollisionStay
                                        : Component::kCollisionExit;
}

// Whether any component that could receive this call handles it. The receivers are the collider's
// object and its body's object, which is that object or an ancestor: checking the whole chain never
// misses one, and needs no body lookup.
bool AnyListener(const Collider& c, Component::ContactCall call) {
  for (const Transform* t = &c.gameObject()->transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject()->components())
      if (comp && !comp->SkipsContact(call)) return true;
  return false;
}

// The record one side gets of the other, written over `c`.
void RecordFor(const Delivery& d, bool sideA, Collision& c) {
  c.collider = sideA ? d.b : d.a;
  c.rigidbody = sideA ? d.rbB : d.rbA;
  c.gameObject = sideA ? d.objB : d.objA;
  // b's view: b minus a, and the opposite impulse (exits carry neither).
  c.relativeVelocity = sideA ? d.velocityAB : Vector3(0.0f) - d.velocityAB;
  c.impulse = sideA || d.kind == Delivery::Kind::Exit ? d.impulse : -d.impulse;
  c.contacts.clear();
  if (d.found) {
    c.contacts.reserve(d.found->points.size());
    for (const FoundPair::Point& p : d.found->points) {
      ContactPoint cp;
      cp.point = p.point;
      cp.normal = sideA ? p.normal : -p.normal;
      cp.separation = p.separation;
      cp.thisCollider = sideA ? d.a : d.b;
      cp.otherCollider = sideA ? d.b : d.a;
      c.contacts.push_back(cp);
    }
  }
}

void DeliverSide(const Delivery& d, bool sideA) {
  const Ref<Collider>& self = sideA ? d.a : d.b;
  const Ref<Collider>& other = sideA ? d.b : d.a;
  Collider* me = self.Get();
  if (!me || !other) return;  // never pass a freed collider as "other"
  if (!me->gameObject() || !AnyListener(*me, CallOf(d.kind, d.trigger))) return;
  const ScratchLease lease;
  Collision& rec = (*lease).record;
  if (!d.trigger) RecordFor(d, sideA, rec);
  const Delivery::Kind kind = d.kind;
  std::vector<Ref<Component>>& receivers = (*lease).receivers;
  Receivers(me, receivers);
  for (const Ref<Component>& r : receivers) {
    Component* comp = r.Get();
    Collider* o = other.Get();
    if (!comp || !o) continue;
    if (d.trigger) {
      if (kind == Delivery::Kind::Enter)
        Guard("OnTriggerEnter", [&] { comp->OnTriggerEnter(*o); });
      else if (kind == Delivery::Kind::Stay)
        Guard("OnTriggerStay", [&] { comp->OnTriggerStay(*o); });
      else
        Guard("OnTriggerExit", [&] { comp->OnTriggerExit(*o); });
    } else {
      if (kind == Delivery::Kind::Enter)
        Guard("OnCollisionEnter", [&] { comp->OnCollisionEnter(rec); });
      else if (kind == Delivery::Kind::Stay)
        Guard("OnCollisionStay", [&] { comp->OnCollisionStay(rec); });
      else
        Guard("OnCollisionExit", [&] { comp->OnCollisionExit(rec); });
    }
  }
}

void Deliver(const Delivery& d) {
  DeliverSide(d, true);
  DeliverSide(d, false);
}

// An exit: what each side is told of the other, taken now (handlers may change the scene).
Delivery ExitOf(const PairRecord& rec) {
  Delivery d;
  d.kind = Delivery::Kind::Exit;
  d.trigger = rec.key.trigger;
  d.a = rec.a;
  d.b = rec.b;
  if (Collider* a = rec.a.Get()) {
    d.rbA = Ref<Rigidbody>(a->attachedRigidbody());
    d.objA = Ref<Object>(a->gameObject());
  }
  if (Collider* b = rec.b.Get()) {
    d.rbB = Ref<Rigidbody>(b->attachedRigidbody());
    d.objB = Ref<Object>(b->gameObject());
  }
  return d;
}

}  // namespace

ColliderProxy* PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int childIndex) {
  auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
  if (!info) return nullptr;
  if (info->kind != ObjectInfo::Kind::Body) return info->collider;
  const auto& ch = info->body->children;
  if (ch.empty()) return nullptr;
  if (childIndex < 0 || childIndex >= static_cast<int>(ch.size())) return ch.size() == 1 ? ch.front() : nullptr;
  return ch[static_cast<std::size_t>(childIndex)];
}

void PhysicsWorld::Impl::DispatchContacts() {
  // Bullet's points, grouped by collider pair. A manifold's points usually belong to one pair, so
  // the pair of the previous point is tried first.
  foundCount = 0;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    FoundPair* last = nullptr;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactSlop) continue;
      ColliderProxy* c0 = Resolve(m->getBody0(), pt.m_index0);
      ColliderProxy* c1 = Resolve(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || !c0->present || !c1->present || !PairAllowed(c0, c1)) continue;
      const bool swap = c1->order < c0->order;
      ColliderProxy* a = swap ? c1 : c0;
      ColliderProxy* b = swap ? c0 : c1;
      const PairKey key{a->order, b->order, a->trigger || b->trigger};
      if (!last || !(last->key == key)) {
        if (foundCount == found.size()) found.emplace_back();
        last = &found[foundCount++];
        last->key = key;
        last->a = a;
        last->b = b;
        last->sources.clear();
      }
      last->sources.push_back({&pt, swap});
    }
  }
  // Key order; a pair met in several runs keeps its points in the order Bullet gave them.
  foundOrder.resize(foundCount);
  for (std::uint32_t i = 0; i < foundCount; ++i) foundOrder[i] = i;
  std::sort(foundOrder.begin(), foundOrder.end(), [&](std::uint32_t x, std::uint32_t y) {
    const PairKey& kx = found[x].key;
    const PairKey& ky = found[y].key;
    return kx < ky || (kx == ky && x < y);
  });
  std::size_t unique = 0;
  foundMerges.clear();
  for (std::size_t i = 0; i < foundOrder.size(); ++i) {
    if (unique > 0 && found[foundOrder[unique - 1]].key == found[foundOrder[i]].key) {
      foundMerges.emplace_back(foundOrder[unique - 1], foundOrder[i]);
      continue;
    }
    foundOrder[unique++] = foundOrder[i];
  }
  foundOrder.resize(unique);

  // Exits first (pairs gone since the last dispatch), then this step's pairs, each in key order.
  deliveries.clear();
  nextPairs.clear();
  // When no side of any pair listens, no handler runs: the pairs are all there is to keep.
  bool anyListener = false;
  {
    std::size_t f = 0;
    for (const PairRecord& rec : pairs) {
      if (anyListener) break;
      while (f < foundOrder.size() && found[foundOrder[f]].key < rec.key) ++f;
      if (f < foundOrder.size() && found[foundOrder[f]].key == rec.key) continue;
      anyListener = true;  // exits are rare: take the full path
    }
    std::size_t p = 0;
    for (const std::uint32_t idx : foundOrder) {
      if (anyListener) break;
      const FoundPair& fp = found[idx];
      while (p < pairs.size() && pairs[p].key < fp.key) ++p;
      const bool had = p < pairs.size() && pairs[p].key == fp.key;
      const Component::ContactCall call = CallOf(had ? Delivery::Kind::Stay : Delivery::Kind::Enter, fp.key.trigger);
      anyListener = AnyListener(*fp.a->collider, call) || AnyListener(*fp.b->collider, call);
    }
  }
  if (!anyListener) {
    // Resting bodies touch the same things step after step: the pairs kept are already these.
    // A key names its colliders (their creation orders), so the same keys are the same pairs.
    bool same = pairs.size() == foundOrder.size();
    for (std::size_t i = 0; same && i < foundOrder.size(); ++i) same = pairs[i].key == found[foundOrder[i]].key;
    if (same) return;
    for (const std::uint32_t idx : foundOrder)
      nextPairs.push_back(PairRecord{found[idx].key, found[idx].a->ref, found[idx].b->ref});
    std::swap(pairs, nextPairs);
    return;
  }
  // The points and impulses, for handlers only: each run's summed alone, then the runs merged.
  for (std::size_t k = 0; k < foundCount; ++k) {
    FoundPair& f = found[k];
    f.points.clear();
    f.impulse = Vector3(0.0f);
    for (const FoundPair::Source& s : f.sources) {
      const btManifoldPoint& pt = *s.point;
      // Bullet's normal points from body1 to body0.
      const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (s.swap ? -1.0f : 1.0f);
      f.points.push_back(
          {FromBt(s.swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB()), normal, pt.getDistance()});
      f.impulse += normal * pt.getAppliedImpulse();
    }
  }
  for (const auto& [into, from] : foundMerges) {
    found[into].points.insert(found[into].points.end(), found[from].points.begin(), found[from].points.end());
    found[into].impulse += found[from].impulse;
  }
  {
    std::size_t f = 0;
    for (const PairRecord& rec : pairs) {
      while (f < foundOrder.size() && found[foundOrder[f]].key < rec.key) ++f;
      if (f < foundOrder.size() && found[foundOrder[f]].key == rec.key) continue;
      deliveries.push_back(ExitOf(rec));
    }
  }
  std::size_t p = 0;
  for (const std::uint32_t idx : foundOrder) {
    const FoundPair& f = found[idx];
    while (p < pairs.size() && pairs[p].key < f.key) ++p;
    const bool had = p < pairs.size() && pairs[p].key == f.key;
    nextPairs.push_back(PairRecord{f.key, f.a->ref, f.b->ref});
    Delivery& d = deliveries.emplace_back();
    d.kind = had ? Delivery::Kind::Stay : Delivery::Kind::Enter;
    d.trigger = f.key.trigger;
    d.a = f.a->ref;
    d.b = f.b->ref;
    if (!f.key.trigger) {
      d.rbA = f.a->body ? f.a->body->ref : Ref<Rigidbody>();
      d.rbB = f.b->body ? f.b->body->ref : Ref<Rigidbody>();
      d.objA = f.a->objectRef;
      d.objB = f.b->objectRef;
      const Vector3 va = f.a->body ? f.a->body->preStepVelocity : Vector3(0.0f);
      const Vector3 vb = f.b->body ? f.b->body->preStepVelocity : Vector3(0.0f);
      d.velocityAB = va - vb;
      d.impulse = f.impulse;
      d.found = &f;
    }
  }
  std::swap(pairs, nextPairs);
  for (const Delivery& d : deliveries) Deliver(d);
}

void PhysicsWorld::Impl::ExitPairsOf(const Collider* c, bool deliver) {
  auto it = colliders.find(c);
  if (it == colliders.end()) return;
  const std::uint64_t order = it->second->order;
  std::vector<Delivery> out;
  auto keep = pairs.begin();
  for (auto p = pairs.begin(); p != pairs.end(); ++p) {
    if (p->key.a == order || p->key.b == order) {
      out.push_back(ExitOf(*p));
    } else {
      if (keep != p) *keep = std::move(*p);
      ++keep;
    }
  }
  pairs.erase(keep, pairs.end());
  if (deliver)
    for (const Delivery& d : out) Deliver(d);
}

}  // namespace engine::physics
