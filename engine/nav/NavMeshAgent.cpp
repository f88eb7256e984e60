/*
 * Connects the agent component to the current NavWorld: enabling registers it, and disabling or
 * destroying it unregisters it. Path requests are passed on to the world. Each call looks the
 * world up again, and without one it does nothing or returns false or an empty list.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/nav/NavWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace engine {

bool NavMeshAgent::SetDestination(const Vector3& target) {
  auto* w = nav::NavWorld::Current();
  if (!w || !isActiveAndEnabled()) return false;
  return w->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
  if (auto* w = nav::NavWorld::Current()) w->ResetPath(*this);
}

// Only sets a flag in the agent's state, so it works without a world and leaves the destination
// alone.
void NavMeshAgent::SetStopped(bool stopped) { s_.stopped = stopped; }

bool NavMeshAgent::Warp(const Vector3& p) {
  auto* w = nav::NavWorld::Current();
  return w && w->Warp(*this, p);
}

std::vector<Vector3> NavMeshAgent::pathCorners() const {
  auto* w = nav::NavWorld::Current();
  return w ? w->Corners(*this) : std::vector<Vector3>{};
}

void NavMeshAgent::OnEnable() {
  if (auto* w = nav::NavWorld::Current()) w->AgentEnabled(*this);
}
void NavMeshAgent::OnDisable() {
  if (auto* w = nav::NavWorld::Current()) w->AgentDisabled(*this);
}
// Repeats the unregistering, because the world holds raw agent pointers that must not outlive the
// component. AgentDisabled can therefore see the same agent twice.
void NavMeshAgent::OnDestroy() {
  if (auto* w = nav::NavWorld::Current()) w->AgentDisabled(*this);
}

void NavMeshAgent::Register(TypeRegistry& reg) {
  reg.Class<NavMeshAgent>("NavMeshAgent")
      .Base<Component>()
      .Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
      .Field("areaMask", &NavMeshAgent::areaMask)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation);
}

}  // namespace engine
