/*
 * Connects navigation to the engine: one function registers its three types with the type
 * registry, the other hands the engine to InstallWorld.
 */
#include "engine/Engine.h"
#include "engine/Modules.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavWorld.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::nav {

void RegisterTypes(TypeRegistry& reg) {
  NavMeshSource::Register(reg);
  NavMeshObstacle::Register(reg);
  NavMeshAgent::Register(reg);
}

void Install(Engine& engine) { InstallWorld(engine); }

}  // namespace engine::nav
