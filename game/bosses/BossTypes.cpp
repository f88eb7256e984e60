/*
 * Gathers the type registration of the boss fights and set pieces behind one call, so the caller
 * needs none of the individual boss headers. The registry is passed on to each class or group that
 * takes it, and each of those describes its own types.
 */
#include "game/bosses/BossTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/bosses/airport/MG_AIRPORT_BOSS.h"
#include "game/bosses/airport/MG_AIRPORT_SCROLL.h"
#include "game/bosses/isle/CharacterState_ZOLTAN.h"
#include "game/bosses/isle/Minigame_LVL_ISLEBOSS.h"
#include "game/bosses/train/MG_VALIX_TRAINBOSS_NODE.h"
#include "game/bosses/train/Minigame_LVL_TRAINBOSS.h"
#include "game/bosses/train/TrainBossDynamite.h"
#include "game/bosses/train/TrainBossShooting.h"
#include "game/bosses/set/MG_DK.h"
#include "game/bosses/plane/BOSS_GrelkSniper.h"
#include "game/bosses/plane/BOSS_Robottino.h"
#include "game/bosses/plane/LVL_PLANE_BOSS_ROBOTTINO.h"
#include "game/bosses/plane/MG_VALIX_ROBOTBOSS_NODES.h"
#include "game/bosses/plane/RobottinoProjectiles.h"
#include "game/bosses/lunapark/CharacterState_LUNAPARKBOSS.h"
#include "game/bosses/lunapark/LunaParkPartnerNodes.h"
#include "game/bosses/lunapark/Minigame_LVL_LUNAPARKBOSS.h"
#include "game/bosses/supermarket/LVL_SUPERMARKET_BOSS_TANGO.h"
#include "game/bosses/tutorial/MG_TUTORIAL.h"
#include "game/bosses/tutorial/MG_TUTORIAL2.h"

namespace qor {

// A new boss type needs both its header above and its own call here; including the header alone
// registers nothing. The classes keep their field lists in their own Register methods, so a
// changed field does not touch this function.
void RegisterBossTypes(engine::TypeRegistry& reg) {
  TutorialLesson::Register(reg);
  Minigame_LVL_ISLEBOSS::Register(reg);
  LVL_SUPERMARKET_BOSS_TANGO::Register(reg);
  LVL_ISLEBOSS::Coconut::Register(reg);
  // Takes no registry, like the train boss and luna park state calls below, so these states are
  // not recorded through the reg passed in here.
  RegisterZoltanStates();
  MG_TUTORIAL::Register(reg);
  MG_TUTORIAL2::Register(reg);
  MG_AIRPORT_SCROLL::Register(reg);
  MG_AIRPORT_BOSS::Register(reg);
  Minigame_LVL_TRAINBOSS::Register(reg);
  RegisterTrainBossStates();
  Bullet::Register(reg);
  LVL_TRAINBOSS::TNT::Register(reg);
  MG_VALIX_TRAINBOSS_NODE::Register(reg);
  MG_DK::Register(reg);
  MG_DKbivio::Register(reg);
  MG_DKdamager::Register(reg);
  LVL_SET_CourseEnd::Register(reg);
  BOSS_Robottino::Register(reg);
  Robottino_Bullet::Register(reg);
  RoboTin::Register(reg);
  BOSS_GrelkSniper::Register(reg);
  LVL_PLANE_BOSS_ROBOTTINO::Register(reg);
  LVL_PLANE_BOSS_ROBOTTINO_2::Register(reg);
  RegisterRobotFightNodes(reg);
  Minigame_LVL_LUNAPARKBOSS::Register(reg);
  RegisterLunaParkBossStates();
  MG_VALIX_LUNAPARKBOSS_NODE::Register(reg);
  MG_GORM_LUNAPARKBOSS_NODE::Register(reg);
  MG_VALIX_LUNAPARKHORSES_NODE::Register(reg);
}

}  // namespace qor
