/*
 * Switches off the screen-layer renderers a stage should not share the screen with, and remembers
 * them in _hidden so that Restore touches no others. A second Hide before Restore only adds to the
 * list, since renderers already off are skipped.
 */
#include "game/ui/PlayOverlays.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace qor {

namespace {
// The walk starts at the object itself, so the root counts as under itself.
bool Under(const engine::Transform& t, const engine::Object* root) {
  for (const engine::Transform* p = &t; p; p = p->parent())
    if (p->gameObject() == root) return true;
  return false;
}
}  // namespace

void PlayOverlays::Hide(const engine::Object* stage, const engine::Renderer* keep) {
  const int screen = engine::Layers::NameToLayer("Screen");
  if (screen < 0) return;
  // A list taken first: switching renderers off while walking the registry would change it.
  std::vector<engine::Renderer*> shown;
  for (engine::Renderer* r : engine::Renderer::All()) {
    engine::Object* o = r->gameObject();
    if (!o || o->isAsset() || o->layer != screen || r == keep || !r->isActiveAndEnabled()) continue;
    // With no stage, only `keep` is spared.
    if (stage && Under(o->transform(), stage)) continue;
    shown.push_back(r);
  }
  for (engine::Renderer* r : shown) {
    r->SetEnabled(false);
    _hidden.emplace_back(r);
  }
}

void PlayOverlays::Restore() {
  for (const engine::Ref<engine::Renderer>& ref : _hidden)
    if (engine::Renderer* r = ref.Get()) r->SetEnabled(true);
  _hidden.clear();
}

}  // namespace qor
