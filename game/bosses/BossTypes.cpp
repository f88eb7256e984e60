#include "game/bosses/BossTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/bosses/isle/CharacterState_ZOLTAN.h"
#include "game/bosses/isle/Minigame_LVL_ISLEBOSS.h"
#include "game/bosses/lunapark/CharacterState_LUNAPARKBOSS.h"
#include "game/bosses/lunapark/LunaParkPartnerNodes.h"
#include "game/bosses/lunapark/Minigame_LVL_LUNAPARKBOSS.h"
#include "game/bosses/tutorial/MG_TUTORIAL.h"
#include "game/bosses/tutorial/MG_TUTORIAL2.h"

namespace qor {

void RegisterBossTypes(engine::TypeRegistry& reg) {
  TutorialLesson::Register(reg);
  Minigame_LVL_ISLEBOSS::Register(reg);
  LVL_ISLEBOSS::Coconut::Register(reg);
  RegisterZoltanStates();
  MG_TUTORIAL::Register(reg);
  MG_TUTORIAL2::Register(reg);
  Minigame_LVL_LUNAPARKBOSS::Register(reg);
  RegisterLunaParkBossStates();
  MG_VALIX_LUNAPARKBOSS_NODE::Register(reg);
  MG_GORM_LUNAPARKBOSS_NODE::Register(reg);
  MG_VALIX_LUNAPARKHORSES_NODE::Register(reg);
}

}  // namespace qor
