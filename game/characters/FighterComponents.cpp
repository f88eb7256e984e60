/*
 * Passes one registry to each component's own Register, so the list of what a fighter carries is
 * kept in a single place. RegisterHitAndGroundFX is a free function called the same way, and a
 * component added to the game's fighters needs its line here.
 */
#include "game/characters/FighterComponents.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/characters/CharacterAttackManager.h"
#include "game/characters/HitAndGroundFX.h"
#include "game/items/PickableItem.h"
#include "game/tools/FighterGallery.h"

namespace qor {

void RegisterFighterComponents(engine::TypeRegistry& reg) {
  ClampInCameraArea::Register(reg);
  FootStepPlayer::Register(reg);
  MidPointUpdater::Register(reg);
  AIFCPlugger::Register(reg);
  AddRigidBody::Register(reg);
  EnemySpecialEventsListener::Register(reg);
  FlashDestroyer::Register(reg);
  FlashRenderer::Register(reg);
  PickableItemsSpawner::Register(reg);
  SelfDestruction::Register(reg);
  RegisterHitAndGroundFX(reg);
  CharacterAttackManager::Register(reg);
  PickableItem::Register(reg);
  FighterGallery::Register(reg);
}

}  // namespace qor
