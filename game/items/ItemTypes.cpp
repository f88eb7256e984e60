/*
 * Gathers the registration of the item classes into one call, so a new item type needs its own
 * Register added to this list.
 */
#include "game/items/ItemTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/characters/SceneUtilities.h"
#include "game/items/BreakableItem.h"
#include "game/items/ClimbableElement.h"
#include "game/items/InteractiveItems.h"
#include "game/items/Item.h"
#include "game/items/JumpableElement.h"
#include "game/items/PowerupItem.h"
#include "game/items/StreetFighterCar.h"

namespace qor {

// Base classes come ahead of the classes built on them: InteractiveItem, for instance, precedes
// the dialog, draggable and ladder items. ItemDrawer has no line here because ItemDrawer_DEFAULT
// registers it.
void RegisterItems(engine::TypeRegistry& reg) {
  Item::Register(reg);
  ItemDrawer_DEFAULT::Register(reg);
  ColorSelector::Register(reg);
  PickableItem::Register(reg);
  PowerupItem::Register(reg);
  PowerupItem_BANANA::Register(reg);
  BreakableItem::Register(reg);
  BreakableItem_Glass::Register(reg);
  StackOfItems::Register(reg);
  StreetFighterCar::Register(reg);
  InteractiveItem::Register(reg);
  DialogItem::Register(reg);
  DraggableItem::Register(reg);
  LadderItem::Register(reg);
  JumpableElement::Register(reg);
  ClimbableElement::Register(reg);
  BackKickItemDecorator::Register(reg);
  // The props' small scene helpers.
  RegisterSceneUtilities(reg);
}

}  // namespace qor
