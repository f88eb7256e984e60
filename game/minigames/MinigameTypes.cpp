/*
 * Gives callers one function that registers the minigame types, by handing their registry to the
 * static Register of one class after another. It keeps no state and decides nothing: names, bases
 * and fields are described by the classes themselves, and a class left out of the list is not
 * registered by this call.
 */
#include "game/minigames/MinigameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/minigames/beersausages/MGBeerSausages.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/MinigameSliders.h"
#include "game/minigames/Minigame_FLYING_CONTAINER.h"
#include "game/minigames/bumpercars/MG_BUMPER_NODE.h"
#include "game/minigames/bumpercars/Bumpercar.h"
#include "game/minigames/bumpercars/Minigame_BUMPERCARS.h"
#include "game/minigames/duel/Minigame_Duel.h"
#include "game/minigames/planechase/Minigame_PLANECHASE.h"
#include "game/minigames/planechase/Motorcycle.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_ARCADE.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_CONTAINER.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_HORRORHOUSE.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_ISLEVILLAGE.h"
#include "game/minigames/slapburst/Minigame_SLAPSBURST_SALOON.h"
#include "game/minigames/slapburst/SlapBurstBrawl.h"
#include "game/minigames/throwbattle/ItemGenerator.h"
#include "game/minigames/throwbattle/Minigame_ThrowBattle.h"
#include "game/minigames/throwbattle/ThrowBattleItem.h"
#include "game/minigames/westernbridge/Minigame_WESTERNBRIDGE.h"
#include "game/minigames/westernbridge/WesternBridgeAI.h"

namespace qor {

// A new minigame needs both its include above and a line here. MinigameTrigger has a Register of
// its own that this function does not call, so it does not come with this list.
void RegisterMinigames(engine::TypeRegistry& reg) {
  Minigame::Register(reg);
  MinigamePowerSlider::Register(reg);
  MinigameVerorBurstSlider::Register(reg);
  Minigame_SLAPSBURST::Register(reg);
  SlapBurstBrawl::Register(reg);
  Minigame_SLAPSBURST_SALOON::Register(reg);
  Minigame_SLAPSBURST_CONTAINER::Register(reg);
  Minigame_FLYING_CONTAINER::Register(reg);
  Minigame_PLANECHASE::Register(reg);
  Motorcycle::Register(reg);
  // Minigame_TEMPLATE and Minigame_PUNGIBALL are both declared in Minigame_FLYING_CONTAINER.h. The
  // second names the first as its base, so keep the base ahead of the derived class, just as
  // Minigame stands ahead of them both.
  Minigame_TEMPLATE::Register(reg);
  Minigame_PUNGIBALL::Register(reg);
  Minigame_SLAPSBURST_ISLEVILLAGE::Register(reg);
  Minigame_SLAPSBURST_ARCADE::Register(reg);
  Minigame_SLAPSBURST_HORRORHOUSE::Register(reg);
  ItemGenerator::Register(reg);
  ThrowBattle_Item::Register(reg);
  ThrowBattle_ItemPlayer::Register(reg);
  Minigame_ThrowBattle::Register(reg);
  Minigame_Duel::Register(reg);
  Minigame_WESTERNBRIDGE::Register(reg);
  MG_GORM_WESTERNBRIDGE::Register(reg);
  MG_VALIX_WESTERNBRIDGE::Register(reg);
  Bumpercars_respawner::Register(reg);
  Minigame_BUMPERCARS::Register(reg);
  Bumpercar::Register(reg);
  Bumpercars_damage::Register(reg);
  Bumbercars_border::Register(reg);
  MG_BUMPER_NODE::Register(reg);
  MGBeerSausages::Register(reg);
}

}  // namespace qor
