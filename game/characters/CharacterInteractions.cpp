#include "game/characters/CharacterInteractions.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace qor {

engine::Transform* CharacterInteractions::midPoint() {
  if (engine::Object* o = _midPoint.Get()) return &o->transform();
  Character* c = character();
  if (!c) return nullptr;
  engine::Object* o = engine::Object::Create("_midPoint");
  o->transform().SetParent(&c->transform(), false);
  o->transform().SetLocalPosition(engine::Vector3(0.0f));
  _midPoint = o;
  return &o->transform();
}

void CharacterInteractions::Register(engine::TypeRegistry& reg) {
  reg.Class<CharacterInteractions>("CharacterInteractions")
      .Base<engine::Component>()
      .Field("showHints", &CharacterInteractions::showHints);
}

}  // namespace qor
