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

/// Shows the version text in the text mesh on its object.
class VersionScript : public engine::Component {
 public:
  void Start() override;
};

/// Shapes navigation obstacles in the editor; in play it only hides the outline renderer.
class NavMeshObstacleScaler : public engine::Component {
 public:
  void Start() override;
};

void RegisterSceneHelpers(engine::TypeRegistry& reg);

}  // namespace qor
