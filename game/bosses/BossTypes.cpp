#include "game/bosses/BossTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/bosses/isle/CharacterState_ZOLTAN.h"
#include "game/bosses/isle/Minigame_LVL_ISLEBOSS.h"
#include "game/bosses/set/MG_DK.h"
#include "game/bosses/supermarket/LVL_SUPERMARKET_BOSS_TANGO.h"
#include "game/bosses/tutorial/MG_TUTORIAL.h"
#include "game/bosses/tutorial/MG_TUTORIAL2.h"

namespace qor {

void RegisterBossTypes(engine::TypeRegistry& reg) {
  TutorialLesson::Register(reg);
  Minigame_LVL_ISLEBOSS::Register(reg);
  LVL_SUPERMARKET_BOSS_TANGO::Register(reg);
  LVL_ISLEBOSS::Coconut::Register(reg);
  RegisterZoltanStates();
  MG_TUTORIAL::Register(reg);
  MG_TUTORIAL2::Register(reg);
  MG_DK::Register(reg);
  MG_DKbivio::Register(reg);
  MG_DKdamager::Register(reg);
  LVL_SET_CourseEnd::Register(reg);
}

}  // namespace qor
