/*
 * Shifts layers by a shared x: Start stores each layer's position, and LateUpdate places it from
 * there, so Initialize must precede Update.
 */
#include "game/characters/Scroller.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace qor {

void ScrollerLayer::Initialize() {
  if (const engine::Object* o = transform.Get()) _originalPosition = o->transform().position();
}

void ScrollerLayer::Update(float x) {
  // Measured from the stored start, so no error builds up over frames: mul 0.5 at x 10 puts the
  // layer 5 further along x, with y and z as stored.
  if (engine::Object* o = transform.Get())
    o->transform().SetPosition(_originalPosition + engine::Vector3(mul * x, 0, 0));
}

void ScrollerLayer::Register(engine::TypeRegistry& reg) {
  reg.Class<ScrollerLayer>("ScrollerLayer")
      .Field("transform", &ScrollerLayer::transform)
      .Field("mul", &ScrollerLayer::mul);
}

void Scroller::Start() {
  for (ScrollerLayer& l : layers) l.Initialize();
}

void Scroller::LateUpdate() {
  for (ScrollerLayer& l : layers) l.Update(x);
}

void Scroller::Register(engine::TypeRegistry& reg) {
  ScrollerLayer::Register(reg);
  reg.Class<Scroller>("Scroller").Base<engine::Component>().Field("layers", &Scroller::layers).Field("x", &Scroller::x);
}

}  // namespace qor
