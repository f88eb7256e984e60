#include "game/characters/CharacterSlot.h"

#include "engine/nav/NavMesh.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/core/IGameElement.h"

namespace qor {

namespace {
const char* const kClampKey = "ClampOnNavMesh";
}

void CharacterSlot::Initialize() {
  // The manager may set its slots up again; the laid-out place is the one seen first (later the
  // mesh test may have moved the slot) and one repeat is enough.
  if (_initialized) return;
  _initialized = true;
  _originalLocalPosition = transform().localPosition();
  ClampOnNavMesh();
  InvokeRepeating(kClampKey, [this] { ClampOnNavMesh(); }, CLAMP_PERIOD, CLAMP_PERIOD);
}

void CharacterSlot::ClampOnNavMesh() {
  const Character* fighter = owner();
  if (!fighter) return;
  // Without any walkable mesh there is nothing to clamp against (every way would count as blocked).
  if (engine::NavMesh::PolygonCount() == 0) return;
  const engine::Vector3 fighterPosition = fighter->GetPosition();
  const engine::Vector3 moved = fighterPosition - _characterLastPosition;
  if (_clampedOnce && glm::dot(moved, moved) < 1e-10f) return;

  transform().SetLocalPosition(_originalLocalPosition);
  engine::NavMeshHit hit;
  if (engine::NavMesh::Raycast(fighterPosition, transform().position(), hit, engine::NavMesh::AllAreas)) {
    transform().SetPosition(hit.position);
    if (!_disabled && _state != State::OFF) {
      UnBook();
      _state = State::OFF;
    }
  } else if (!_disabled && _state == State::OFF) {
    _state = State::FREE;
  }
  _characterLastPosition = fighterPosition;
  _clampedOnce = true;
}

void CharacterSlot::Toggle(bool toggle, bool disableByToggle) {
  if (!disableByToggle && _disabled) return;
  if (toggle) {
    if (disableByToggle) _disabled = false;
    if (_state == State::OFF) _state = State::FREE;
    return;
  }
  if (disableByToggle) _disabled = true;
  if (_state != State::OFF) {
    UnBook();
    _state = State::OFF;
  }
}

bool CharacterSlot::Book(ISlotItem* slotItem) {
  if (!slotItem || _state == State::FULL || _state == State::OFF) return false;
  if (CharacterSlot* held = slotItem->GetBookedSlot()) held->UnBook();  // one slot per booker
  UnBook();  // a booker on its way loses the slot to the new one
  _state = State::BOOKED;
  _item = TrackedPtr<ISlotItem>(slotItem);
  slotItem->AddBooking(this);
  return true;
}

void CharacterSlot::UnBook() {
  if (ISlotItem* booker = GetItem()) booker->RemoveBooking(this);
  _item = TrackedPtr<ISlotItem>();
  // Only a mesh test or a toggle reopens a closed slot: freeing it here would send bookers to a
  // place they cannot reach.
  if (_state != State::OFF) _state = State::FREE;
}

Character* CharacterSlot::owner() const {
  CharacterSlotsManager* m = manager.Get();
  return m ? m->character() : nullptr;
}

void CharacterSlot::Update() {
  if (_state != State::BOOKED && _state != State::FULL) return;
  ISlotItem* booker = GetItem();
  if (!booker) {
    _state = State::FREE;  // the booker is gone
    return;
  }
  const float distance = booker->GetSlotDistance(*this);
  if (_state == State::FULL && distance > LEAVE_DISTANCE)
    UnBook();
  else if (_state == State::BOOKED && distance < FULL_DISTANCE)
    _state = State::FULL;
}

void CharacterSlot::OnDestroy() {
  CancelInvoke(kClampKey);
  // The booker must not keep a slot that is gone; it still has it only when it is this one.
  if (ISlotItem* booker = GetItem())
    if (booker->GetBookedSlot() == this) booker->RemoveBooking(this);
  _item = TrackedPtr<ISlotItem>();
}

void CharacterSlot::Register(engine::TypeRegistry& reg) {
  reg.Enum<Type>("CharacterSlot.Type", {{"MELEE", Type::MELEE}, {"RANGED", Type::RANGED}, {"FAR_MELEE", Type::FAR_MELEE}});
  reg.Enum<State>("CharacterSlot.State",
                  {{"FREE", State::FREE}, {"BOOKED", State::BOOKED}, {"FULL", State::FULL}, {"OFF", State::OFF}});
  reg.Class<CharacterSlot>("CharacterSlot")
      .Base<engine::Component>()
      .Field("type", &CharacterSlot::type)
      // A component entry's "type" names its component: templates set the slot kind by this name.
      .Field("slotType", &CharacterSlot::type)
      .Field("isFrontForDirection", &CharacterSlot::isFrontForDirection)
      .Field("isTop", &CharacterSlot::isTop)
      .Field("isBottom", &CharacterSlot::isBottom);
}

}  // namespace qor
