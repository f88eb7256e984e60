#include "game/core/LEnemyGroup.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/characters/Character.h"

namespace qor {

void LEnemyGroup::OnDestroy() {
  if (current.Get() == this) current.Reset();
}

void LEnemyGroup::Register(engine::TypeRegistry& reg) {
  reg.Class<LEnemyGroup>("LEnemyGroup")
      .Base<LogicItem>()
      .Field("GoOnKillAll", &LEnemyGroup::GoOnKillAll)
      .Field("GoOnKillAtLeast", &LEnemyGroup::GoOnKillAtLeast)
      .Field("enemies", &LEnemyGroup::enemies)
      .Field("nextHorde", &LEnemyGroup::nextHorde);
}

}  // namespace qor
