/*
 * Connects physics to the engine through two entry points: RegisterTypes passes one type registry
 * to four Register functions in turn, and Install hands the engine to InstallWorld.
 */
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WaypointCircuit.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::physics {

void RegisterTypes(TypeRegistry& reg) {
  Rigidbody::Register(reg);
  Collider::Register(reg);
  WheelCollider::Register(reg);
  WaypointCircuit::Register(reg);
}

void Install(Engine& engine) { InstallWorld(engine); }

}  // namespace engine::physics
