#include "game/core/LMinigame.h"

#include "engine/reflect/TypeRegistry.h"

namespace qor {

void LMinigame::OnDestroy() {
  if (current.Get() == this) current.Reset();
}

void LMinigame::Register(engine::TypeRegistry& reg) { reg.Class<LMinigame>("LMinigame").Base<engine::Component>(); }

}  // namespace qor
