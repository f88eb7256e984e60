/*
 * Publishes itself through the static instance in Awake, so that separate traps add to a single
 * count.
 */
#include "game/levels/supermarket/LVL_SUPERMARKET.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/services/Achievements.h"

namespace qor {

void LVL_SUPERMARKET::Awake() { instance = this; }

void LVL_SUPERMARKET::ProcessAchievement() {
  ++nEnemiesDeadByInvisibleFist;
  // The increment comes first, so the tenth kill reads 10 and passes.
  if (nEnemiesDeadByInvisibleFist > 9) Achievements::instance().UnlockAchievement(ACHIEVEMENTS::ARE_YOU_HURT);
}

void LVL_SUPERMARKET::Register(engine::TypeRegistry& reg) {
  reg.Class<LVL_SUPERMARKET>("LVL_SUPERMARKET")
      .Base<engine::Component>()
      .Field("nEnemiesDeadByInvisibleFist", &LVL_SUPERMARKET::nEnemiesDeadByInvisibleFist);
}

}  // namespace qor
