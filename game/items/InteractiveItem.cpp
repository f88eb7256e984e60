/*
 * Holds the shared course of using an item: a fighter is stored and the item marked busy, the
 * kind's Begin runs, and later End and the OnEnd event close the use. Items whose collider is an
 * area also tell fighters entering or leaving it which item is near. The interaction points serve
 * to place the fighter and to test whether it faces the item.
 */
#include "game/items/InteractiveItem.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterInteractions.h"

namespace qor {

void InteractiveItem::Initialize() {
  Item::Initialize();
  // A ray-cast target needs no trigger reports, so it gets no body.
  if (colliderMeaning != COLLIDER_MEANING::AREA) return;
  // A kinematic body makes the trigger report the fighters standing in it.
  auto* body = gameObject()->GetOrAddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
}

bool InteractiveItem::CanInteract(Character*) const { return !_interacting; }

engine::Vector3 InteractiveItem::GetNearestInteractionPoint(const engine::Vector3& position) const {
  engine::Vector3 best = position;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& point : interactionPoints) {
    if (!point) continue;
    const engine::Vector3 p = point->transform().position();
    // Squared distance is enough for comparing. Points whose object is gone are skipped, and on a
    // tie the first one stays.
    const float d = glm::dot(p - position, p - position);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

bool InteractiveItem::IsInteractionDirectionMatching(const engine::Vector3& position,
                                                     const engine::Vector3& direction) const {
  // The vector runs from the item to the point, so facing the item means looking against it. With
  // the item at x 0 and the point at x -1, looking along (1, 0, 0) gives -1, a match. Without
  // points the fighter's own position is used.
  return glm::dot(direction, GetNearestInteractionPoint(position) - transform().position()) < 0.0f;
}

InteractiveItem* InteractiveItem::BeginCharacterInteraction(Character* character) {
  // Fighter and flag are set before Begin, which reads the fighter and may even end the
  // interaction at once.
  _interactingCharacter = character;
  _interacting = true;
  Begin();
  return this;
}

void InteractiveItem::EndCharacterInteraction() {
  _interacting = false;
  End();
  // A handler may destroy this component (a trigger's use is once only): the raise is last.
  OnEnd.Raise(this);
}

void InteractiveItem::OnTriggerEnter(engine::Collider& other) {
  if (colliderMeaning != COLLIDER_MEANING::AREA) return;
  // The fighter is looked for on the collider's own object, so colliders without a Character
  // beside them are ignored.
  if (Character* c = other.gameObject() ? other.gameObject()->GetComponent<Character>() : nullptr)
    if (CharacterInteractions* in = c->interactions()) in->SetNearInteractiveItem(this);
}

void InteractiveItem::OnTriggerExit(engine::Collider& other) {
  if (colliderMeaning != COLLIDER_MEANING::AREA) return;
  if (Character* c = other.gameObject() ? other.gameObject()->GetComponent<Character>() : nullptr)
    if (CharacterInteractions* in = c->interactions()) in->SetNearInteractiveItem(nullptr);
}

void InteractiveItem::Register(engine::TypeRegistry& reg) {
  reg.Enum<COLLIDER_MEANING>("InteractiveItem.COLLIDER_MEANING",
                             {{"RAYCAST_TARGET", COLLIDER_MEANING::RAYCAST_TARGET}, {"AREA", COLLIDER_MEANING::AREA}});
  reg.Class<InteractiveItem>("InteractiveItem")
      .Base<Item>()
      .Field("colliderMeaning", &InteractiveItem::colliderMeaning)
      .Field("interactionPoints", &InteractiveItem::interactionPoints)
      .Field("canInteractByAttackButton", &InteractiveItem::canInteractByAttackButton);
}

}  // namespace qor
