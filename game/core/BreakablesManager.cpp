/*
 * Keeps a list of tracked props and answers queries about it. Adding, removing and listing call
 * Prune first, so dead entries are gone before a pointer is read.
 */
#include "game/core/BreakablesManager.h"

#include <glm/geometric.hpp>

#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "game/items/BreakableItem.h"

namespace qor {

namespace {
// Other IBreakableItem types fail the cast and never count as attractors.
bool AttractsAI(IBreakableItem* b) {
  auto* item = dynamic_cast<BreakableItem*>(b);
  return item && item->attractAI;
}
}  // namespace

void BreakablesManager::Prune() {
  std::erase_if(_breakables, [](const TrackedPtr<IBreakableItem>& b) { return !b.alive(); });
}

void BreakablesManager::Add(IBreakableItem* breakableItem) {
  if (!breakableItem) return;
  Prune();
  _breakables.emplace_back(breakableItem);
}

// Stops after one match, so a prop added twice needs two calls.
void BreakablesManager::Remove(IBreakableItem* breakableItem) {
  Prune();
  for (auto it = _breakables.begin(); it != _breakables.end(); ++it)
    if (it->Is(breakableItem)) {
      _breakables.erase(it);
      return;
    }
}

std::vector<IBreakableItem*> BreakablesManager::GetAllBreakables(bool onlyAIAttractors) {
  Prune();
  std::vector<IBreakableItem*> out;
  out.reserve(_breakables.size());
  for (const auto& b : _breakables)
    if (!onlyAIAttractors || AttractsAI(b.Get())) out.push_back(b.Get());
  return out;
}

std::vector<IBreakableItem*> BreakablesManager::GetAllBreakables(const engine::Vector3& origin, float radius,
                                                                 bool onlyAIAttractors) {
  Prune();
  std::vector<IBreakableItem*> out;
  for (const auto& b : _breakables) {
    IBreakableItem* item = b.Get();
    // The edge is excluded: at radius 5 a prop exactly 5 away is skipped, and radius 0 finds
    // nothing.
    if (glm::distance(item->GetPosition(), origin) >= radius) continue;
    if (onlyAIAttractors && !AttractsAI(item)) continue;
    out.push_back(item);
  }
  return out;
}

BreakableItem* BreakablesManager::GetBreakableFromSceneObject(const engine::Object* obj) {
  if (!obj) return nullptr;
  if (BreakableItem* b = obj->GetComponent<BreakableItem>()) return b;
  // Parents are searched only from this layer, so an object on another layer isn't matched to a
  // breakable above it.
  if (obj->layer == engine::Layers::NameToLayer("BreakableItem")) return obj->GetComponentInParent<BreakableItem>(true);
  return nullptr;
}

}  // namespace qor
