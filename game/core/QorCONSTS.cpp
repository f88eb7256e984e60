/*
 * Builds the shared rotation and layer table on first use and delivers vector events. An event
 * runs its scene-bound calls first, through the type registry, and then the listeners added in
 * code.
 */
#include "game/core/QorCONSTS.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace qor {

engine::Quaternion QorCONSTS::SHADOW_LOCAL_ROTATION() {
  static const engine::Quaternion q = engine::EulerToQuat({90.0f, 0.0f, -4.0f});
  return q;
}

const QorCONSTS::LayerTable& QorCONSTS::Layers() {
  static const LayerTable table = [] {
    using engine::Layers;
    LayerTable t{};
    t.LAYER_GROUND = Layers::NameToLayer("Ground");
    t.RAYCAST_GROUND = Layers::MaskOf(t.LAYER_GROUND);
    t.LAYER_BREAKABLEITEM = Layers::NameToLayer("BreakableItem");
    t.RAYCAST_BREAKABLEITEM = Layers::MaskOf(t.LAYER_BREAKABLEITEM);
    t.LAYER_INTERACTIVEITEM = Layers::NameToLayer("InteractiveItem");
    t.RAYCAST_INTERACTIVEITEM = Layers::MaskOf(t.LAYER_INTERACTIVEITEM);
    // The engine's name for this layer differs from the field name; the lookup needs the engine's
    // spelling.
    t.LAYER_KICKBACKSURFACE = Layers::NameToLayer("BackKickSurface");
    t.RAYCAST_KICKBACKSURFACE = Layers::MaskOf(t.LAYER_KICKBACKSURFACE);
    t.LAYER_JUMP = Layers::NameToLayer("Jump");
    t.RAYCAST_JUMP = Layers::MaskOf(t.LAYER_JUMP);
    t.RAYCAST_KICKBACKSURFACEPLUS = t.RAYCAST_KICKBACKSURFACE | t.RAYCAST_BREAKABLEITEM | t.RAYCAST_INTERACTIVEITEM;
    return t;
  }();
  return table;
}

void EventVector3::Invoke(engine::Vector3 value) {
  const engine::TypeRegistry& reg = engine::TypeRegistry::Get();
  // Iterating over a copy lets a called method change the bindings without upsetting this loop.
  auto calls_copy = calls.calls;
  for (const engine::CallbackTarget& c : calls_copy) {
    engine::Object* o = c.target.Get();
    if (!o) continue;
    for (auto& comp : o->components()) {
      const engine::TypeInfo* t = reg.TypeOfComponent(comp.get());
      // An empty component name accepts any registered component that has the method. The break
      // below stops at the first match, so each binding runs at most once.
      if (!t || (!c.component.empty() && t->name != c.component) || !t->FindMethod(c.method)) continue;
      // A fresh copy for each target, because methods take the vector by reference and could
      // change it.
      engine::Vector3 arg = value;
      reg.Invoke(t->fromComponent(comp.get()), t, c.method, &arg, typeid(engine::Vector3));
      break;
    }
  }
  auto listeners = listeners_;
  for (auto& fn : listeners) {
    // Catching per listener lets the remaining ones run after one throws.
    try {
      fn(value);
    } catch (const std::exception& e) {
      engine::Log::Errorf("EventVector3 listener threw: {}", e.what());
    }
  }
}

void RegisterQorCONSTS(engine::TypeRegistry& reg) {
  reg.Class<EventVector3>("QorCONSTS.EventVector3").Field("calls", &EventVector3::calls);
}

}  // namespace qor
