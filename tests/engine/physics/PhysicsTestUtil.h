/*
 * Sets up small physics scenes for tests and records the contacts they produce. Config supplies
 * the physics hooks for a Runner, which has to be alive before Steps or RunSteps is called,
 * because they read the current world without a null check. MakeBox and MakeBall create the
 * objects, RunSteps advances the world, and a Recorder on an object counts what it hears.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Modules.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/testing/Runner.h"

namespace physics_test {

using namespace engine;

inline EngineConfig Config() {
  auto cfg = engine::testing::Runner::DefaultConfig();
  cfg.install = &engine::physics::Install;
  cfg.registerTypes = &engine::physics::RegisterTypes;
  return cfg;
}

/// Counts contacts and keeps their order in a shared journal.
struct Recorder : Component {
  // Borrowed, and null leaves only the counters running. Entries read like "zone:enter:ball", or
  // "zone:disable" when no other collider is involved.
  std::vector<std::string>* journal = nullptr;
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  Collision lastCollision;
  void Note(const std::string& what, const Collider* other) {
    if (journal) journal->push_back(gameObject()->name + ":" + what + (other ? ":" + other->gameObject()->name : ""));
  }
  void OnTriggerEnter(Collider& o) override { ++triggerEnter; Note("enter", &o); }
  // Stays are counted but kept out of the journal, which would otherwise grow with every step of
  // contact.
  void OnTriggerStay(Collider&) override { ++triggerStay; }
  void OnTriggerExit(Collider& o) override { ++triggerExit; Note("exit", &o); }
  void OnCollisionEnter(const Collision& c) override { ++collisionEnter; lastCollision = c; Note("center", c.collider.Get()); }
  void OnCollisionStay(const Collision& c) override { ++collisionStay; lastCollision = c; }
  void OnCollisionExit(const Collision& c) override { ++collisionExit; Note("cexit", c.collider.Get()); }
  void OnDisable() override { Note("disable", nullptr); }
  void OnDestroy() override { Note("destroy", nullptr); }
};

// Adds no Rigidbody, so the box is static. Size is the full edge length: size 1 at x=3 puts faces
// at 2.5 and 3.5.
inline Object* MakeBox(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false, int layer = 0) {
  Object* o = Object::Create(name);
  o->layer = layer;
  o->transform().SetPosition(pos);
  auto* b = o->AddComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return o;
}

inline Object* MakeBall(const std::string& name, Vector3 pos, float radius, bool kinematic = false) {
  Object* o = Object::Create(name);
  o->transform().SetPosition(pos);
  o->AddComponent<SphereCollider>()->radius = radius;
  o->AddComponent<Rigidbody>()->isKinematic = kinematic;
  return o;
}

inline long Steps() { return engine::physics::PhysicsWorld::Current()->steps(); }

/// Runs frames until `n` more fixed steps have happened.
inline void RunSteps(engine::testing::Runner& r, long n) {
  // Counts steps, not frames, so a frame that brings no step just loops again. Zero or negative
  // `n` runs nothing.
  const long target = Steps() + n;
  while (Steps() < target) r.Step();
}

}  // namespace physics_test
