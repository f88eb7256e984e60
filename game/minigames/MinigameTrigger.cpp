#include "game/minigames/MinigameTrigger.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/LevelManager.h"

namespace qor {

void MinigameTrigger::OnEnable() {
  if (LevelManager* lm = LevelManager::instance()) lm->AddMinigameTrigger(this);
}

void MinigameTrigger::OnDisable() {
  if (LevelManager::exists()) LevelManager::instance()->RemoveMinigameTrigger(this);
}

void MinigameTrigger::Register(engine::TypeRegistry& reg) {
  reg.Enum<MinigameTriggerType>("MinigameTriggerType", {{"GormAndValix", MinigameTriggerType::GormAndValix},
                                                        {"Gorm", MinigameTriggerType::Gorm},
                                                        {"Valix", MinigameTriggerType::Valix},
                                                        {"GormOrValix", MinigameTriggerType::GormOrValix}});
  reg.Class<MinigameTrigger>("MinigameTrigger")
      .Base<engine::Component>()
      .Field("triggerType", &MinigameTrigger::triggerType);
}

}  // namespace qor
