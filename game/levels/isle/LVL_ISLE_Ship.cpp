/*
 * Rocks the ship from the clock around the position stored in Start, so no drift builds up; Start
 * must come before the first Update.
 */
#include "game/levels/isle/LVL_ISLE_Ship.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace qor {

void LVL_ISLE_Ship::Start() { _op = transform().position(); }

void LVL_ISLE_Ship::Update() {
  const float t = engine::Time::time();
  transform().SetRotation(engine::EulerToQuat({0.0f, 0.0f, std::cos(t) * 0.12f}));
  // Moves at most 0.1 along each axis from the stored position.
  transform().SetPosition(_op - engine::Vector3(1.0f, 1.0f, 1.0f) * 0.1f * std::sin(t + 2.0f));
}

void LVL_ISLE_Ship::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_ISLE_Ship>("LVL_ISLE_Ship").Base<engine::Component>().Field("_op", &LVL_ISLE_Ship::_op);
}

}  // namespace qor
