#include "game/core/SceneHelpers.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

void RegisterSceneHelpers(engine::TypeRegistry& reg) {
  reg.Class<InspectorToolTip>("InspectorToolTip").Base<engine::Component>().Field("message", &InspectorToolTip::message);
  reg.Class<ResourcesWrapper>("ResourcesWrapper").Base<engine::Component>();
}

}  // namespace qor
