#include "game/bosses/BossTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/bosses/tutorial/MG_TUTORIAL.h"
#include "game/bosses/tutorial/MG_TUTORIAL2.h"

namespace qor {

void RegisterBossTypes(engine::TypeRegistry& reg) {
  TutorialLesson::Register(reg);
  MG_TUTORIAL::Register(reg);
  MG_TUTORIAL2::Register(reg);
}

}  // namespace qor
