#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class TypeRegistry;
}

namespace qor {

/// An editor note: removes itself as soon as it exists in play.
class InspectorToolTip : public engine::Component {
 public:
  std::string message;
  void Awake() override { engine::Object::Destroy(this); }
};

/// Does nothing; scenes keep it as a handle on their resources.
class ResourcesWrapper : public engine::Component {};

void RegisterSceneHelpers(engine::TypeRegistry& reg);

}  // namespace qor
