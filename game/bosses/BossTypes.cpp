#include "game/bosses/BossTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/bosses/isle/CharacterState_ZOLTAN.h"
#include "game/bosses/isle/Minigame_LVL_ISLEBOSS.h"
#include "game/bosses/plane/BOSS_GrelkSniper.h"
#include "game/bosses/plane/BOSS_Robottino.h"
#include "game/bosses/plane/LVL_PLANE_BOSS_ROBOTTINO.h"
#include "game/bosses/plane/MG_VALIX_ROBOTBOSS_NODES.h"
#include "game/bosses/plane/RobottinoProjectiles.h"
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
  BOSS_Robottino::Register(reg);
  Robottino_Bullet::Register(reg);
  RoboTin::Register(reg);
  BOSS_GrelkSniper::Register(reg);
  LVL_PLANE_BOSS_ROBOTTINO::Register(reg);
  LVL_PLANE_BOSS_ROBOTTINO_2::Register(reg);
  RegisterRobotFightNodes(reg);
}

}  // namespace qor
