/*
 * Fills the registry it is handed with the game's classes, so that documents read afterwards can
 * name them. RegisterGameTypes is the entry point: it runs the two file-local groups and the
 * registration functions of the other modules in a fixed sequence, all on the same registry. No
 * state is kept here, so the call has to come before scenes, flow charts or timelines are read.
 */
#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ai/AITypes.h"
#include "game/bosses/BossTypes.h"
#include "game/characters/CharacterAttack.h"
#include "game/core/AudioManager.h"
#include "game/core/Game.h"
#include "game/core/LevelHubTypes.h"
#include "game/core/PlayerInputTypes.h"
#include "game/core/GameState.h"
#include "game/core/PoolManager.h"
#include "game/core/QorCONSTS.h"
#include "game/core/SceneAudio.h"
#include "game/core/SceneHelpers.h"
#include "game/core/SpriteAnimatorFrameTracker.h"
#include "game/core/LevelLogic.h"
#include "game/core/LogicDebug.h"
#include "game/core/LogicItem.h"
#include "game/core/LogicNodes.h"
#include "game/core/Main.h"
#include "game/ui/HUDArrowDirection.h"
#include "game/ui/HUDGameOver.h"
#include "game/ui/HUDManager.h"
#include "game/ui/LevelCompleteWidgets.h"
#include "game/cutscenes/Cutscene.h"
#include "game/items/ItemTypes.h"
#include "game/levels/LevelTypes.h"
#include "game/minigames/MinigameTypes.h"
#include "game/services/Achievements.h"
#include "game/services/CharacterSkinSetsLibrary.h"
#include "game/services/GameConfig.h"
#include "game/services/Localization.h"
#include "game/services/LocalizationFonts.h"
#include "game/services/MobileNotifications.h"
#include "game/services/Options.h"
#include "game/services/UserSaveObject.h"
#include "game/tools/ToolsTypes.h"
#include "game/vehicles/Vehicles.h"

namespace qor {

namespace {
void RegisterCore(engine::TypeRegistry& reg) {
  RegisterQorCONSTS(reg);
  RegisterGameStates(reg);
  Game::Register(reg);
  // The pool types are described inline, not by a Register function of their own, so a data field
  // added to one needs its Field call here.
  reg.Class<PoolManager>("PoolManager").Base<engine::Component>();
  // The string is the registered name, separate from the C++ member: renaming the member leaves it
  // unchanged.
  reg.Class<TimePoolable>("TimePoolable").Base<engine::Component>().Field("maxTime", &TimePoolable::maxTime);
  reg.Class<PoolPreloader>("PoolPreloader").Base<engine::Component>();
  SpriteAnimatorFrameTracker::Register(reg);
  AudioManager::Register(reg);
  Main::Register(reg);
  RegisterSceneHelpers(reg);
  RegisterSceneAudio(reg);
  LogicItem::Register(reg);
  RegisterLogicNodes(reg);
  LevelLogic::Register(reg);
  RegisterLogicDebug(reg);
  HUDArrowDirection::Register(reg);
  HUDManager::Register(reg);
  HUDGameOver::Register(reg);
  RegisterLevelCompleteWidgets(reg);
  CharacterAttack::Register(reg);
}

// The settings and language fuzz targets call several of these Register functions without the rest
// of the game, so those must work without the types registered around them.
void RegisterServices(engine::TypeRegistry& reg) {
  UserSaveObject::Register(reg);
  Options::Register(reg);
  GameConfig::Register(reg);
  Localization::Register(reg);
  LocalizationFontsManager::Register(reg);
  CharacterSkinSetsLibrary::Register(reg);
  RegisterAchievements(reg);
  MobileCheckPushNotifications::Register(reg);
}

}  // namespace

void RegisterGameTypes(engine::TypeRegistry& reg) {
  RegisterCore(reg);
  RegisterLevelHubTypes(reg);
  RegisterItems(reg);
  RegisterPlayerInputTypes(reg);
  RegisterServices(reg);
  RegisterCutscenes(reg);
  RegisterAITypes(reg);
  RegisterVehicles(reg);
  RegisterTools(reg);
  RegisterMinigames(reg);
  RegisterLevelTypes(reg);
  RegisterBossTypes(reg);
}

}  // namespace qor
