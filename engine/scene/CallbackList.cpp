/*
 * Raises a callback list: first the calls bound by name, resolved through the type registry at
 * each raise, then the listeners added in code. A std::exception from one entry is logged and the
 * remaining entries still run.
 */
#include "engine/scene/CallbackList.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

void CallbackList::Invoke() const {
  const TypeRegistry& reg = TypeRegistry::Get();
  // Iterating over a copy lets a called method change `calls` without invalidating the loop.
  auto calls_copy = calls;
  for (const CallbackTarget& c : calls_copy) {
    Object* o = c.target.Get();
    if (!o) continue;
    Component* comp = nullptr;
    const TypeInfo* type = nullptr;
    if (!c.component.empty()) {
      type = reg.Find(c.component);
      comp = o->GetComponent(type);
    } else {
      // Without a component name, the first component in the object's order whose type has the
      // method wins.
      for (auto& candidate : o->components()) {
        const TypeInfo* t = reg.TypeOfComponent(candidate.get());
        if (t && t->FindMethod(c.method)) {
          comp = candidate.get();
          type = t;
          break;
        }
      }
    }
    if (!comp) {
      Log::Errorf("Callback '{}' has no component to call on '{}'", c.method, o->name);
      continue;
    }
    try {
      reg.Invoke(comp, c.method);
    } catch (const std::exception& e) {
      Log::Errorf("Callback '{}' threw: {}", c.method, e.what());
    }
  }
  // Copied after the bound calls, so a listener they add runs in this same raise, while one added
  // by a listener waits for the next.
  auto listeners = listeners_;
  for (auto& fn : listeners) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Errorf("Callback listener threw: {}", e.what());
    }
  }
}

}  // namespace engine
