#include "game/characters/Director.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"

namespace qor {

Director* Director::instance() {
  if (Director* d = _instance.Get()) return d;
  if (Director* d = engine::Object::FindObjectOfType<Director>(true)) {
    _instance = d;
    return d;
  }
  engine::Object* o = engine::Object::Create("_DIRECTOR");
  return o->AddComponent<Director>();
}

void Director::Awake() {
  if (!_instance.Get()) _instance = this;
}

void Director::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

void Director::Register(engine::TypeRegistry& reg) { reg.Class<Director>("Director").Base<engine::Component>(); }

}  // namespace qor
