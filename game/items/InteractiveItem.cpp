#include "game/items/InteractiveItem.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"

namespace qor {

bool InteractiveItem::CanInteract(Character*) const { return !_busy; }

engine::Vector3 InteractiveItem::GetNearestInteractionPoint(const engine::Vector3& position) const {
  engine::Vector3 best = position;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& point : interactionPoints) {
    if (!point) continue;
    const engine::Vector3 p = point->transform().position();
    const float d = glm::distance(p, position);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

bool InteractiveItem::IsInteractionDirectionMatching(const engine::Vector3& position,
                                                     const engine::Vector3& direction) const {
  return glm::dot(direction, GetNearestInteractionPoint(position) - transform().position()) < 0.0f;
}

InteractiveItem* InteractiveItem::BeginCharacterInteraction(Character* character) {
  _character = character;
  _busy = true;
  OnBeginInteraction(character);
  return this;
}

void InteractiveItem::EndCharacterInteraction() {
  _busy = false;
  _character.Reset();
  // A handler may destroy this component (a trigger's use is once only): the raise is last.
  OnEnd.Raise(this);
}

void InteractiveItem::Register(engine::TypeRegistry& reg) {
  reg.Enum<COLLIDER_MEANING>("InteractiveItem.COLLIDER_MEANING",
                             {{"RAYCAST_TARGET", COLLIDER_MEANING::RAYCAST_TARGET}, {"AREA", COLLIDER_MEANING::AREA}});
  reg.Class<InteractiveItem>("InteractiveItem")
      .Base<engine::Component>()
      .Field("canInteractByAttackButton", &InteractiveItem::canInteractByAttackButton)
      .Field("interactionPoints", &InteractiveItem::interactionPoints)
      .Field("colliderMeaning", &InteractiveItem::colliderMeaning);
}

}  // namespace qor
