/*
 * Turns a list of templates into dropped items at a given point. One random draw decides for the
 * whole batch; after that each template is copied, placed and dropped in turn, and the copies are
 * handed back to the caller.
 */
#include "game/characters/PickableItemsSpawner.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/items/PickableItem.h"

namespace qor {

std::vector<engine::Object*> PickableItemsSpawner::Spawn(const engine::Vector3& position, const engine::Vector3& force) {
  std::vector<engine::Object*> made;
  if (engine::SceneManager::activeSceneName() == "JUKEBOX") return made;
  // The draw is 0 to 99, so a probability of 30 passes on 0 to 29, 0 passes on none and 100 on
  // all.
  if (engine::Random::Range(0, 100) >= probability) return made;
  for (const engine::Ref<engine::Object>& tpl : templates) {
    const engine::Object* original = tpl.Get();
    if (!original) {
      engine::Log::Warningf("PickableItemsSpawner \"{}\": a template is missing", gameObject()->name);
      continue;
    }
    engine::Object* item = engine::Object::Instantiate(original);
    if (!item) continue;
    // Placed before the drop, so that Drop starts from the spawn point.
    item->transform().SetPosition(position);
    if (auto* pickable = item->GetComponent<PickableItem>())
      pickable->Drop(force);
    else
      engine::Log::Warningf("PickableItemsSpawner: \"{}\" has no PickableItem to drop", item->name);
    // An item without PickableItem is still returned and stays at the position. Skipped templates
    // leave no gap, so an index here need not match the one in templates.
    made.push_back(item);
  }
  return made;
}

void PickableItemsSpawner::Register(engine::TypeRegistry& reg) {
  reg.Class<PickableItemsSpawner>("PickableItemsSpawner")
      .Base<engine::Component>()
      .Field("templates", &PickableItemsSpawner::templates)
      .Field("probability", &PickableItemsSpawner::probability);
}

}  // namespace qor
