#include "game/ai/AITypes.h"

#include "game/ai/flowchart/AINode.h"
#include "game/ai/nodes/SlotNodes.h"
#include "game/ai/nodes/SmallNodes.h"

namespace qor {

void RegisterAITypes(engine::TypeRegistry& reg) {
  ZFC::Register(reg);
  RegisterSlotNodes(reg);
  RegisterSmallNodes(reg);
}

}  // namespace qor
