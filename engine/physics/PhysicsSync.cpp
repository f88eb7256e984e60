// Pushing component state into Bullet before a step and reading bodies back after it.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Object.h"

namespace engine::physics {

namespace {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const Vector3 h = glm::max(s.halfExtents, Vector3(1e-4f));
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      box->setMargin(std::min({0.04f, h.x * 0.5f, h.y * 0.5f, h.z * 0.5f}));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
    case ColliderShape::Kind::Capsule: {
      const float r = std::max(s.radius, 1e-4f);
      const float cyl = std::max(0.0f, s.height - 2.0f * r);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
      return std::make_unique<btCapsuleShape>(r, cyl);
    }
    case ColliderShape::Kind::None:
      break;
  }
  return nullptr;
}

// Children's relative poses are recomputed every step; rounding must not count as a change.
bool SameChild(const BodyProxy::Child& a, const BodyProxy::Child& b) {
  if (a.c != b.c || !(a.shape == b.shape)) return false;
  if (glm::length(a.pos - b.pos) > 1e-5f) return false;
  return std::abs(glm::dot(a.rot, b.rot)) >= 1.0f - 1e-6f;
}

// Bullet's own == also compares the vectors' unused fourth lanes, which are not always set.
bool SameXyz(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }
bool SameTransform(const btTransform& a, const btTransform& b) {
  return SameXyz(a.getOrigin(), b.getOrigin()) && SameXyz(a.getBasis()[0], b.getBasis()[0]) &&
         SameXyz(a.getBasis()[1], b.getBasis()[1]) && SameXyz(a.getBasis()[2], b.getBasis()[2]);
}

bool SamePose(const Vector3& a, const Quaternion& qa, const Vector3& b, const Quaternion& qb) {
  return a == b && qa == qb;
}

}  // namespace

btTransform PhysicsWorld::Impl::ColliderWorld(const ColliderProxy& cp) {
  const Transform& t = cp.collider->gameObject()->transform();
  const Quaternion q = t.rotation();
  return ToBt(t.position() + q * cp.shape.center, q);
}

btTransform PhysicsWorld::Impl::BodyWorld(const BodyProxy& bp) {
  const Transform& t = bp.rb->gameObject()->transform();
  const Quaternion q = t.rotation();
  return ToBt(t.position() + q * bp.rb->centerOfMass, q);
}

void PhysicsWorld::Impl::RemoveOwnObject(ColliderProxy& cp) {
  if (cp.inWorld && cp.object) world.removeCollisionObject(cp.object.get());
  cp.inWorld = false;
  cp.placedValid = false;
}

void PhysicsWorld::Impl::RemoveBody(BodyProxy& bp) {
  if (bp.inWorld && bp.body) world.removeRigidBody(bp.body.get());
  bp.inWorld = false;
}

BodyProxy* PhysicsWorld::Impl::FindBody(const Object* o) const {
  for (const Transform* t = &o->transform(); t; t = t->parent()) {
    auto it = bodyByObject.find(t->gameObject());
    if (it != bodyByObject.end()) return it->second;
  }
  return nullptr;
}

void PhysicsWorld::Impl::ClassifyCollider(ColliderProxy& cp) {
  Collider* c = cp.collider;
  Object* o = c->gameObject();
  const ColliderShape s = c->Shape();
  const bool want = o && c->enabled() && o->activeInHierarchy() && s.kind != ColliderShape::Kind::None;
  cp.present = want;
  cp.body = nullptr;
  if (!want) {
    RemoveOwnObject(cp);
    return;
  }
  if (!cp.btShape || !(s == cp.shape)) {
    if (cp.inWorld) RemoveOwnObject(cp);
    if (cp.btShape) retired.push_back(std::move(cp.btShape));
    cp.shape = s;
    cp.btShape = MakeShape(s);
    if (cp.object) cp.object->setCollisionShape(cp.btShape.get());
    cp.placedValid = false;
  }
  // Bullet asks the pair filter only when objects enter the broadphase or move in it: after a
  // layer change the collider's Bullet object goes in anew, so pairs the filter refused get asked.
  const bool relayered = cp.layer != o->layer;
  cp.layer = o->layer;
  cp.trigger = c->isTrigger;
  // Which body a collider joins changes only with the hierarchy above it or with the bodies.
  const std::uint64_t stamp = o->transform().changeStamp();
  if (cp.foundStamp != stamp || cp.foundBodyMap != bodyMap) {
    cp.foundBody = FindBody(o);
    cp.foundStamp = stamp;
    cp.foundBodyMap = bodyMap;
  }
  cp.body = cp.foundBody;
  cp.own = !cp.body || cp.trigger;
  if (relayered) RemoveOwnObject(cp);
  if (!cp.own) {
    RemoveOwnObject(cp);
    cp.body->children.push_back(&cp);
    if (relayered) cp.body->refilter = true;
  }
}

