/*
 * Tells the current navigation world when an obstacle appears or goes and registers its fields for
 * reflection; shape and position are not sent, since the world reads them from the component when
 * it syncs.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavWorld.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
  if (auto* w = nav::NavWorld::Current()) w->ObstacleChanged(*this, true);
}
void NavMeshObstacle::OnDisable() {
  if (auto* w = nav::NavWorld::Current()) w->ObstacleChanged(*this, false);
}
void NavMeshObstacle::OnDestroy() {
  // May follow OnDisable: a removal that finds no record does nothing.
  if (auto* w = nav::NavWorld::Current()) w->ObstacleChanged(*this, false);
}

void NavMeshObstacle::Register(TypeRegistry& reg) {
  reg.Enum<NavMeshObstacle::Shape>("NavMeshObstacleShape", {{"Capsule", Shape::Capsule}, {"Box", Shape::Box}});
  reg.Class<NavMeshObstacle>("NavMeshObstacle")
      .Base<Component>()
      .Field("shape", &NavMeshObstacle::shape)
      .Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("radius", &NavMeshObstacle::radius)
      .Field("height", &NavMeshObstacle::height)
      .Field("carving", &NavMeshObstacle::carving);
}

}  // namespace engine
