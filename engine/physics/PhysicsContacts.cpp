// Contact dispatch: Bullet's pairs after a step, diffed with the last step, delivered as
// enter/stay/exit outside any Bullet callback.
#include <exception>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Object.h"

namespace engine::physics {

namespace {

constexpr float kContactSlop = 1e-3f;

struct Found {
  ColliderProxy* a = nullptr;  // lower creation order
  ColliderProxy* b = nullptr;
  std::vector<ContactPoint> points;  // normals toward a
  Vector3 impulse{0.0f};
};

struct Delivery {
  enum class Kind { Enter, Stay, Exit } kind;
  bool trigger;
  Ref<Collider> a, b;
  Collision forA, forB;  // collision pairs only
};

// Components of the collider's object and of its body's object, as handles (handlers may destroy).
std::vector<Ref<Component>> Receivers(Collider* c) {
  std::vector<Ref<Component>> out;
  Object* o = c->gameObject();
  if (!o) return out;
  for (auto& comp : o->components()) out.emplace_back(comp.get());
  if (Rigidbody* rb = c->attachedRigidbody())
    if (Object* ro = rb->gameObject(); ro && ro != o)
      for (auto& comp : ro->components()) out.emplace_back(comp.get());
  return out;
}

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

void DeliverSide(Delivery::Kind kind, bool trigger, const Ref<Collider>& self, const Ref<Collider>& other,
                 const Collision& rec) {
  Collider* me = self.Get();
  if (!me || !other) return;  // never pass a freed collider as "other"
  for (const Ref<Component>& r : Receivers(me)) {
    Component* comp = r.Get();
    Collider* o = other.Get();
    if (!comp || !o) continue;
    if (trigger) {
      if (kind == Delivery::Kind::Enter) Guard("OnTriggerEnter", [&] { comp->OnTriggerEnter(*o); });
      else if (kind == Delivery::Kind::Stay) Guard("OnTriggerStay", [&] { comp->OnTriggerStay(*o); });
      else Guard("OnTriggerExit", [&] { comp->OnTriggerExit(*o); });
    } else {
      if (kind == Delivery::Kind::Enter) Guard("OnCollisionEnter", [&] { comp->OnCollisionEnter(rec); });
      else if (kind == Delivery::Kind::Stay) Guard("OnCollisionStay", [&] { comp->OnCollisionStay(rec); });
      else Guard("OnCollisionExit", [&] { comp->OnCollisionExit(rec); });
    }
  }
}

void Deliver(const Delivery& d) {
  DeliverSide(d.kind, d.trigger, d.a, d.b, d.forA);
  DeliverSide(d.kind, d.trigger, d.b, d.a, d.forB);
}

Collision Record(const Ref<Collider>& other) {
  Collision c;
  c.collider = other;
  if (Collider* o = other.Get()) {
    c.rigidbody = Ref<Rigidbody>(o->attachedRigidbody());
    c.gameObject = Ref<Object>(o->gameObject());
  }
  return c;
}

// The same from the world's own records (no hierarchy walk).
Collision Record(const ColliderProxy& other) {
  Collision c;
  c.collider = other.ref;
  c.rigidbody = Ref<Rigidbody>(other.body ? other.body->rb : nullptr);
  c.gameObject = Ref<Object>(other.collider->gameObject());
  return c;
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
  std::map<PairKey, Found> found;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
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
      Found& f = found[key];
      f.a = a;
      f.b = b;
      // Bullet's normal points from body1 to body0.
      const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
      ContactPoint cp;
      cp.point = FromBt(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
      cp.normal = normal;
      cp.separation = pt.getDistance();
      cp.thisCollider = a->ref;
      cp.otherCollider = b->ref;
      f.points.push_back(cp);
      f.impulse += normal * pt.getAppliedImpulse();
    }
  }

  std::vector<Delivery> out;
  for (auto& [key, rec] : pairs)
    if (!found.count(key)) {
      Delivery d{Delivery::Kind::Exit, key.trigger, rec.a, rec.b, Record(rec.b), Record(rec.a)};
      out.push_back(std::move(d));
    }
  std::map<PairKey, PairRecord> next;
  for (auto& [key, f] : found) {
    const bool had = pairs.count(key) != 0;
    next[key] = PairRecord{f.a->ref, f.b->ref};
    Delivery d{had ? Delivery::Kind::Stay : Delivery::Kind::Enter, key.trigger, f.a->ref, f.b->ref, {}, {}};
    if (!key.trigger) {
      d.forA = Record(*f.b);
      d.forB = Record(*f.a);
      const Vector3 va = f.a->body ? f.a->body->preStepVelocity : Vector3(0.0f);
      const Vector3 vb = f.b->body ? f.b->body->preStepVelocity : Vector3(0.0f);
      d.forA.relativeVelocity = va - vb;
      d.forB.relativeVelocity = vb - va;
      d.forA.impulse = f.impulse;
      d.forB.impulse = -f.impulse;
      d.forA.contacts = f.points;
      for (ContactPoint p : f.points) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
        d.forB.contacts.push_back(p);
      }
    }
    out.push_back(std::move(d));
  }
  pairs = std::move(next);
  for (const Delivery& d : out) Deliver(d);
}

void PhysicsWorld::Impl::ExitPairsOf(const Collider* c, bool deliver) {
  auto it = colliders.find(c);
  if (it == colliders.end()) return;
  const std::uint64_t order = it->second->order;
  std::vector<Delivery> out;
  for (auto p = pairs.begin(); p != pairs.end();) {
    if (p->first.a == order || p->first.b == order) {
      out.push_back({Delivery::Kind::Exit, p->first.trigger, p->second.a, p->second.b, Record(p->second.b),
                     Record(p->second.a)});
      p = pairs.erase(p);
    } else {
      ++p;
    }
  }
  if (deliver)
    for (const Delivery& d : out) Deliver(d);
}

}  // namespace engine::physics
