#include "game/items/BreakableItem.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/core/BreakablesManager.h"
#include "game/core/LevelManager.h"

namespace qor {

engine::Vector3 BreakableItem::GetPosition() const { return transform().position(); }

void BreakableItem::ApplyDamage(float, const engine::Vector3&) {}

void BreakableItem::Start() {
  if (LevelManager* lm = LevelManager::instance()) {
    lm->breakablesManager().Add(this);
    _registered = true;
  }
}

void BreakableItem::OnDestroy() {
  if (_registered && LevelManager::exists()) LevelManager::instance()->breakablesManager().Remove(this);
  _registered = false;
}

void BreakableItem::Register(engine::TypeRegistry& reg) {
  reg.Class<BreakableItem>("BreakableItem")
      .Base<engine::Component>()
      .Field("attractAI", &BreakableItem::attractAI)
      .Field("showHint", &BreakableItem::showHint);
}

}  // namespace qor
