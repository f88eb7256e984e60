/*
 * Moves objects at constant rates by scaling each step with the frame time, so speed does not
 * depend on frame rate.
 */
#include "game/core/SceneMotion.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace qor {

// At 90 degrees per second, a 0.02 s frame turns 1.8 degrees.
void AutoRotate::Update() { transform().Rotate(_rotate * engine::Time::deltaTime(), false); }

void AutoTranslate::Update() { transform().Translate(v * engine::Time::deltaTime(), false); }

void AutoRotate::Register(engine::TypeRegistry& reg) {
  reg.Class<AutoRotate>("AutoRotate").Base<engine::Component>().Field("_rotate", &AutoRotate::_rotate);
}

void AutoTranslate::Register(engine::TypeRegistry& reg) {
  reg.Class<AutoTranslate>("AutoTranslate").Base<engine::Component>().Field("v", &AutoTranslate::v);
}

}  // namespace qor
