/*
 * Enters the level hub's classes in the type registry, one call per class. A class names its own
 * base and fields in its static Register, as LMinigame and LevelManager do, so this function holds
 * just the list and its order. Fighter parts, scene items and level nodes come first, then the
 * hub, the camera and the scene helpers. Character is therefore registered ahead of LevelManager,
 * whose gorm and valix fields refer to it.
 */
#include "game/core/LevelHubTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterCommander.h"
#include "game/characters/CharacterInteractions.h"
#include "game/characters/CharacterSlot.h"
#include "game/characters/CharacterSlotsManager.h"
#include "game/characters/CharacterStats.h"
#include "game/characters/Director.h"
#include "game/characters/Scroller.h"
#include "game/core/CameraArea.h"
#include "game/core/CameraManager.h"
#include "game/core/CameraProjectionMatrix.h"
#include "game/core/GameCamera.h"
#include "game/core/H725.h"
#include "game/core/LEnemyGroup.h"
#include "game/core/LMinigame.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalNavMeshBuilder.h"
#include "game/core/SceneMotion.h"
#include "game/core/ShadowsPostProcess.h"
#include "game/items/BreakableItem.h"
#include "game/items/ClimbableElement.h"
#include "game/items/InteractiveItem.h"
#include "game/items/JumpableElement.h"
#include "game/minigames/MinigameTrigger.h"
#include "game/states/CharacterStateMachine.h"

namespace qor {

void RegisterLevelHubTypes(engine::TypeRegistry& reg) {
  // The fighter parts the hub reads (the fighters' own registration extends these later).
  Character::Register(reg);
  CharacterStats::Register(reg);
  CharacterSlot::Register(reg);
  CharacterSlotsManager::Register(reg);
  CharacterInteractions::Register(reg);
  CharacterCommander::Register(reg);
  CharacterStateMachine::Register(reg);
  Director::Register(reg);
  Scroller::Register(reg);
  BreakableItem::Register(reg);
  JumpableElement::Register(reg);
  ClimbableElement::Register(reg);
  InteractiveItem::Register(reg);
  MinigameTrigger::Register(reg);
  LEnemyGroup::Register(reg);
  // Brings in the exit names GoOnSuccess and GoOnFailed as fields; the level graph's link check
  // reads the same two members.
  LMinigame::Register(reg);
  // The hub, the camera and the scene helpers.
  LevelManager::Register(reg);
  CameraManager::Register(reg);
  GameCamera::Register(reg);
  CameraArea::Register(reg);
  H725::Register(reg);
  AutoRotate::Register(reg);
  AutoTranslate::Register(reg);
  CameraProjectionMatrix::Register(reg);
  ShadowsPostProcess::Register(reg);
  LocalNavMeshBuilder::Register(reg);
}

}  // namespace qor
