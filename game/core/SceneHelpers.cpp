/*
 * Gives small scene components their one-time work in Start: one writes the version text, the
 * other hides a renderer. Each looks for the component it needs and does nothing when there is
 * none.
 */
#include "game/core/SceneHelpers.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/TextMeshBase.h"
#include "game/core/Utils.h"

namespace qor {

void VersionScript::Start() {
  if (auto* text = GetComponent<engine::TextMeshBase>()) text->SetText(VersionUtils::GetVersion());
}

void NavMeshObstacleScaler::Start() {
  if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

void RegisterSceneHelpers(engine::TypeRegistry& reg) {
  // Only the note's message is registered as a field.
  reg.Class<InspectorToolTip>("InspectorToolTip").Base<engine::Component>().Field("message", &InspectorToolTip::message);
  reg.Class<ResourcesWrapper>("ResourcesWrapper").Base<engine::Component>();
  reg.Class<VersionScript>("VersionScript").Base<engine::Component>();
  reg.Class<NavMeshObstacleScaler>("NavMeshObstacleScaler").Base<engine::Component>();
}

}  // namespace qor
