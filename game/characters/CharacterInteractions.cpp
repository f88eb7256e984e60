/*
 * Keeps track of what a fighter holds and what it can reach. The hands are a fixed array walked
 * right then left, and a hand whose item no longer exists counts as free, so the searches need no
 * separate cleanup. Throwing both items up empties the hands into a watch list, which
 * ListenItemsToReCatch then checks on each call until the items are caught, missed or landed. The
 * searches for nearby things ask the level's managers or cast a ray, and answer with nothing when
 * the fighter or level is missing. The mid point is found or made on first request and then
 * cached.
 */
#include "game/characters/CharacterInteractions.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/FighterHelpers.h"
#include "game/core/IInput.h"
#include "game/core/LevelManager.h"
#include "game/core/PickablesManager.h"
#include "game/core/QorCONSTS.h"
#include "game/core/RayCastManager.h"
#include "game/items/ClimbableElement.h"
#include "game/items/InteractiveItem.h"
#include "game/items/JumpableElement.h"
#include "game/items/PickableItem.h"
#include "game/states/CharacterStateMachine.h"
#include "game/states/CharacterState_CATCH.h"
#include "game/states/CharacterState_IDLE.h"

namespace qor {

namespace {
const engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
const engine::Vector3 kRight{1.0f, 0.0f, 0.0f};
constexpr float kReCatchHeight = 13.0f;
// Measured in three dimensions around a point kReCatchHeight above the fighter's position, so a
// sideways or depth offset counts as much as height.
constexpr float kReCatchRadius = 1.5f;
constexpr float kInteractiveRayLength = 2.0f;
}  // namespace

// Whatever a hand held is forgotten here without a Drop or Throw call on the item.
void CharacterInteractions::Initialize() {
  CharacterComponent::Initialize();
  // The hands keep their addresses (items hold pointers to them): reset them in place.
  _hands[RIGHT] = CharacterHand(RIGHT);
  _hands[LEFT] = CharacterHand(LEFT);
}

// ---------------------------------------------------------------------------------------- hands

CharacterHand* CharacterInteractions::GetHand(int index) {
  // The ids double as array indexes, so any other value must be turned away before the lookup.
  if (index != RIGHT && index != LEFT) return nullptr;
  return &_hands[static_cast<std::size_t>(index)];
}

bool CharacterInteractions::IsHandFree(int index) const {
  // An unknown hand is reported as not free, so false does not prove that an item is there.
  if (index != RIGHT && index != LEFT) return false;
  return _hands[static_cast<std::size_t>(index)].isFree();
}

IPickableItem* CharacterInteractions::GetItemInHand(int handID) const {
  if (handID != RIGHT && handID != LEFT) return nullptr;
  return _hands[static_cast<std::size_t>(handID)].item();
}

IPickableItem* CharacterInteractions::GetFirstItemInHands() const {
  for (const CharacterHand& h : _hands)
    if (IPickableItem* item = h.item()) return item;
  return nullptr;
}

bool CharacterInteractions::AreAllHandsFree() const { return _hands[RIGHT].isFree() && _hands[LEFT].isFree(); }

bool CharacterInteractions::HaveIAFreeHand() const { return _hands[RIGHT].isFree() || _hands[LEFT].isFree(); }

// A returned hand has a living item at that moment, which is why ThrowFirstItem uses the item
// without a null test.
CharacterHand* CharacterInteractions::FirstBusyHand() {
  for (CharacterHand& h : _hands)
    if (!h.isFree()) return &h;
  return nullptr;
}

bool CharacterInteractions::PutInHand(IPickableItem* item) {
  if (!item) return false;
  for (CharacterHand& h : _hands) {
    if (!h.isFree()) continue;
    // The hand is not filled here: its address goes to the item, which accepts or refuses. A
    // refusal moves on to the next free hand, and false means that no hand was free or none was
    // accepted.
    if (item->TryToPick(character(), &h)) return true;
  }
  return false;
}

void CharacterInteractions::ThrowFirstItem(float force) {
  CharacterHand* hand = FirstBusyHand();
  if (!hand) return;
  const Character* c = character();
  // Only the sign of the facing counts, and a facing x of zero or a missing fighter throws to the
  // right. Facing left with force 2 gives (-1000, 100, 0).
  const float s = (!c || c->direction().x >= 0.0f) ? 1.0f : -1.0f;
  IPickableItem* item = hand->item();
  item->Throw((kUp * 50.0f + kRight * 500.0f * s) * force);
  hand->RemoveItem();
}

void CharacterInteractions::DropFromHand(CharacterHand& hand, float force) {
  IPickableItem* item = hand.item();
  if (!item) return;
  const Character* c = character();
  // Here the facing x scales the push, unlike in ThrowFirstItem. With x at -0.5 and force 1 the
  // item gets (-150, 150, 0); with x at 0 it goes straight up.
  const float facingX = c ? c->direction().x : 1.0f;
  item->Drop((kUp * 150.0f + kRight * 300.0f * facingX) * force);
  hand.RemoveItem();
}

void CharacterInteractions::DropFirstItem(float force) {
  if (CharacterHand* hand = FirstBusyHand()) DropFromHand(*hand, force);
}

void CharacterInteractions::DropAllItems(float force) {
  // The first call empties one hand, so the second finds the other. With a single item the second
  // call does nothing.
  DropFirstItem(force);
  DropFirstItem(force);
}

void CharacterInteractions::DropItem(IPickableItem* item, float force) {
  if (!item) return;
  for (CharacterHand& h : _hands)
    if (h.item() == item) {
      DropFromHand(h, force);
      return;
    }
}

void CharacterInteractions::ThrowBothItemsInAir() {
  // Items left from an earlier throw are dropped from the list, so the watch covers this throw
  // alone.
  _itemsToReCatch.clear();
  for (CharacterHand& h : _hands) {
    IPickableItem* item = h.item();
    if (!item) continue;
    item->Throw(kUp * 1800.0f);
    h.RemoveItem();
    _itemsToReCatch.emplace_back(item);
  }
  // Raised even when both hands were empty. The next ListenItemsToReCatch then finds an empty
  // list, passes through the catch state and ends in idle with the flag down.
  _throwedItemsInAir = true;
}

void CharacterInteractions::ListenItemsToReCatch() {
  if (!_throwedItemsInAir) return;
  Character* c = character();
  CharacterStateMachine* sm = c ? c->stateMachine() : nullptr;
  // With the fighter at height 2 the catch point is at 15. An item straight above at 14 is 1 away
  // and within reach; at 13 it is 2 away and below, a miss unless it is still rising.
  const engine::Vector3 catchPoint = (c ? c->GetPosition() : engine::Vector3(0.0f)) + kUp * kReCatchHeight;

  // Stays true only if each entry is within reach or skipped, so two items must be in reach during
  // the same call to be caught. A skipped entry does not hold the catch back.
  bool walkedToEnd = true;
  for (const TrackedPtr<IPickableItem>& entry : _itemsToReCatch) {
    auto* item = dynamic_cast<PickableItem*>(entry.Get());
    if (!item) continue;  // gone, or not an item that falls back
    if (item->state() != PickableItem::STATE::DROPPING) {
      walkedToEnd = false;  // landed or taken: see whether all are free again
      break;
    }
    const engine::Vector3 d = item->gameObject()->transform().position() - catchPoint;
    if (glm::length(d) <= kReCatchRadius) continue;
    // Below the hands on its way up is not a miss: it was thrown from there.
    if (d.y < 0.0f && !item->rising()) {
      // It fell past the hands: the catch failed.
      _throwedItemsInAir = false;
      if (sm) sm->ChangeState<CharacterState_IDLE>();
      return;
    }
    walkedToEnd = false;  // still on its way up or down
    break;
  }
  if (walkedToEnd) {
    // The flag is lowered after the change of state, so code that runs during the change still
    // reads throwedItemsInAir as true.
    if (sm) sm->ChangeState<CharacterState_CATCH>();
    _throwedItemsInAir = false;
  }

  // This pass also runs after a catch or while items are in flight. One living item that is not
  // pickable ends the call and leaves state and flag as they are.
  for (const TrackedPtr<IPickableItem>& entry : _itemsToReCatch) {
    IPickableItem* item = entry.Get();
    if (item && !item->IsPickable()) return;
  }
  // Every item landed unclaimed (or there were none): the watch ends.
  _throwedItemsInAir = false;
  if (sm) sm->ChangeState<CharacterState_IDLE>();
}

float CharacterInteractions::GetItemsInHandsDamage() const {
  float sum = 0.0f;
  // An empty hand gives a null pointer, which the cast passes on as null, so empty hands and items
  // that deal no damage add nothing. Damages of 10 and 5 give 15.
  for (const CharacterHand& h : _hands)
    if (const auto* damager = dynamic_cast<const IDamagerItem*>(h.item())) sum += damager->GetDamageValue();
  return sum;
}

// Entries whose item is gone are left out, so a position in the result does not tell which hand
// threw the item.
std::vector<IPickableItem*> CharacterInteractions::itemsToReCatch() const {
  std::vector<IPickableItem*> out;
  for (const TrackedPtr<IPickableItem>& entry : _itemsToReCatch)
    if (IPickableItem* item = entry.Get()) out.push_back(item);
  return out;
}

// --------------------------------------------------------------------------------- surroundings

bool CharacterInteractions::HaveISomePickableItemsAround() const {
  Character* c = character();
  if (!c || !LevelManager::exists()) return false;
  return LevelManager::instance()->pickablesManager().HaveCharacterSomePickableItemsAround(c);
}

IPickableItem* CharacterInteractions::GetFirstPickableItem() const {
  // This test also makes sure that a fighter and a LevelManager exist, which the next line relies
  // on.
  if (!HaveISomePickableItemsAround()) return nullptr;
  return LevelManager::instance()->pickablesManager().GetFirstPickableItemFromCharacter(character());
}

bool CharacterInteractions::HaveISomeJumpableElementAbove(JumpableElement*& element) const {
  // Cleared first, so the caller's pointer is overwritten even when the answer is false.
  element = nullptr;
  Character* c = character();
  if (!c || !LevelManager::exists()) return false;
  element = LevelManager::instance()->rayCastManager().GetJumpableElement(c->GetPosition() + jumpableOffset);
  return element != nullptr;
}

bool CharacterInteractions::HaveISomeInteractiveItemAround(InteractiveItem*& item) {
  item = nullptr;
  // An item whose area the fighter is in wins at once, without the ray or the direction and
  // CanInteract tests below.
  if (InteractiveItem* near = _nearInteractiveItem.Get()) {
    item = near;
    return true;
  }
  Character* c = character();
  if (!c) return false;
  const engine::Vector3 dir = c->direction();
  // A zero direction cannot be normalized, so it ends the search. Normalizing keeps the length of
  // the facing vector out of the ray.
  if (glm::length(dir) <= 0.0f) return false;
  const engine::Vector3 position = c->GetPosition();
  if (!engine::Physics::Raycast(position, glm::normalize(dir), _raycastHit, kInteractiveRayLength,
                                QorCONSTS::Layers().RAYCAST_INTERACTIVEITEM))
    return false;
  engine::Object* hitObject = _raycastHit.gameObject.Get();
  auto* target = hitObject ? hitObject->GetComponent<InteractiveItem>() : nullptr;
  // A hit counts only if the item's collider is meant as a ray target; other meanings are treated
  // as no item.
  if (!target || target->colliderMeaning != InteractiveItem::COLLIDER_MEANING::RAYCAST_TARGET) return false;
  if (!target->IsInteractionDirectionMatching(position, dir) || !target->CanInteract(c)) return false;
  item = target;
  return true;
}

void CharacterInteractions::SetNearInteractiveItem(InteractiveItem* item) { _nearInteractiveItem = item; }

void CharacterInteractions::SetCurrentClimbableElementGround(ClimbableElement* element) {
  _currentClimbableElement = element;
}

void CharacterInteractions::FallFromCurrentClimbableElement() {
  // The element is told before it is forgotten, so currentClimbableElement still returns it during
  // the call. An element that is already gone is just cleared.
  if (ClimbableElement* element = _currentClimbableElement.Get()) element->FireOnFallAway();
  _currentClimbableElement.Reset();
}

void CharacterInteractions::ForceLookDirection(const engine::Vector3& dir) {
  Character* c = character();
  if (!c) return;
  // The direction is written to the fighter, the commander's input and the current state's input,
  // since each holds its own value. Setting one alone would leave the others with the old look.
  c->SetDirection(dir);
  if (CharacterCommander* commander = c->commander())
    if (IInput* input = commander->input()) input->state().lookVector = dir;
  if (CharacterState* state = c->currentState()) state->inputState().lookVector = dir;
}

// ------------------------------------------------------------------------------------ mid point

engine::Transform* CharacterInteractions::midPoint() {
  // The cached point is used while it exists; once it is gone, the search below runs again. An
  // updater that has lost its target is pointed at the fighter here.
  if (engine::Object* o = _midPoint.Get()) {
    MidPointUpdater* updater = _midPointUpdater.Get();
    if (updater && !updater->target.Get() && character()) updater->target = character();
    return &o->transform();
  }
  if (!gameObject()) return nullptr;
  engine::Transform* root = gameObject()->transform().parent();
  // The mid point can be asked for before the fighter is bound, so the fighter is taken from the
  // parent object in that case.
  if (root && !character()) SetCharacter(root->gameObject()->GetComponent<Character>());
  engine::Transform* found = root ? root->Find("MidPoint") : nullptr;
  engine::Object* point = found ? found->gameObject() : nullptr;
  if (!point) {
    point = engine::Object::Create("MidPoint");
    // The new point hangs under this part's object, not under the fighter's root where the search
    // looked, and sits at its origin.
    point->transform().SetParent(&gameObject()->transform(), false);
    point->transform().SetLocalPosition(engine::Vector3(0.0f));
  }
  // A template's updater eases the point onto the drawing's centre. None is added to a point
  // without one: an eased point lags its fighter, and a camera that keeps a standing partner in
  // view then stops the other hero short of the tutorial's exit; such a point follows the fighter
  // exactly as a child of this part.
  MidPointUpdater* updater = point->GetComponent<MidPointUpdater>();
  if (updater && !updater->target.Get()) updater->target = character();
  _midPointUpdater = updater;
  _midPoint = point;
  return &point->transform();
}

void CharacterInteractions::Register(engine::TypeRegistry& reg) {
  // The hands, the catch watch and the cached mid point are not registered; they are built up
  // while the fighter runs.
  reg.Class<CharacterInteractions>("CharacterInteractions")
      .Base<engine::Component>()
      .Field("jumpableOffset", &CharacterInteractions::jumpableOffset)
      .Field("showHints", &CharacterInteractions::showHints)
      .Field("stealthMode", &CharacterInteractions::stealthMode)
      .Field("lookAlwaysRightMode", &CharacterInteractions::lookAlwaysRightMode)
      .Field("groundTag", &CharacterInteractions::groundTag)
      .Field("lookInAir", &CharacterInteractions::lookInAir);
}

}  // namespace qor
