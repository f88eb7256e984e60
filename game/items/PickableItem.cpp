#include "game/items/PickableItem.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterHand.h"
#include "game/core/LevelManager.h"
#include "game/core/PickablesManager.h"

namespace qor {

void PickableItem::SetPickable(Character*) {
  _state = STATE::PICKABLE;
  if (LevelManager::exists()) LevelManager::instance()->pickablesManager().AddToPickables(this);
}

engine::Vector3 PickableItem::GetPickHandlePosition() const {
  return gameObject() ? gameObject()->transform().position() : engine::Vector3(0.0f);
}

bool PickableItem::IsPickable() const { return _state == STATE::DEFAULT || _state == STATE::PICKABLE; }

bool PickableItem::TryToPick(Character* picker, CharacterHand* hand) {
  if (_state != STATE::PICKABLE || !picker || !hand) return false;
  _picker = picker;
  _hand = hand;
  _thrown = false;
  if (LevelManager::exists()) LevelManager::instance()->pickablesManager().ClearPickableItem(this);
  hand->AddItem(this);
  _state = STATE::PICKED;
  return true;
}

void PickableItem::Drop(const engine::Vector3& force) {
  _dropper = _picker.Get();
  _picker.Reset();
  _hand = nullptr;
  _state = STATE::DROPPING;
  if (gameObject())
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) body->AddForce(force * 2.0f);
}

void PickableItem::Throw(const engine::Vector3& force) {
  Drop(engine::Vector3(0.75f * force.x, 0.75f * force.y + 200.0f, 0.75f * force.z));
  _thrown = true;
}

void PickableItem::ProcessUsedInAttack(CharacterAttack*) {}

void PickableItem::Register(engine::TypeRegistry& reg) {
  reg.Enum<Type>("PickableItem.Type", {{"SMALL_BOX", Type::SMALL_BOX},
                                       {"BIG_BOX", Type::BIG_BOX},
                                       {"STICK", Type::STICK},
                                       {"PAN", Type::PAN}});
  reg.Class<PickableItem>("PickableItem")
      .Base<engine::Component>()
      .Field("type", &PickableItem::type)
      .Field("canBeThrown", &PickableItem::canBeThrown)
      .Field("sfxHit", &PickableItem::sfxHit);
}

}  // namespace qor
