/*
 * Moves a barrel left at constant speed and ends it by strike or by age, both through Destroy.
 */
#include "game/levels/trainchase/RollingBarrel.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace qor {

void RollingBarrel::Destroy() {
  if (_destroyed) return;
  // Set before raising the event, so a listener calling Destroy again returns at once.
  _destroyed = true;
  OnExplode.Raise(this);
  engine::Object::Destroy(gameObject());
}

void RollingBarrel::Update() {
  const float dt = engine::Time::deltaTime();
  transform().SetPosition(transform().position() + engine::Vector3(-speed * dt, 0.0f, 0.0f));
  _time += dt;
  // At the default speed that is about 96 units of road.
  if (_time > lifeTime) Destroy();
}

void RollingBarrel::Register(engine::TypeRegistry& reg) {
  reg.Class<RollingBarrel>("QOR.LVL_TRAINCHASE.RollingBarrel")
      .Base<engine::Component>()
      .Field("speed", &RollingBarrel::speed)
      .Field("lifeTime", &RollingBarrel::lifeTime);
}

}  // namespace qor