void PhysicsWorld::Impl::PlaceCollider(ColliderProxy& cp) {
  if (!cp.present || !cp.own) return;
  Collider* c = cp.collider;
  // Static solids and every trigger are objects of their own; a body's triggers follow the body.
  int flags = cp.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (cp.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (!cp.object) {
    cp.object = std::make_unique<btCollisionObject>();
    cp.object->setCollisionShape(cp.btShape.get());
    cp.object->setUserPointer(&cp.info);
    cp.object->setActivationState(DISABLE_DEACTIVATION);
  }
  cp.info.kind = cp.body ? ObjectInfo::Kind::BodyTrigger : ObjectInfo::Kind::Static;
  cp.info.body = cp.body;
  cp.object->setFriction(c->friction);
  cp.object->setRestitution(c->bounciness);
  if (flags != cp.objectFlags && cp.inWorld) RemoveOwnObject(cp);
  cp.object->setCollisionFlags(flags);
  cp.objectFlags = flags;
  // Still objects (static solids, untouched triggers) keep their place and bounds in Bullet: an
  // unchanged transform is not even read (a new shape, hence a new centre, clears placedValid).
  const std::uint64_t stamp = c->gameObject()->transform().changeStamp();
  if (cp.inWorld && cp.placedValid && stamp == cp.placedStamp) return;
  const btTransform wt = ColliderWorld(cp);
  cp.placedStamp = stamp;
  if (cp.inWorld && cp.placedValid && SameTransform(wt, cp.placed)) return;
  cp.object->setWorldTransform(wt);
  cp.object->setInterpolationWorldTransform(wt);
  ++posesPushed;
  if (!cp.inWorld) {
    world.addCollisionObject(cp.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    cp.inWorld = true;
  } else {
    world.updateSingleAabb(cp.object.get());
  }
  cp.placed = wt;
  cp.placedValid = true;
}

void PhysicsWorld::Impl::ApplySettings(BodyProxy& bp, const BodyProxy::Settings& settings) {
  btRigidBody& b = *bp.body;
  const int c = settings.constraints;
  b.setLinearFactor(btVector3((c & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                              (c & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                              (c & RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  b.setAngularFactor(btVector3((c & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                               (c & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                               (c & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  b.setDamping(0, 0);  // drag follows our own rule after the step
  if (settings.continuous) {
    btVector3 c;
    btScalar r = 0;
    b.getCollisionShape()->getBoundingSphere(c, r);
    b.setCcdMotionThreshold(r * 0.5f);
    b.setCcdSweptSphereRadius(r * 0.4f);
  } else {
    b.setCcdMotionThreshold(0);
  }
  b.setFriction(settings.friction);
  b.setRestitution(settings.bounciness);
  if (settings.useGravity) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(ToBt(settings.gravity));
  } else {
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
  bp.settings = settings;
  bp.settingsValid = true;
}

void PhysicsWorld::Impl::SyncBody(BodyProxy& bp) {
  Rigidbody* rb = bp.rb;
  if (!bp.want) {
    RemoveBody(bp);
    bp.poseKnown = false;
    return;
  }
  Transform& t = rb->gameObject()->transform();
  // Scripted moves land at the step; a kinematic body always follows its transform.
  if (rb->hasMove_) t.SetPosition(rb->movePosition_);
  if (rb->hasMoveRotation_) t.SetRotation(rb->moveRotation_);
  rb->hasMove_ = rb->hasMoveRotation_ = false;

  // A transform nobody changed since the last sync or write-back still has the pose taken then.
  const std::uint64_t stamp = t.changeStamp();
  const bool moved = !bp.poseKnown || stamp != bp.poseStamp;
  const Vector3 bodyPos = moved ? t.position() : bp.lastPos;
  const Quaternion bodyRot = moved ? t.rotation() : bp.lastRot;
  Quaternion inv(1, 0, 0, 0);
  bool haveInv = false;
  auto childOf = [&](ColliderProxy* cp) -> BodyProxy::Child {
    Object* co = cp->collider->gameObject();
    if (co == rb->gameObject()) return {cp, cp->shape, Vector3(0.0f), Quaternion(1, 0, 0, 0), 0};
    if (!haveInv) inv = glm::inverse(bodyRot);
    haveInv = true;
    const Transform& ct = co->transform();
    return {cp, cp->shape, inv * (ct.position() - bodyPos), glm::normalize(inv * ct.rotation()), ct.changeStamp()};
  };
  // The layout is compared in place; the new one is built only when it differs. A child whose
  // transform (and so its body's) did not change since it last matched still matches.
  auto sameAt = [&](std::size_t i) {
    ColliderProxy* cp = bp.children[i];
    BodyProxy::Child& was = bp.signature[i];
    if (was.c != cp || !(was.shape == cp->shape)) return false;
    // A collider on the body's own object always sits at the body's origin.
    const Object* co = cp->collider->gameObject();
    if (co == rb->gameObject() || was.stamp == co->transform().changeStamp()) return true;
    const BodyProxy::Child now = childOf(cp);
    if (!SameChild(now, was)) return false;
    was.stamp = now.stamp;
    return true;
  };
  bool sameLayout = bp.body && !bp.stale && bp.children.size() == bp.signature.size();
  for (std::size_t i = 0; sameLayout && i < bp.children.size(); ++i) sameLayout = sameAt(i);
  const bool kinematic = rb->isKinematic;
  const float mass = kinematic ? 0.0f : std::max(rb->mass, 1e-6f);
  const bool rebuild =
      !sameLayout || kinematic != bp.kinematic || mass != bp.massInWorld || rb->centerOfMass != bp.comInWorld;
  std::vector<BodyProxy::Child>& sig = signatureScratch;
  sig.clear();
  if (rebuild)
    for (ColliderProxy* cp : bp.children) sig.push_back(childOf(cp));
  if (bp.refilter) RemoveBody(bp);  // added again below
  bp.refilter = false;
  if (rebuild) {
    RemoveBody(bp);
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(sig.size()));
    for (auto& ch : sig)
      compound->addChildShape(ToBt(ch.pos + ch.rot * ch.c->shape.center - rb->centerOfMass, ch.rot),
                              ch.c->btShape.get());
    btCollisionShape* shape = compound.get();
    // One collider sitting at the centre of mass needs no compound: cheaper contacts and queries.
    const bool single = sig.size() == 1 &&
                        glm::length(sig[0].pos + sig[0].rot * sig[0].c->shape.center - rb->centerOfMass) < 1e-6f &&
                        std::abs(std::abs(sig[0].rot.w) - 1.0f) < 1e-6f;
    if (single) shape = sig[0].c->btShape.get();
    if (sig.empty()) {
      if (!bp.placeholder) bp.placeholder = std::make_unique<btSphereShape>(0.05f);
      shape = bp.placeholder.get();
    }
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
      shape->calculateLocalInertia(mass, inertia);
    }
    if (!bp.body) {
      btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
      ci.m_linearSleepingThreshold = kSleepLinear;
      ci.m_angularSleepingThreshold = kSleepAngular;
      bp.body = std::make_unique<btRigidBody>(ci);
      bp.body->setUserPointer(&bp.info);
    } else {
      bp.body->setCollisionShape(shape);
      bp.body->setMassProps(mass, inertia);
      bp.body->updateInertiaTensor();
    }
    bp.compound = std::move(compound);  // the old compound goes only now that nothing points at it
    int flags = bp.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    bp.body->setCollisionFlags(flags);
    bp.body->setActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    if (!kinematic) bp.body->forceActivationState(ACTIVE_TAG);
    std::swap(bp.signature, sig);
    bp.stale = false;
    bp.kinematic = kinematic;
    bp.massInWorld = mass;
    bp.comInWorld = rb->centerOfMass;
    bp.poseKnown = false;
  }
  btRigidBody& b = *bp.body;
  // A kinematic body follows its transform; an unchanged one is where Bullet has it already.
  if (!bp.poseKnown || (moved && (kinematic || !SamePose(bodyPos, bodyRot, bp.lastPos, bp.lastRot)))) {
    const btTransform wt = BodyWorld(bp);
    b.setWorldTransform(wt);
    ++posesPushed;
    if (!kinematic || !bp.poseKnown) b.setInterpolationWorldTransform(wt);
    if (!kinematic) b.activate(true);
    bp.readBackValid = false;
  }
  bp.lastPos = bodyPos;
  bp.lastRot = bodyRot;
  bp.poseKnown = true;
  bp.poseStamp = stamp;

  // Settings reach Bullet when they change (Bullet never changes them itself).
  const BodyProxy::Settings settings{rb->constraints,
                                     rb->continuousCollision && !kinematic,
                                     bp.children.empty() ? 0.6f : bp.children.front()->collider->friction,
                                     bp.children.empty() ? 0.0f : bp.children.front()->collider->bounciness,
                                     rb->useGravity,
                                     gravity};
  if (rebuild || !bp.settingsValid || !(settings == bp.settings)) ApplySettings(bp, settings);
  if (!kinematic) {
    b.setLinearVelocity(ToBt(rb->velocity_));
    b.setAngularVelocity(ToBt(rb->angularVelocity_));
    if (rb->force_ != Vector3(0.0f)) b.applyCentralForce(ToBt(rb->force_));
    if (rb->torque_ != Vector3(0.0f)) b.applyTorque(ToBt(rb->torque_));
    if (rb->torqueImpulse_ != Vector3(0.0f)) b.applyTorqueImpulse(ToBt(rb->torqueImpulse_));
    if (rb->wake_) b.activate(true);
    if (rb->forcedSleep_) b.setActivationState(ISLAND_SLEEPING);
  }
  rb->force_ = rb->torque_ = rb->torqueImpulse_ = Vector3(0.0f);
  rb->wake_ = false;
  bp.preStepVelocity = rb->velocity_;
  if (!bp.inWorld) {
    world.addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    bp.inWorld = true;
  }
}

void PhysicsWorld::Impl::WriteBack(float dt) {
  for (BodyProxy* bp : bodyList) {
    if (!bp->inWorld) continue;
    Rigidbody* rb = bp->rb;
    btRigidBody& b = *bp->body;
    if (bp->kinematic) continue;
    const btTransform& wt = b.getWorldTransform();
    // A body Bullet left where it was (asleep, resting) already has its pose in the transform.
    if (!bp->readBackValid || !SameTransform(wt, bp->readBack)) {
      const Quaternion q = FromBt(wt.getRotation());
      Transform& t = rb->gameObject()->transform();
      t.SetPositionAndRotation(FromBt(wt.getOrigin()) - q * rb->centerOfMass, q);
      bp->lastPos = t.position();
      bp->lastRot = t.rotation();
      bp->poseStamp = t.changeStamp();
      bp->readBack = wt;
      bp->readBackValid = true;
    }
    const float lin = std::max(0.0f, 1.0f - rb->drag * dt);
    const float ang = std::max(0.0f, 1.0f - rb->angularDrag * dt);
    rb->velocity_ = FromBt(b.getLinearVelocity()) * lin;
    rb->angularVelocity_ = FromBt(b.getAngularVelocity()) * ang;
    if (b.getActivationState() == ISLAND_SLEEPING) {
      rb->restTime_ = std::max(rb->restTime_ + dt, kSleepTime);
    } else {
      const bool still =
          glm::length(rb->velocity_) < kSleepLinear && glm::length(rb->angularVelocity_) < kSleepAngular;
      rb->restTime_ = still ? rb->restTime_ + dt : 0.0f;
    }
  }
}

}  // namespace engine::physics
